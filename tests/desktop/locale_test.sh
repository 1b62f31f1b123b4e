#!/usr/bin/env bash
# The desktop program and karvelo-batch under a comma-decimal locale: grids (as the window
# draws them, in the Grid and Lambda Log modes and the Datalogging page), datalog.csv, the
# clipboard text and the printed tables must be those of the "C" run, with "." in every number.
# A machine without such a locale gets one generated in a private directory (localedef);
# where that is impossible the test is skipped (exit 77).
# Usage: locale_test.sh BIN_DIR DEMO.BIN DEMO_DIR
set -euo pipefail
bin=$1 rom=$2 demo=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-locale-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "locale test: $*" >&2; exit 1; }

# A comma-decimal locale: one the machine has, else one made here.
comma=""
for name in de_DE.UTF-8 de_DE.utf8 fr_FR.UTF-8 fr_FR.utf8 nl_NL.UTF-8 nl_NL.utf8; do
  if [ "$(LC_ALL=$name locale decimal_point 2>/dev/null)" = "," ]; then comma=$name; break; fi
done
if [ -z "$comma" ]; then
  mkdir -p "$work/locales"
  if localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 ||
     [ -d "$work/locales/de_DE.UTF-8" ]; then
    export LOCPATH="$work/locales"
    [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" = "," ] && comma=de_DE.UTF-8
  fi
fi
if [ -z "$comma" ]; then
  echo "locale test: skipped, no comma-decimal locale here and none could be made (localedef, package locales)"
  exit 77
fi

# run LOCALE: the demo with a settings.ini of decimal numbers, in a fresh directory.
run() {
  local locale=$1 dir="$work/$1"
  mkdir -p "$dir"
  cp -r "$demo/." "$dir/"
  rm -f "$dir/live.als.txt"  # no serial line: the rows come from the script below
  cp "$rom" "$dir/demo.bin"
  cat >"$dir/settings.ini" <<'INI'
[Text Parameters]
TextPosX=4
TextWidth=6
TextHeight=13
TextSpacing=8
[Input0]
Name=AFR
MinVal=10.5
MaxVal=20.5
graph_r=80
graph_g=220
graph_b=80
initial_value=14.7
[Input1]
Name=Boost bar
MinVal=0
MaxVal=0.5
graph_r=255
graph_g=80
graph_b=80
initial_value=0.25
[Input2]
MaxVal=0
[Graph0]
GraphWidth=600
GraphHeight=200
GraphPosX=10
GraphPosY=10
GraphLineSpacing=8
GraphBackgroundR=20
GraphBackgroundG=24
GraphBackgroundB=32
GraphForegroundR=70
GraphForegroundG=80
GraphForegroundB=96
GraphInput0=1
GraphInput1=1
INI
  cat >"$dir/localetest.als.txt" <<'ALS'
setGraph(10, 0);
void open() {
  settablevalue(3, 4, 5, 14.7);
  settablevalue(4, 4, 5, 0.5);
}
ALS
  (
    cd "$dir"
    export LC_ALL=$locale LANG=$locale QT_QPA_PLATFORM=offscreen
    for mode in 0 2; do
      KARVELO_SCREENSHOT_COPY="$dir/clipboard.txt" \
        "$bin/karvelo-screenshot" "$dir/grid-mode$mode.png" "$dir/demo.bin" "$mode" 2>>"$dir/errors.txt"
    done
    "$bin/karvelo-screenshot" "$dir/datalogging.png" "$dir/demo.bin" 0 8 2>>"$dir/errors.txt"
    cp datalog.csv program-datalog.csv
    "$bin/karvelo-batch" --choose "$dir/demo.bin" --menu Open --print-table 0 \
      --select 0 3 4 6 8 --key ctrl+c --print-clipboard --menu Exit >batch.txt
    cp datalog.csv batch-datalog.csv
  ) || fail "the run under $locale failed: $(cat "$dir/errors.txt" 2>/dev/null)"
}
run C
run "$comma"

for f in grid-mode0.png grid-mode2.png datalogging.png clipboard.txt program-datalog.csv \
         batch.txt batch-datalog.csv; do
  cmp -s "$work/C/$f" "$work/$comma/$f" || fail "$f differs between C and $comma"
done
# And the C run itself reads and writes points: both inputs configured, 14.7 and 0.25 logged.
csv="$work/$comma/program-datalog.csv"
head -1 "$csv" | grep -q '^AFR, Boost bar, NA' || fail "settings.ini misread: $(head -1 "$csv")"
sed -n 2p "$csv" | grep -q '^14.7, 0.25, 0' || fail "datalog row: $(sed -n 2p "$csv")"
grep -q '\.' "$work/$comma/clipboard.txt" || fail "clipboard without decimal points"
if grep -q ',' "$work/$comma/clipboard.txt" "$work/$comma/batch.txt"; then fail "a comma in a number"; fi
echo "locale test: ok under $comma"
