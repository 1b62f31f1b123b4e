#!/bin/sh
# Runs COUNT random scripts (scripts/random_script.py) through two builds' karvelo-batch, the
# hooks "hook" twice and "dump", and compares what they printed and wrote to script.log; prints
# the seeds of the scripts whose runs differ, each left in a directory to look at. MODE is the
# generator's: mixed (the default), loops or odd.
# usage: scripts/script-differential.sh OLD_BIN_DIR NEW_BIN_DIR [COUNT] [FIRST_SEED] [MODE]
count=${3:-200}; first=${4:-1}; mode=${5:-mixed}
here=$(cd "$(dirname "$0")" && pwd)
[ -x "$1/karvelo-batch" ] && [ -x "$2/karvelo-batch" ] || { echo "usage: $0 OLD_BIN_DIR NEW_BIN_DIR [COUNT] [FIRST_SEED] [MODE]"; exit 2; }
old=$(cd "$1" && pwd); new=$(cd "$2" && pwd)
run() {  # run BIN_DIR DIR -> DIR/transcript
  (cd "$2" && rm -f script.log && timeout 120 "$1/karvelo-batch" --call hook --call hook --call dump >out.txt 2>&1
   echo "exit $?" >>out.txt; cat out.txt script.log >transcript)
}
differ=0
seed=$first
while [ "$seed" -lt $((first + count)) ]; do
  work=$(mktemp -d)
  python3 "$here/random_script.py" "$seed" "$mode" >"$work/autoexec.txt"
  run "$old" "$work" && mv "$work/transcript" "$work/old.transcript"
  run "$new" "$work" && mv "$work/transcript" "$work/new.transcript"
  if cmp -s "$work/old.transcript" "$work/new.transcript"; then rm -rf "$work"; else echo "seed $seed differs: $work"; differ=$((differ + 1)); fi
  seed=$((seed + 1))
done
echo "$count scripts, $differ differ"
[ "$differ" -eq 0 ]
