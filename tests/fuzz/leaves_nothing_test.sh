#!/usr/bin/env bash
# A fuzz target's run leaves nothing in the temporary directory or in shared memory, whether it
# ends by itself or is killed in the middle.
# Usage: leaves_nothing_test.sh FUZZ_PROGRAM SEED_DIRECTORY
set -u
program=$1
seeds=$2
box=$(mktemp -d)
trap 'rm -rf "$box"' EXIT
mkdir -p "$box/tmp" "$box/memory" "$box/run" "$box/corpus"
cd "$box/run" || exit 1
export TMPDIR="$box/tmp" KARVELO_FUZZ_MEMORY_DIR="$box/memory"
fail() {
  echo "FAIL: $*"
  exit 1
}
left() { ls -A "$box/tmp" "$box/memory" | grep -v ':$' | grep -v '^$'; }
settled() {
  # The watcher removes a scratch directory right after its run is gone.
  for _ in $(seq 100); do
    [ -z "$(left)" ] && return 0
    sleep 0.1
  done
  return 1
}

# A run that ends by itself.
"$program" -max_total_time=3 -timeout=10 "$box/corpus" "$seeds" >"$box/ended.log" 2>&1 ||
  { tail -20 "$box/ended.log"; fail "the run did not end cleanly"; }
settled || fail "left after a run that ended: $(left)"

# A run killed without warning, while it works in its scratch directory.
"$program" -timeout=10 "$box/corpus" "$seeds" >"$box/killed.log" 2>&1 &
run=$!
sleep 2
during=$(left | wc -l)
kill -KILL "$run"
wait "$run" 2>/dev/null
settled || fail "left after a killed run: $(left)"
[ -n "$(ls -A "$box/corpus")" ] || fail "the run wrote no inputs to its corpus"
ls "$box/run" | grep -Ev '^asm\.log$' | grep -q . && fail "left in the run's directory: $(ls "$box/run")"
echo "clean: scratch entries while running: $during, none after either run"
