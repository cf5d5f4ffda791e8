#!/bin/bash
# The file rules, tried as an attacker would: one table of hostile targets (a device, a named
# pipe, a socket, a symbolic link, a file of two hard links, a write-protected file, a file of
# mode 600, a missing folder, a full disk) for each writer of files (a script's snapshot, its
# snapshot at the end, SaveToFile through the kit, raster-cases), as root and as user nobody.
# Each target is either refused, and then left as it was, or written as the rules say; no
# temporary file is ever left behind.
# usage: HostileTargets.sh SCRIPTED_PROGRAM SAVE_PROGRAM RASTER_CASES (Node makes the socket)
set -u
scripted=$1 save=$2 raster=$3
top=$(mktemp -d "${TMPDIR:-/tmp}/hostile-targets.XXXXXX")
trap 'rm -rf "$top"' EXIT
chmod 755 "$top"
failures=0

# The writer's run on out/x.EXT in the current folder: its exit code, its stdout and stderr,
# and whether it refused.
run() {  # WRITER AS-USER FILE-SIZE-LIMIT
  local writer=$1 as=$2 limit=$3 target cmd
  case $writer in
    snapshot) printf 'snapshot out/x.png\ntype q\n' >s.txt; cmd=("$scripted" s.txt) ;;
    snapshot-at-end) printf 'snapshot-at-end out/x.png\ntype q\n' >s.txt; cmd=("$scripted" s.txt) ;;
    SaveToFile) : >s.txt; cmd=(env MALORIX_SAVE_TO=out/x.png "$save" --script s.txt) ;;
    raster-cases) echo 'x 4x4 copy 1 000000 null L 3 3' >s.txt; cmd=("$raster" s.txt out) ;;
  esac
  # shellcheck disable=SC2086
  output=$( (ulimit -f "$limit"; exec $as "${cmd[@]}") 2>&1)
  code=$?
  case $writer in
    SaveToFile) [[ $output == *"box mtError"* ]] && refused=1 || refused=0 ;;
    *) [ $code -ne 0 ] && refused=1 || refused=0 ;;
  esac
}

target_of() { [ "$1" = raster-cases ] && echo out/x.ppm || echo out/x.png; }
written() { [ -f "$1" ] && [ -s "$1" ] && ! grep -qx old "$1"; }
untouched() { [ -f "$1" ] && grep -qx old "$1"; }

# The owner of the file of mode 600: another user's for root, who keeps it; the user's own else.
owner() { [ "$1" = root ] && echo nobody || echo "$1"; }

# Each row: prepares the target T for user U, and says what must hold after the run: "refused"
# or "written", then a check of the target.
prepare() {  # ROW T U
  local row=$1 t=$2 u=$3
  case $row in
    new-file) ;;
    device) mknod "$t" c 1 3 ;;
    named-pipe) mkfifo "$t" ;;
    socket) node -e 'require("net").createServer().listen(process.argv[1], () => process.exit())' "$t" ;;
    symbolic-link) echo old >"${t%/*}/real"; chown "$u" "${t%/*}/real"; ln -s real "$t" ;;
    hard-link) echo old >"$t"; chown "$u" "$t"; ln "$t" "${t%/*}/other" ;;
    protected) echo old >"$t"; chmod 444 "$t" ;;
    mode-600) echo old >"$t"; chown "$(owner "$u"):$(id -gn "$(owner "$u")")" "$t"; chmod 600 "$t" ;;
    missing-folder) rmdir "${t%/*}" ;;
    full-disk) ;;
  esac
}

check() {  # ROW WRITER T U
  local row=$1 writer=$2 t=$3 u=$4 want=refused ok=1
  case $row in
    new-file) want=written; written "$t" || ok=0 ;;
    device) [ -c "$t" ] || ok=0 ;;
    named-pipe) [ -p "$t" ] || ok=0 ;;
    socket) [ -S "$t" ] || ok=0 ;;
    symbolic-link)
      want=written
      [ -L "$t" ] && [ "$(readlink "$t")" = real ] && written "${t%/*}/real" || ok=0 ;;
    hard-link) untouched "$t" && [ "$(stat -c %h "$t")" = 2 ] || ok=0 ;;
    protected) untouched "$t" && [ "$(stat -c %a "$t")" = 444 ] || ok=0 ;;
    mode-600)
      want=written
      written "$t" && [ "$(stat -c %a:%U "$t")" = "600:$(owner "$u")" ] || ok=0 ;;
    missing-folder)
      # raster-cases makes its output folder, as its usage says; the others do not.
      if [ "$writer" = raster-cases ]; then want=written; written "$t" || ok=0
      else [ ! -e "${t%/*}" ] || ok=0; fi ;;
    full-disk) [ ! -e "$t" ] || ok=0 ;;
  esac
  if [ "$want" = refused ] && [ "$refused" != 1 ]; then ok=0; fi
  if [ "$want" = written ] && { [ "$refused" = 1 ] || [ "$code" != 0 ]; }; then ok=0; fi
  if [ -d "${t%/*}" ] && ls -A "${t%/*}" | grep -q '^\.tmp-'; then ok=0; fi
  if [ $ok = 0 ]; then
    echo "FAILED: $row, $writer, as $u: expected $want (exit $code): $output"
    ls -la "${t%/*}" 2>&1 | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

rows=(new-file device named-pipe socket symbolic-link hard-link protected mode-600 missing-folder
      full-disk)
writers=(snapshot snapshot-at-end SaveToFile raster-cases)

half() {  # USER AS-PREFIX
  local u=$1 as=$2 row writer folder t
  for row in "${rows[@]}"; do
    for writer in "${writers[@]}"; do
      folder="$top/$u-$row-$writer"
      mkdir -p "$folder/out"
      chmod 777 "$folder" "$folder/out"  # a folder anyone may write, as /tmp without its sticky bit
      cd "$folder" || exit 1
      t=$(target_of "$writer")
      if [ "$row" = device ] && [ "$(id -u)" != 0 ]; then continue; fi
      prepare "$row" "$t" "$u"
      run "$writer" "$as" "$([ "$row" = full-disk ] && echo 0 || echo unlimited)"
      check "$row" "$writer" "$t" "$u"
    done
  done
}

if [ "$(id -u)" = 0 ]; then
  half root ""
  half nobody "setpriv --reuid=nobody --regid=$(id -gn nobody) --clear-groups"
else
  echo "not root: the unprivileged half and the device row are left out (they need root)"
  half "$(id -un)" ""
fi
echo "$failures failures"
[ $failures = 0 ]
