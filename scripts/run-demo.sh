#!/usr/bin/env bash
# Starts Karvelo in a fresh copy of the demo workspace, with the demo ROM beside the scripts
# and the engine simulator answering on COM1 while it runs. Without a display it says so and
# runs the headless demo (karvelo-batch) on the same workspace instead.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bin="$build/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-demo-XXXXXX")
cp -r "$root/examples/demo/." "$work/"
rm -f "$work/CMakeLists.txt" "$work/demo_rom.h" "$work/make_demo_rom.cpp"
if [ -f "$build/demo/demo.bin" ]; then
  cp "$build/demo/demo.bin" "$work/demo.bin"
fi
cd "$work"
echo "Demo workspace: $work"

simulator=""
cleanup() {
  if [ -n "$simulator" ]; then
    kill "$simulator" 2>/dev/null || true
    wait "$simulator" 2>/dev/null || true
  fi
}
trap cleanup EXIT INT TERM
if [ -x "$bin/karvelo-ecusim" ]; then
  "$bin/karvelo-ecusim" --port 1 --quiet &
  simulator=$!
  echo "Engine simulator on COM1 (pid $simulator)"
  # The demo selects COM1 as it starts: wait (at most 5 s) until the simulator's link leads to
  # its line, so the start-up finds the port instead of showing error boxes.
  for _ in $(seq 50); do
    [ -e COM1 ] && break
    kill -0 "$simulator" 2>/dev/null || break
    sleep 0.1
  done
  [ -e COM1 ] || echo "The engine simulator's COM1 did not appear; Karvelo starts without it."
fi

have_display() {
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then return 0; fi
  [ -n "${DISPLAY:-}" ] || return 1
  if command -v xdpyinfo >/dev/null 2>&1; then xdpyinfo >/dev/null 2>&1; else return 0; fi
}

if [ -x "$bin/karvelo" ] && have_display; then
  echo "Starting Karvelo: File, Open picks demo.bin."
  "$bin/karvelo"
else
  if [ ! -x "$bin/karvelo" ]; then
    echo "The desktop program was not built (Qt missing?): running the headless demo instead."
  else
    echo "No display available (DISPLAY and WAYLAND_DISPLAY unset or unreachable):"
    echo "running the headless demo with karvelo-batch instead."
  fi
  (set -x
   "$bin/karvelo-batch" --choose demo.bin --menu Open --print-table 0 \
     --select 0 2 2 5 4 --key plus --tool multiply 105 --key ctrl+c --print-clipboard \
     --ticks 8 --print-table 5 --answer no --menu Exit)
fi
