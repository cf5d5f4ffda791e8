#!/usr/bin/env bash
# The kit's ZIP as a mingw-w64 user sees it: packs this build with CPack, unpacks the ZIP, builds
# a small program against it through the CMake package (the Linux install test's project), checks
# that it needs nothing but system DLLs and is a window program, and runs it scripted, under Wine.
#   ZipProject.sh BUILD_DIR CMAKE CPACK TOOLCHAIN_FILE OBJDUMP
set -euo pipefail
build=$1 cmake=$2 cpack=$3 toolchain=$4 objdump=$5
here=$(cd "$(dirname "$0")" && pwd)
outside=$here/../install/outside
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && "$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$work/zip" >/dev/null)
zip=$(echo "$work"/zip/malorix-*-mingw-w64-x86_64.zip)
[[ -f $zip ]] || { echo "no ZIP made"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip")
prefix=$(echo "$work"/malorix-*-mingw-w64-x86_64)
for file in include/malorix/kit/mMalorix.h include/malorix/platform/ProgramEntry.h \
  lib/cmake/Malorix/MalorixConfig.cmake lib/libmalorix_windows.a; do
  [[ -f $prefix/$file ]] || { echo "not in the ZIP: $file"; exit 1; }
done

"$cmake" -S "$outside" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
"$cmake" --build "$work/build" >/dev/null
program=$work/build/hello.exe
dlls=$("$objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
[[ $dlls == "gdi32.dll kernel32.dll msvcrt.dll user32.dll " ]] ||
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
echo "built and ran against the ZIP"
