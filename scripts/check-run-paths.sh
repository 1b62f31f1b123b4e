#!/bin/bash
# Every program and library the build makes finds its libraries only in fixed places: each run
# path entry is absolute or starts at $ORIGIN. An empty or relative entry is searched from the
# current directory, which for Karvelo is the user's workspace.
# usage: scripts/check-run-paths.sh BUILD_DIR
build=${1:?usage: check-run-paths.sh BUILD_DIR}
status=0
checked=0
for file in "$build"/bin/* "$build"/lib/*.so*; do
  [ -f "$file" ] || continue
  head -c 4 "$file" | grep -q $'\x7fELF' || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
  [ -n "$paths" ] || continue
  IFS=':' read -r -a entries <<<"$paths:"
  for entry in "${entries[@]}"; do
    case "$entry" in
      /* | '$ORIGIN' | '$ORIGIN/'*) ;;
      *) echo "$file: run path [$paths] has the entry '$entry', searched from the current directory"; status=1 ;;
    esac
  done
done
if [ "$checked" -eq 0 ]; then echo "no programs under $build"; exit 1; fi
exit $status
