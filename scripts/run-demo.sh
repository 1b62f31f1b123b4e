#!/usr/bin/env bash
# Starts Karvelo in a fresh copy of the demo workspace.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/$build/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-demo-XXXXXX")
cp -r "$root/examples/demo/." "$work/"
# The demo ROM is made by the build, not kept in the source tree.
cp "$root/$build/demo/demo.bin" "$work/demo.bin"
cd "$work"
echo "Demo workspace: $work"
exec "$bin/karvelo-batch"
