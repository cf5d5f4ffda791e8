#!/usr/bin/env bash
# malorix-check on a class of 30 copies of the catch game, on two cores (CPUs 0 and 1), with the
# guide's script (9.6 s of the game's clock each, recorded): inside bubblewrap, unconfined (no
# bwrap on PATH), and with a report; beside them the 30 runs one by one without the checker.
# Wall-clock time, median of 5; and the size of the catch game's recording.
#   bench/CheckClass.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
check=$build/tools/check/malorix-check
game=$build/examples/catchgame
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/class" "$work/nothing"
for i in $(seq -w 1 30); do cp "$game" "$work/class/student$i"; done
cd "$work"
cp "$here/docs/pictures/catchgame.txt" game.txt
{ cat game.txt; echo "snapshot-at-end model.png"; } >model.txt
"$game" --script model.txt >/dev/null
mv catchgame.png model-catchgame.png

Measure() {
  local name=$1
  shift
  local times=()
  for _ in 1 2 3 4 5; do
    rm -rf report
    local start end
    start=$(date +%s%N)
    taskset -c 0,1 "$@" >/dev/null 2>&1 || { echo "$name: the check failed"; exit 1; }
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%-36s median %5d ms   (5 checks of 30 programs, 2 cores)\n' "$name" \
    "$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)"
}
# What the checker is measured against: the same 30 runs one after another, without it, as a
# teacher runs them by hand (no comparing, no limits).
Measure run_30_catch_games_one_by_one \
  bash -c 'for program in class/*; do "$program" --script game.txt >/dev/null; done'
options=(--script game.txt --reference model.png)
Measure check_30_catch_games_sandboxed "$check" "${options[@]}" class/*
Measure check_30_catch_games_unconfined env PATH="$work/nothing" "$check" "${options[@]}" class/*
Measure check_30_catch_games_report "$check" "${options[@]}" --report report class/*
printf '%-36s %d bytes for 9.6 s of play\n' catch_game_recording "$(stat -c %s catchgame-run.png)"
