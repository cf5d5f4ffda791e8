#!/usr/bin/env bash
# malorix-check as a teacher uses it: the kit installed into a prefix of its own, four programs
# of a class built on it (one draws the model solution, one draws it a pixel off, one crashes,
# one never ends), the references made from the model solution, the class checked with a report,
# inside bubblewrap and without it.
#   CheckPrograms.sh BUILD_DIR CMAKE CXX [EXTRA_CHECK_OPTION...]
set -euo pipefail
build=$1 cmake=$2 cxx=$3
shift 3
extra=("$@")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { printf '%s\n' "$*"; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
check=$work/prefix/bin/malorix-check
[[ -x $check ]] || fail "malorix-check is not installed"
"$cmake" -S "$here/programs" -B "$work/class" -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$work/class" >/dev/null
# A sanitizer's own handler would turn the crash into an exit status.
export ASAN_OPTIONS=handle_segv=0

# The references, from the model solution: its end picture and its snapshot, named by the rule.
mkdir "$work/model"
(cd "$work/model" && { cat "$here/class.txt"; echo "snapshot-at-end square.png"; } > script.txt &&
  "$work/class/model" --script script.txt >/dev/null)
mv "$work/model/middle.png" "$work/model/square-middle.png"

# CheckClass NAME [OPTION...] -- PROGRAM...: runs the check in the class's build folder, keeping
# its output, error output and status in $work/NAME.{out,err,status}.
CheckClass() {
  local name=$1
  shift
  local status=0
  (cd "$work/class" && "$check" --script "$here/class.txt" --reference "$work/model/square.png" \
    --seconds 1 "${extra[@]}" "$@") >"$work/$name.out" 2>"$work/$name.err" || status=$?
  echo "$status" >"$work/$name.status"
}

Expect() {
  local name=$1 status=$2 expected=$3
  local out
  out=$(cat "$work/$name.out")
  [[ $(cat "$work/$name.status") == "$status" ]] ||
    fail "$name: exit status $(cat "$work/$name.status"), not $status; it printed: $out $(cat "$work/$name.err")"
  [[ $out =~ ^$expected$ ]] || fail "$name printed
$out
which does not match
$expected"
}

classVerdicts='model: same
pixeloff: differs: [0-9]+ pixels at the end, [0-9]+ pixels in middle.png
crash: crashed \(signal 11, Segmentation fault\)
loop: timed out after 1 s
4 programs: 1 same, 1 differ, 2 failed'

if bwrap --unshare-net --unshare-pid --ro-bind / / --dev /dev --proc /proc true 2>/dev/null; then
  MALORIX_CHECK_ESCAPE=$work/escaped CheckClass confined --report "$work/report" \
    -- model pixeloff crash loop
  Expect confined 1 "$classVerdicts"
  [[ ! -s $work/confined.err ]] || fail "a confined check said: $(cat "$work/confined.err")"
  [[ ! -e $work/escaped ]] || fail "a confined program wrote outside its folder"
  # The looping program and the helper it started end at the time limit.
  [[ -z $(pgrep -f "$work/class/loop" || true) ]] || fail "the looping program still runs"

  for file in index.html reference.png reference-middle.png 1-end.png 1-end-difference.png \
    1-1.png 1-1-difference.png 1-recording.png 2-end.png 2-end-difference.png 2-recording.png; do
    [[ -s $work/report/$file ]] || fail "the report has no $file"
  done
  for file in 3-end.png 4-end.png 4-recording.png; do
    [[ ! -e $work/report/$file ]] || fail "the report has $file of a program that left no picture"
  done
  ! grep -qiE '<script|https?:' "$work/report/index.html" || fail "the report page is not static"
  for text in 'model' 'pixeloff' 'crashed (signal 11' 'killed at the time limit' 'box mtCustom'; do
    grep -qF "$text" "$work/report/index.html" || fail "the report page does not show: $text"
  done
  ! ls -a "$work/report" | grep -q '\.tmp' || fail "the report left temporary files"
else
  echo "bubblewrap cannot make namespaces here: only the unconfined check is made"
fi

# Without bubblewrap on PATH: the same verdicts, said once to run unconfined; there a program can
# write outside its folder.
mkdir "$work/nothing"
PATH=$work/nothing MALORIX_CHECK_ESCAPE=$work/escaped CheckClass unconfined \
  model pixeloff crash loop
Expect unconfined 1 "$classVerdicts"
[[ $(cat "$work/unconfined.err") == "malorix-check: bubblewrap (bwrap) is not installed: programs run unconfined (limits only)" ]] ||
  fail "an unconfined check said: $(cat "$work/unconfined.err")"
[[ -e $work/escaped ]] || fail "an unconfined program could not write where it was allowed to"
[[ -z $(pgrep -f "$work/class/loop" || true) ]] || fail "the looping program still runs"

# A pixel off passes at tolerance 1; a class where all match exits 0.
CheckClass tolerant --tolerance 1 model pixeloff
Expect tolerant 0 'model: same
pixeloff: same
2 programs: 2 same, 0 differ, 0 failed'

# Bad usage: no program, an unknown option, a reference that is not there.
for usage in "--script $here/class.txt --reference $work/model/square.png" \
  "--script $here/class.txt --reference $work/model/square.png --frobnicate 1 model" \
  "--script $here/class.txt --reference $work/nothing/square.png model"; do
  status=0
  # shellcheck disable=SC2086
  "$check" $usage >/dev/null 2>&1 || status=$?
  [[ $status == 2 ]] || fail "malorix-check $usage: exit status $status, not 2"
done
echo "checked the class on the kit installed in $work/prefix"
