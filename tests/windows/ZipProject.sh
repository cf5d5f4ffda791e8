#!/usr/bin/env bash
# The kit's ZIP as a mingw-w64 user sees it: packs this build with CPack, unpacks the ZIP, builds
# a small program against it through the CMake package (the Linux install test's project), checks
# that it needs nothing but system DLLs and is a window program, and runs it scripted, under Wine,
# and checked by the ZIP's malorix-check.exe. The toolchain file is the ZIP's own; without one,
# CMake says what the build lacks.
#   ZipProject.sh BUILD_DIR CMAKE CPACK OBJDUMP
set -euo pipefail
build=$1 cmake=$2 cpack=$3 objdump=$4
here=$(cd "$(dirname "$0")" && pwd)
outside=$here/../install/outside
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/zip" >/dev/null)
zip=$(echo "$work"/zip/malorix-*-mingw-w64-x86_64.zip)
[[ -f $zip ]] || { echo "no ZIP made"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip")
prefix=$(echo "$work"/malorix-*-mingw-w64-x86_64)
toolchain=$prefix/lib/cmake/Malorix/MingwToolchain.cmake
for file in include/malorix/kit/mMalorix.h include/malorix/platform/ProgramEntry.h \
  lib/cmake/Malorix/MalorixConfig.cmake lib/libmalorix_windows.a; do
  [[ -f $prefix/$file ]] || { echo "not in the ZIP: $file"; exit 1; }
done
[[ -f $toolchain ]] || { echo "not in the ZIP: the toolchain file"; exit 1; }

# The machine's own compiler: refused, with the toolchain file to use instead.
if refused=$("$cmake" -S "$outside" -B "$work/native" -DCMAKE_PREFIX_PATH="$prefix" 2>&1); then
  echo "the ZIP's package was found by a build for Linux"; exit 1
fi
[[ $refused == *"kit for windows programs"*"$toolchain"* ]] ||
  { printf 'a build for Linux was not told what it lacks:\n%s\n' "$refused"; exit 1; }

# The project's build stays in BUILD_DIR/outside-on-zip, where the Wine tests run its program of
# the third edition's names on a display.
kept=$build/outside-on-zip
rm -rf "$kept"
"$cmake" -S "$outside" -B "$kept" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
"$cmake" --build "$kept" >/dev/null
ln -s "$kept" "$work/build"
program=$work/build/hello.exe
dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
[[ $dlls == "gdi32.dll kernel32.dll msvcrt.dll user32.dll winmm.dll " ]] ||
  { echo "hello.exe needs more than system DLLs: $dlls"; exit 1; }

# A window program, which opens no console of its own.
[[ $("$objdump" -p "$program") == *"(Windows GUI)"* ]] ||
  { echo "hello.exe is not a window program"; exit 1; }

expected='box mtCustom "Malorix" "Beenden" at 90 70
exit 0'
# The program's text output has the system's line ends.
out=$(cd "$work" && env -u DISPLAY wine "$program" --script "$outside/hello.txt" | tr -d '\r')
if [[ $out != "$expected" ]]; then
  printf 'hello.exe printed\n%s\ninstead of\n%s\n' "$out" "$expected"
  exit 1
fi
[[ -s $work/hello.png ]] || { echo "hello.exe wrote no snapshot"; exit 1; }

# The third edition's program, on the same kit, needs the same DLLs.
third=$work/build/thirdedition.exe
[[ $("$objdump" -p "$third" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ') == "$dlls" ]] ||
  { echo "thirdedition.exe needs other DLLs than hello.exe"; exit 1; }
out=$(cd "$work/build" && env -u DISPLAY wine thirdedition.exe --script "$outside/thirdedition.txt" |
  tr -d '\r')
[[ $out == 'tone 440 30
box mtCustom "Malorix" "Beenden" at 210 120
exit 0' ]] || { printf 'thirdedition.exe printed\n%s\n' "$out"; exit 1; }

# The teachers' tool is in the ZIP too, and checks the program against its own pictures.
check=$prefix/bin/malorix-check.exe
[[ -f $check ]] || { echo "not in the ZIP: bin/malorix-check.exe"; exit 1; }
# The references, as a teacher makes them: the end picture and the snapshot of a model run.
{ cat "$outside/hello.txt"; echo "snapshot-at-end reference.png"; } >"$work/model.txt"
(cd "$work" && env -u DISPLAY wine "$program" --script model.txt >/dev/null)
mv "$work/hello.png" "$work/reference-hello.png"
verdicts=$(cd "$work" && env -u DISPLAY wine "$check" --script "$outside/hello.txt" \
  --reference reference.png build/hello.exe 2>/dev/null | tr -d '\r')
[[ $verdicts == "build/hello.exe: same
1 program: 1 same, 0 differ, 0 failed" ]] || { printf 'malorix-check.exe printed\n%s\n' "$verdicts"; exit 1; }
echo "built and ran against the ZIP"
