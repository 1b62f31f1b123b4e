#!/bin/sh
# The script engine's hook rows against Lua 5.4 running the same loops, in one run: three rounds,
# each timing the engine's benchmark and then the Lua loops; the ratio is taken round by round
# and the median printed. Skips with a message when Lua 5.4 is not installed.
# usage: bench/compare/lua_compare.sh [BUILD_DIR]
here=$(dirname "$0")
build=${1:-build}
lua=$(command -v lua5.4 || true)
if [ -z "$lua" ]; then echo "lua_compare: skipped, lua5.4 is not installed (apt-get install lua5.4)"; exit 0; fi
bench="$build/bin/bench_script_bench"
if [ ! -x "$bench" ]; then echo "lua_compare: $bench is missing; build first"; exit 1; fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for round in 1 2 3; do
  "$bench" --benchmark_filter='WhileHook' --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"?$/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name);
                                 print name, $4 }' >"$out/engine.$round"
  "$lua" "$here/hook_loops.lua" >"$out/lua.$round"
  join "$out/engine.$round" "$out/lua.$round" >"$out/pair.$round"
done
printf '%-26s %12s %12s %8s\n' row "engine ms" "lua ms" ratio
for row in WhileHookWithWritebyte WhileHookWithoutNative WhileHookWithScriptCall; do
  cat "$out"/pair.* | awk -v row="$row" '$1 == row { print $2, $3, $2 / $3 }' | sort -k3 -g |
    awk -v row="$row" '{ e[NR] = $1; l[NR] = $2; r[NR] = $3 }
      END { m = int((NR + 1) / 2); printf "%-26s %12.3f %12.3f %7.2fx\n", row, e[m], l[m], r[m] }'
done
