#!/usr/bin/env bash
# The catch game recorded by a script's record line, the recording read by decoders of other
# makes (Python's PIL, chromium), its frames equal to the snapshots taken at the same moments.
#   RecordingTest.sh CATCHGAME PYTHON CHROMIUM
set -euo pipefail
game=$1 python=$2 chromium=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
env -u DISPLAY "$game" --script "$here/recording.txt" >/dev/null
# The moments of the snapshots: the script's waits for the clock added up.
"$python" "$here/RecordingFrames.py" game.png "$chromium" 500=at-500.png 2580=at-2580.png \
  3560=at-3560.png
