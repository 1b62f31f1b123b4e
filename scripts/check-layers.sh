#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a folder above its own: the folders form
# layers (see the README's layout table) and each may use only the ones below it. Lines of
# scripts/layer-exceptions.txt ("file -> included header") are known back-edges that the
# layering work still has to remove; one that is gone from the sources fails too, so the list
# only ever shrinks.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "${1:-$here/../src}" && pwd)
exceptions=$(realpath "${2:-$here/layer-exceptions.txt}")
cd "$src"

# folder: the folders its files may include from (its own first).
declare -A allowed=(
  [platform]="platform"
  [platform/memory]="platform/memory platform"
  [platform/qt]="platform/qt platform"
  [script]="script"
  [rom]="rom platform"
  [editor]="editor rom script platform"
  [livedata]="livedata script platform"
  [bindings]="bindings editor livedata rom script platform"
  [shell]="shell bindings editor livedata rom script platform platform/memory"
  [shell/batch]="shell/batch shell bindings editor livedata rom script platform platform/memory"
  [shell/qt]="shell/qt shell bindings editor livedata rom script platform platform/qt platform/memory"
  [assembler]="assembler"
)

# The folder a path lies in: the longest folder of the table it starts with.
folder_of() {
  local path=$1 best=""
  for f in "${!allowed[@]}"; do
    if [[ $path == "$f"/* && ${#f} -gt ${#best} ]]; then best=$f; fi
  done
  printf '%s' "$best"
}

declare -A known=()
if [[ -f $exceptions ]]; then
  while IFS= read -r line; do
    [[ -z $line || $line == \#* ]] && continue
    known[$line]=1
  done < "$exceptions"
fi

status=0
declare -A seen=()
while IFS= read -r hit; do
  file=${hit%%:*}
  header=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<< "${hit#*:}")
  [[ -z $header ]] && continue
  from=$(folder_of "$file")
  to=$(folder_of "$header")
  [[ -z $from || -z $to ]] && continue
  ok=0
  for f in ${allowed[$from]}; do [[ $f == "$to" ]] && ok=1; done
  ((ok)) && continue
  edge="$file -> $header"
  if [[ -n ${known[$edge]:-} ]]; then
    seen[$edge]=1
  else
    echo "back-edge: $edge ($from may not use $to)"
    status=1
  fi
done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' \
           --include='*.y' --include='*.l' . | sed 's|^\./||')

for edge in "${!known[@]}"; do
  if [[ -z ${seen[$edge]:-} ]]; then
    echo "stale exception (remove it from layer-exceptions.txt): $edge"
    status=1
  fi
done
exit $status
