#!/usr/bin/env bash
# The kit as an outside project sees it. Installs this build into a prefix of its own (`install`)
# or unpacks the Debian package that CPack makes of it (`package`), builds a small program against
# it through the CMake package and through pkg-config, and runs both builds scripted, with no
# display and no font reachable, checking what they print and that nothing of the kit calls the
# font libraries; and that the installed guide's links lead to installed files. Its program of the
# third edition's names runs scripted, with the same snapshots as the same source built in this
# build (REFERENCE), and on an X server, where its window shows them to the pixel (DESKTOP, the
# tool that drives it there).
#   OutsideProject.sh install|package BUILD_DIR CMAKE CPACK CXX REFERENCE DESKTOP
set -euo pipefail
mode=$1 build=$2 cmake=$3 cpack=$4 cxx=$5 reference=$6 desktop=$7
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
  install)
    "$cmake" --install "$build" --prefix "$work/prefix" >/dev/null
    prefix=$work/prefix
    ;;
  package)
    (cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
    deb=$(echo "$work"/deb/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    for needed in libfltk1.3-dev libxext-dev libpng-dev; do
      [[ $depends == *"$needed"* ]] || { echo "the package does not depend on $needed: $depends"; exit 1; }
    done
    # The glyphs are built in: no font, nor the libraries that find and render one.
    for unneeded in libfreetype fontconfig fonts-; do
      [[ $depends != *"$unneeded"* ]] || { echo "the package depends on $unneeded: $depends"; exit 1; }
    done
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root/usr
    ;;
  *)
    echo "usage: $0 install|package BUILD_DIR CMAKE CPACK CXX REFERENCE DESKTOP" >&2
    exit 2
    ;;
esac

for file in include/malorix/kit/mMalorix.h include/malorix/platform/ProgramEntry.h; do
  [[ -f $prefix/$file ]] || { echo "not installed: $file"; exit 1; }
done
mapfile -t archives < <(find "$prefix" -name 'libmalorix_*.a')
[[ ${#archives[@]} -gt 0 ]] || { echo "no libraries under $prefix"; exit 1; }
fontCalls=$(nm --undefined-only "${archives[@]}" | grep -E ' (FT_|Fc)' || true)
[[ -z $fontCalls ]] || { printf 'the kit calls the font libraries:\n%s\n' "$fontCalls"; exit 1; }
config=$(find "$prefix" -name MalorixConfig.cmake)
pc=$(find "$prefix" -name malorix.pc)
[[ -n $config && -n $pc ]] || { echo "no MalorixConfig.cmake or malorix.pc under $prefix"; exit 1; }

# The installed guide's links lead to installed files.
guide=$(find "$prefix" -path '*/doc/malorix/docs/kit.md')
[[ -n $guide ]] || { echo "the guide is not installed"; exit 1; }
while read -r link; do
  target=${link%%#*}
  [[ -z $target || $target == *://* ]] && continue
  [[ -e $(dirname "$guide")/$target ]] || { echo "the installed guide links to $target, not installed"; exit 1; }
done < <(grep -o '](\([^)]*\))' "$guide" | sed 's/^](//; s/)$//')

"$cmake" -S "$here/outside" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
"$cmake" --build "$work/cmake-build" >/dev/null
# shellcheck disable=SC2046
# No -std: the pkg-config file asks for the C++20 that the headers need.
"$cxx" -o "$work/hello-pkg-config" "$here/outside/Hello.cpp" \
  $(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags --libs malorix)

# The programs draw text with no font reachable, and call nothing of the font libraries (the window
# toolkit's own libraries may still use them).
expected='box mtCustom "Malorix" "Beenden" at 90 70
exit 0'
noFonts=$here/../data/no-fonts.conf
for program in "$work/cmake-build/hello" "$work/hello-pkg-config"; do
  rm -f "$work/hello.png"
  out=$(cd "$work" &&
    env -u DISPLAY FONTCONFIG_FILE="$noFonts" "$program" --script "$here/outside/hello.txt")
  if [[ $out != "$expected" ]]; then
    printf '%s printed\n%s\ninstead of\n%s\n' "$program" "$out" "$expected"
    exit 1
  fi
  [[ -s $work/hello.png ]] || { echo "$program wrote no snapshot"; exit 1; }
  fontCalls=$(nm -D --undefined-only "$program" | grep -E ' (FT_|Fc)' || true)
  [[ -z $fontCalls ]] || { printf '%s calls the font libraries:\n%s\n' "$program" "$fontCalls"; exit 1; }
done

# The third edition's program, scripted in its build folder where its picture lies, and the same
# source of this build in a folder of its own: the kit's PNG writer gives the same pixels the same
# bytes.
script=$here/outside/thirdedition.txt
expected='tone 440 30
box mtCustom "Malorix" "Beenden" at 210 120
exit 0'
out=$(cd "$work/cmake-build" && env -u DISPLAY ./thirdedition --script "$script")
[[ $out == "$expected" ]] || { printf 'thirdedition printed\n%s\ninstead of\n%s\n' "$out" "$expected"; exit 1; }
mkdir "$work/reference"
cp "$here/outside/sprite.png" "$work/reference/"
(cd "$work/reference" && env -u DISPLAY "$reference" --script "$script" >/dev/null)
for snapshot in thirdedition-start.png thirdedition.png; do
  cmp -s "$work/cmake-build/$snapshot" "$work/reference/$snapshot" ||
    { echo "thirdedition's $snapshot differs from this build's"; exit 1; }
done
"$desktop" "$work/cmake-build/thirdedition" "Dritte Ausgabe" "$script" "$work/cmake-build"
echo "built and ran against $prefix"
