#!/usr/bin/env bash
# The demo as a user drives it: a private X server with a window manager, the engine simulator
# on COM1 and the program on a fresh copy of the demo workspace, driven by xdotool with clicks
# and keys at window positions. It opens the demo ROM through the file dialog, edits on three
# map pages, uses the Boost controls and saves as a new file; the saved bytes must be those of
# the same session run headless by karvelo-batch, with the edits in them. Where no X server
# can start (or its tools are missing) the test is skipped (exit 77), never passed.
# Usage: scenario_test.sh BIN_DIR DEMO.BIN DEMO_DIR
set -euo pipefail
bin=$1 rom=$2 demo=$3
skip() { echo "desktop scenario: skipped, $*"; exit 77; }
fail() { echo "desktop scenario: $*" >&2; exit 1; }
for tool in Xvfb openbox xdotool xdpyinfo xprop; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --test)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-scenario-XXXXXX")
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# until SECONDS COMMAND...: polls COMMAND every 0.2 s until it succeeds; fails after SECONDS.
until_ok() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

# A display of our own: the server picks a free number and tells it (never one another test
# is taking at the same moment).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
pids+=($xvfb)
# Waits for the number while the server lives; one that ends at once is no X server here.
until_ok 60 sh -c "grep -q '[0-9]' '$work/display' || ! kill -0 $xvfb" || true
grep -q '[0-9]' "$work/display" || skip "the X server did not start: $(tail -3 "$work/xvfb.log")"
export DISPLAY=":$(tr -dc 0-9 <"$work/display")"
until_ok 60 xdpyinfo || skip "the X server does not answer: $(tail -3 "$work/xvfb.log")"
openbox >"$work/openbox.log" 2>&1 & pids+=($!)
# The window manager is ready once it announces itself on the root window.
until_ok 60 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "the window manager did not start: $(tail -3 "$work/openbox.log")"

# Two copies of the demo: one for the window, one for karvelo-batch.
for copy in window batch; do
  mkdir -p "$work/$copy"
  cp -r "$demo/." "$work/$copy/"
  cp "$rom" "$work/$copy/demo.bin"
done
(cd "$work/window" && exec "$bin/karvelo-ecusim" --port 1 >ecusim.log 2>&1) & pids+=($!)
until_ok 30 test -e "$work/window/COM1" || fail "the engine simulator made no COM1"
(cd "$work/window" && exec "$bin/karvelo" >karvelo.log 2>&1) & pids+=($!)
karvelo=${pids[-1]}

visible() { xdotool search --onlyvisible --class Karvelo 2>/dev/null | wc -l; }
window=$(timeout 90 xdotool search --sync --onlyvisible --class Karvelo | head -1) ||
  fail "no Karvelo window: $(cat "$work/window/karvelo.log")"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
until_ok 30 sh -c "xdotool getactivewindow | grep -qx $window" || true

# Window positions (client pixels of the main window): the menu bar, the tab strip below it,
# the pages below the strip; cells of the grid at 60 x 20 under 40 pixels of headers.
page_top=46
tab() { case $1 in fuel-lo) echo 29 ;; ign-hi) echo 196 ;; boost) echo 248 ;; ebc) echo 427 ;; esac; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click_tab() { click "$(tab "$1")" 35; sleep 0.5; }
cell() { echo $((60 + 60 * $1 + 30)) $((page_top + 40 + 20 * $2 + 10)); }
key() { xdotool key --delay 80 "$@"; sleep 0.3; }
# A menu or dialog of ours opens as a new window: wait for one more to show.
wait_new() {
  local before=$1
  until_ok 60 sh -c "[ \$(xdotool search --onlyvisible --class Karvelo 2>/dev/null | wc -l) -gt $before ]" ||
    fail "no $2 appeared"
  sleep 0.5
}
# file MENU-KEYS PATH: File menu, the keys that pick the command, then PATH in its dialog.
file_dialog() {
  local keys=$1 path=$2 before
  before=$(visible)
  click 16 10
  wait_new "$before" "File menu"
  before=$(visible)
  key $keys
  wait_new "$((before - 1))" "file dialog"
  key ctrl+a
  xdotool type --delay 40 "$path"
  sleep 0.3
  key Return
}

# Open the demo ROM through the file dialog; the title names it once it is open.
file_dialog o "$work/window/demo.bin"
timeout 60 xdotool search --sync --name "^Karvelo - .*demo.bin" >/dev/null ||
  fail "the demo ROM did not open: $(cat "$work/window/karvelo.log")"
sleep 1

# Fuel Lo: drag over cells [0][0] to [1][1], Page Up (+5).
click_tab fuel-lo
read -r x0 y0 <<<"$(cell 0 0)"; read -r x1 y1 <<<"$(cell 1 1)"
xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
sleep 0.2
xdotool mousemove --window "$window" "$x1" "$y1"
sleep 0.2
xdotool mouseup 1
sleep 0.3
key Prior
# Ign Hi: cell [2][3], Page Down (-5).
click_tab ign-hi
click $(cell 2 3)
key Next
# Boost: 15 into the boost target and Apply, the overboost check, the third injector size
# (the list opened by a click and closed again, then walked with the arrow keys), Load EBC duty.
click_tab boost
click 190 $((page_top + 21))
key ctrl+a
xdotool type --delay 40 15
click 265 $((page_top + 21))
click 20 $((page_top + 50))
before=$(visible)
click 210 $((page_top + 82))
wait_new "$before" "injector list"
key Escape Down Down Down
click 80 $((page_top + 116))
# EBC Map: cell [4][4], keypad + four times (+1).
click_tab ebc
click $(cell 4 4)
key KP_Add KP_Add KP_Add KP_Add
sleep 1

# Save As a new file.
file_dialog "Down Down Return" "$work/window/new.bin"
until_ok 60 sh -c "[ \$(stat -c %s '$work/window/new.bin' 2>/dev/null || echo 0) -eq 32768 ]" ||
  fail "new.bin was not saved: $(cat "$work/window/karvelo.log")"
kill "$karvelo" 2>/dev/null || true

# The same session headless.
(cd "$work/batch" && "$bin/karvelo-batch" --choose "$work/batch/demo.bin" --menu Open \
  --select 0 0 0 1 1 --key pageup --select 3 2 3 2 3 --key pagedown \
  --control 1 text 15 --control 2 click --control 3 click --control 5 select 2 --control 6 click \
  --select 7 4 4 4 4 --key plus --key plus --key plus --key plus \
  --choose "$work/batch/new.bin" --menu "Save As" >batch.txt 2>&1) ||
  fail "karvelo-batch failed: $(cat "$work/batch/batch.txt")"

cmp -s "$work/window/new.bin" "$work/batch/new.bin" ||
  fail "the window saved other bytes than karvelo-batch: $(cmp -l "$work/window/new.bin" "$work/batch/new.bin" | head -5)"
cmp -s "$work/window/new.bin" "$work/window/demo.bin" && fail "the saved file has no edit in it"
byte() { od -An -tu1 -j "$(($2))" -N1 "$1" | tr -d ' '; }
[ "$(byte "$work/window/new.bin" 0x6100)" = 150 ] || fail "boost target byte $(byte "$work/window/new.bin" 0x6100)"
[ "$(byte "$work/window/new.bin" 0x6102)" = 2 ] || fail "injector byte $(byte "$work/window/new.bin" 0x6102)"
[ "$(byte "$work/window/new.bin" 0x6101)" != "$(byte "$work/window/demo.bin" 0x6101)" ] ||
  fail "the overboost check did not change its byte"
echo "desktop scenario: ok ($(cmp -l "$work/window/new.bin" "$work/window/demo.bin" | wc -l) bytes changed)"
