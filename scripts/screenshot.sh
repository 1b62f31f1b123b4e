#!/usr/bin/env bash
# Regenerates docs/screenshot.png and docs/screenshot-2d.png: the demo workspace's Fuel Lo tab
# with a selection, in the "Grid" and in the "2D" view mode, as the desktop program draws it on
# an X server of its own (Xvfb), from a fresh copy of the demo each; and, with the map tuned a
# little and compared with the stock demo ROM, docs/screenshot-difference.png ("Show
# difference") and docs/screenshot-3d.png (the "3D" view with the reference as a wireframe).
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cmake -S "$root" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target karvelo-screenshot demo_rom >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-shot-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs"
# shot OUT MODE [VAR=VALUE ...]: one rendering in view mode MODE (0 "Grid", 1 "2D", 4 "3D"),
# with the tool's settings given after it.
shot() {
  local out=$1 mode=$2 copy="$work/$(basename "$1" .png)"
  shift 2
  mkdir -p "$copy"
  cp -r "$root/examples/demo/." "$copy/"
  cp "$build/demo/demo.bin" "$copy/demo.bin"
  (cd "$copy" && env "$@" xvfb-run -a -s "-screen 0 1280x800x24" \
     "$build/bin/karvelo-screenshot" "$out" "$copy/demo.bin" "$mode")
  echo "Wrote $out"
}
shot "$root/docs/screenshot.png" 0
shot "$root/docs/screenshot-2d.png" 1
shot "$root/docs/screenshot-difference.png" 0 KARVELO_SCREENSHOT_COMPARE=1 KARVELO_SCREENSHOT_DIFFERENCE=1
shot "$root/docs/screenshot-3d.png" 4 KARVELO_SCREENSHOT_COMPARE=1
