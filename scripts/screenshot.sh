#!/usr/bin/env bash
# Regenerates docs/screenshot.png: the demo workspace's Fuel Lo tab with a selection, as the
# desktop program draws it on an X server of its own (Xvfb), from a fresh copy of the demo.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target karvelo-screenshot demo_rom >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-shot-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/demo/." "$work/"
cp "$build/demo/demo.bin" "$work/demo.bin"
mkdir -p "$root/docs"
cd "$work"
xvfb-run -a -s "-screen 0 1280x800x24" \
  "$build/bin/karvelo-screenshot" "$root/docs/screenshot.png" "$work/demo.bin"
echo "Wrote $root/docs/screenshot.png"
