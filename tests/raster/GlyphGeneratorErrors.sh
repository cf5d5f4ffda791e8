#!/usr/bin/env bash
# The glyph generator's failures: each is one line on stderr that names the font and the reason,
# exit code 1, and no output file that a build would take as made. A family the host lacks is
# such a failure, never fontconfig's stand-in for it.
#   GlyphGeneratorErrors.sh GENERATOR NO_FONTS_CONFIG
set -euo pipefail
generator=$1 noFonts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "no glyphs in here" >"$work/not-a-font.ttf"

failed=0
# Expect FONT REASON: the run on FONT fails for REASON.
Expect() {
  local font=$1 reason=$2 err status=0
  err=$("$generator" "$font" "$work/out.cpp" 2>&1) || status=$?
  local expected="malorix-glyphs: no glyphs from the font \"$font\": $reason"
  if [[ $status -ne 1 || $err != "$expected"* || $err == *$'\n'* || -e $work/out.cpp ||
    -e $work/out.cpp.tmp ]]; then
    printf 'the font "%s": exit code %s, printed\n%s\ninstead of\n%s...\n' "$font" "$status" \
      "$err" "$expected"
    failed=1
  fi
  rm -f "$work/out.cpp" "$work/out.cpp.tmp"
}

Expect /nonexistent/NoSuchFont.ttf 'cannot open the font file "/nonexistent/NoSuchFont.ttf": '
Expect "$work/not-a-font.ttf" "cannot open the font file \"$work/not-a-font.ttf\": "
Expect "No Such Family Anywhere" 'no installed font has the family "No Such Family Anywhere"'
FONTCONFIG_FILE=$noFonts Expect "DejaVu Sans" 'fontconfig finds no font file at all'
exit $failed
