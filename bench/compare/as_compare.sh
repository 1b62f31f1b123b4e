#!/bin/sh
# Zendrik row: the `zendrik` command on the assembler benchmark's source of 12000 mixed
# statements (labels, branches, prefixed forms, data), whole process, against GNU `as` on 12000
# mixed x86-64 statements of the same shape, in turns A B A B ...; the median of the pairwise
# ratios. Each turn times BATCH runs back to back, so the clock readings around it (a `date`
# process each) weigh a BATCHth of a run. Skips with a message when `as` is not installed.
# usage: bench/compare/as_compare.sh [BUILD_DIR] [RUNS] [BATCH]
build=${1:-build}
runs=${2:-11}
batch=${3:-10}
case "$build" in /*) ;; *) build="$(pwd)/$build" ;; esac
as=$(command -v as || true)
if [ -z "$as" ]; then echo "as_compare: skipped, GNU as is not installed (apt-get install binutils)"; exit 0; fi
zendrik="$build/bin/zendrik"
bench="$build/bin/bench_assembler_bench"
if [ ! -x "$zendrik" ] || [ ! -x "$bench" ]; then echo "as_compare: $zendrik or $bench is missing; build first"; exit 1; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ASSEMBLER_BENCH_SOURCE="$work/mixed.asm" "$bench" --benchmark_min_time=0.01 >/dev/null 2>&1
[ -s "$work/mixed.asm" ] || { echo "as_compare: the benchmark wrote no source"; exit 1; }
# The same count of x86-64 statements: a label every 20, branches back to the label before.
awk 'BEGIN {
  n = split("movl $0x1234, %eax|movl %ebx, %eax|addl $0x1234, %eax|movl 0x20(%rsi), %eax|movb %al, 0x10(%rdi)|" \
            "btsl $1, %edx|movl $table, %esi|jmp back|jmp back|cmpb %bl, %al|incl %edi|movb $1, %bh|" \
            "movl 0x1000(%rdi,%rsi), %eax|.word back, 0|orb 0x40(%rdi), %al|xorb %ch, %al|jc back|" \
            "call *%rdx|addl $5, %ecx # offset|movl $0x1234, %eax", form, "|")
  print "table = 0x7F00"; print "back:"
  for (i = 0; i < 12000; ++i) {
    if (i % 20 == 19) print "back" i ":"
    line = form[i % n + 1]
    if (i >= 20) sub(/back/, "back" (i - i % 20 - 1), line)
    print "  " line
  }
}' >"$work/mixed.s"
"$as" -o "$work/mixed.o" "$work/mixed.s" || { echo "as_compare: as refused the source"; exit 1; }
"$zendrik" "$work/mixed.asm" "$work/mixed.bin" >/dev/null 2>&1 || { echo "as_compare: zendrik refused the source"; exit 1; }
measure() {  # prints wall seconds per run, over $batch runs
  start=$(date +%s%N)
  k=0
  while [ $k -lt "$batch" ]; do "$@" >/dev/null 2>&1; k=$((k + 1)); done
  end=$(date +%s%N)
  echo "$start $end $batch" | awk '{ print ($2 - $1) / 1e9 / $3 }'
}
: >"$work/pairs"
i=0
while [ $i -lt "$runs" ]; do
  a=$(cd "$work" && measure "$zendrik" mixed.asm mixed.bin)
  b=$(measure "$as" -o "$work/mixed.o" "$work/mixed.s")
  echo "$a $b" >>"$work/pairs"
  i=$((i + 1))
done
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
za=$(awk '{ print $1 }' "$work/pairs" | median)
aa=$(awk '{ print $2 }' "$work/pairs" | median)
ratio=$(awk '{ print $1 / $2 }' "$work/pairs" | median)
printf 'zendrik %.1f ms, as %.1f ms on 12000 statements, ratio %.2fx (median of %d pairs of %d runs)\n' \
  "$(echo "$za" | awk '{ print $1 * 1000 }')" "$(echo "$aa" | awk '{ print $1 * 1000 }')" "$ratio" "$runs" "$batch"
