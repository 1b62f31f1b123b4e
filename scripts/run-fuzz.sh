#!/usr/bin/env bash
# Runs one fuzz target of build-fuzz/ (make fuzz) on its seeds and dictionary under tests/fuzz/.
# New inputs collect in build-fuzz/corpus/TARGET, inputs that crash or time out in
# build-fuzz/findings/TARGET/; the run leaves nothing in the temporary directory or /dev/shm.
# Usage: scripts/run-fuzz.sh TARGET [SECONDS [LIBFUZZER-FLAG...]]   (default 600 seconds)
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 TARGET [SECONDS [LIBFUZZER-FLAG...]]" >&2; exit 2; }
target=$1
seconds=${2:-600}
shift $(($# >= 2 ? 2 : 1))
root=$(cd "$(dirname "$0")/.." && pwd)
program=$root/build-fuzz/bin/$target
[ -x "$program" ] || { echo "$program is missing: run make fuzz first" >&2; exit 2; }
corpus=$root/build-fuzz/corpus/$target
findings=$root/build-fuzz/findings/$target
mkdir -p "$corpus" "$findings"
flags=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
       -artifact_prefix="$findings/")
[ -f "$root/tests/fuzz/$target.dict" ] && flags+=(-dict="$root/tests/fuzz/$target.dict")
# The programs empty "asm.log" where they start: there, not in the checkout.
cd "$findings"
exec "$program" "${flags[@]}" "$@" "$corpus" "$root/tests/fuzz/corpus/$target"
