#!/bin/sh
# Runs random sources (tests/assembler/random_source.py) through two `zendrik` commands, BATCH
# sources per process so that symbols carry from call to call, with host variables and symbol
# prints, and compares what they wrote: the images, standard output, standard error, asm.log
# and the exit status. Prints the batches that differ, each left in a directory to look at.
# The demo workspace's patch goes first, with the two variables its script gives it. With
# --combinations, every mnemonic with every operand shape instead, one per call.
# usage: tests/assembler/zendrik-differential.sh OLD_ZENDRIK NEW_ZENDRIK [COUNT] [FIRST_SEED]
#        tests/assembler/zendrik-differential.sh --combinations OLD_ZENDRIK NEW_ZENDRIK
here=$(cd "$(dirname "$0")" && pwd)
mode=random
if [ "$1" = --combinations ]; then mode=combinations; shift; fi
[ -x "$1" ] && [ -x "$2" ] || {
  echo "usage: $0 [--combinations] OLD_ZENDRIK NEW_ZENDRIK [COUNT] [FIRST_SEED]"; exit 2; }
old=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
new=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
count=${3:-400}; first=${4:-1}
batch=40
defines="-D BASE=4096.7 -D there=0x55 -D Limit=-2.9 -D ACC=300 -D PATCH_BASE=0x7000 -D REV_LIMIT=0x6103"
prints="-s start -s BASE -s loop -s Loop -s table -s P2 -s undefined_name -s L3 -s patch_end"

run() {  # run ZENDRIK DIR ARGS... -> DIR/transcript.ZENDRIK-TAG
  zendrik=$1; dir=$2; tag=$3; shift 3
  (cd "$dir" && rm -f asm.log o*.bin &&
   # shellcheck disable=SC2086
   "$zendrik" $defines $prints "$@" >stdout.txt 2>stderr.txt; echo "exit $?" >status.txt
   { cat status.txt; echo "--- stdout"; cat stdout.txt; echo "--- stderr"; cat stderr.txt
     echo "--- asm.log"; cat asm.log 2>/dev/null; echo "--- images"; md5sum o*.bin 2>/dev/null
   } >"transcript.$tag")
}

compare() {  # compare DIR ARGS... : 0 when both commands wrote the same
  dir=$1; shift
  run "$old" "$dir" old "$@"
  run "$new" "$dir" new "$@"
  cmp -s "$dir/transcript.old" "$dir/transcript.new"
}

pairs() {  # pairs PREFIX FIRST LAST: "PREFIXn.asm on.bin" for n in FIRST..LAST
  awk -v p="$1" -v a="$2" -v b="$3" 'BEGIN { for (i = a; i <= b; ++i) printf "%s%d.asm o%d.bin ", p, i, i }'
}

differ=0
if [ $mode = combinations ]; then
  work=$(mktemp -d)
  total=$(python3 "$here/random_source.py" --combinations "$work")
  i=0
  while [ "$i" -lt "$total" ]; do
    last=$((i + 1999)); [ "$last" -ge "$total" ] && last=$((total - 1))
    # shellcheck disable=SC2046
    if ! compare "$work" $(pairs c "$i" "$last"); then
      echo "combinations $i..$last differ: $work"; differ=$((differ + 1)); break
    fi
    i=$((last + 1))
  done
  [ "$differ" -eq 0 ] && rm -rf "$work"
  echo "$total statements, $differ batches differ"
else
  work=$(mktemp -d)
  cp "$here/../../examples/demo/patch.asm" "$work/"
  if compare "$work" patch.asm o0.bin; then rm -rf "$work"
  else echo "the demo patch differs: $work"; differ=$((differ + 1)); fi
  seed=$first
  while [ "$seed" -lt $((first + count)) ]; do
    work=$(mktemp -d)
    python3 "$here/random_source.py" "$seed" "$work" "$batch"
    # shellcheck disable=SC2046
    if compare "$work" $(pairs s 0 $((batch - 1))); then rm -rf "$work"
    else echo "seeds $seed..$((seed + batch - 1)) differ: $work"; differ=$((differ + 1)); fi
    seed=$((seed + batch))
  done
  echo "$count sources, $differ batches differ"
fi
[ "$differ" -eq 0 ]
