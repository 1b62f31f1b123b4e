#!/bin/sh
# Start-up row: `karvelo` from exec to its first painted window on the demo workspace, offscreen,
# against the bare Qt window with the same menus and tabs (bare_window), in turns A B A B ...;
# wall time and peak resident memory of each run from /usr/bin/time, medians and the median of
# the pairwise ratios printed; then the font faces each loads. Where perf can count, the
# user-space instructions of both follow: the same figure on a loaded machine as on an idle one.
# usage: bench/compare/startup_compare.sh [BUILD_DIR] [RUNS]
build=${1:-build}
runs=${2:-11}
case "$build" in /*) ;; *) build="$(pwd)/$build" ;; esac
root=$(cd "$(dirname "$0")/../.." && pwd)
karvelo="$build/bin/karvelo"
bare="$build/bin/bare_window"
if [ ! -x /usr/bin/time ]; then echo "startup_compare: skipped, /usr/bin/time is not installed (apt-get install time)"; exit 0; fi
if [ ! -x "$karvelo" ] || [ ! -x "$bare" ]; then echo "startup_compare: skipped, karvelo or bare_window not built (Qt missing?)"; exit 0; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/examples/demo/." "$work/"
[ -f "$build/demo/demo.bin" ] && cp "$build/demo/demo.bin" "$work/demo.bin"
cd "$work"
export QT_QPA_PLATFORM=offscreen
# A run that never quits (a box waiting for an answer: the demo's COM1 busy elsewhere, say) is
# ended after a minute instead of holding the benchmark.
measure() {  # prints "seconds kilobytes"
  start=$(date +%s%N)
  timeout 60 /usr/bin/time -f '%M' -o "$work/time.out" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "$(( (end - start) / 1000 )) $(cat "$work/time.out")" | awk '{ print $1 / 1e6, $2 }'
}
measure "$bare" >/dev/null; KARVELO_STARTUP_REPORT=quit measure "$karvelo" >/dev/null  # warm the caches
: >"$work/pairs"
i=0
while [ $i -lt "$runs" ]; do
  a=$(KARVELO_STARTUP_REPORT=quit measure "$karvelo")
  b=$(measure "$bare")
  echo "$a $b" >>"$work/pairs"
  i=$((i + 1))
done
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ka=$(awk '{ print $1 }' "$work/pairs" | median)
ba=$(awk '{ print $3 }' "$work/pairs" | median)
ratio=$(awk '{ print $1 / $3 }' "$work/pairs" | median)
km=$(awk '{ print $2 }' "$work/pairs" | median)
bm=$(awk '{ print $4 }' "$work/pairs" | median)
extra=$(awk '{ print ($2 - $4) / 1024 }' "$work/pairs" | median)
printf 'start-up to first paint: karvelo %.3f s, bare window %.3f s, ratio %.2fx (median of %d pairs)\n' "$ka" "$ba" "$ratio" "$runs"
printf 'peak resident memory:    karvelo %.1f MB, bare window %.1f MB, karvelo = bare + %.1f MB\n' "$(echo "$km" | awk '{ print $1 / 1024 }')" "$(echo "$bm" | awk '{ print $1 / 1024 }')" "$extra"
# Instructions in user space, exec to exit (the count barely moves between runs).
instructions() {
  timeout 60 perf stat -x, -e instructions:u -o "$work/perf.out" "$@" >/dev/null 2>&1 &&
    awk -F, '$3 ~ /^instructions/ { print $1 }' "$work/perf.out"
}
# The font faces each program matches and loads on its way (Qt's font-match log: one request
# per face it has not loaded yet).
faces() {
  QT_LOGGING_RULES="qt.text.font.match.debug=true" timeout 60 "$@" 2>&1 >/dev/null | grep -c "QFontDatabasePrivate::match"
}
kf=$(KARVELO_STARTUP_REPORT=quit faces "$karvelo")
bf=$(faces "$bare")
if [ "${bf:-0}" -gt 0 ]; then
  printf 'font faces loaded:       karvelo %d, bare window %d\n' "$kf" "$bf"
else
  echo "font faces loaded:       skipped, this Qt does not log its font matches"
fi
if command -v perf >/dev/null 2>&1 && [ -n "$(instructions "$bare")" ]; then
  : >"$work/counts"
  for _ in 1 2 3; do
    echo "$(KARVELO_STARTUP_REPORT=quit instructions "$karvelo") $(instructions "$bare")" >>"$work/counts"
  done
  ki=$(awk '{ print $1 }' "$work/counts" | median)
  bi=$(awk '{ print $2 }' "$work/counts" | median)
  printf 'instructions (user):     karvelo %.1f M, bare window %.1f M, ratio %.2fx (median of 3)\n' "$(echo "$ki" | awk '{ print $1 / 1e6 }')" "$(echo "$bi" | awk '{ print $1 / 1e6 }')" "$(echo "$ki $bi" | awk '{ print $1 / $2 }')"
else
  echo "instructions (user):     skipped, perf cannot count here (apt-get install linux-perf)"
fi
