#!/bin/sh
# A session on the demo workspace through karvelo-batch: open the demo ROM, print a map,
# multiply a selection, undo, save as a new file; the new file re-opens to the same grids.
# Usage: demo_session_test.sh KARVELO-BATCH DEMO.BIN AUTOEXEC.TXT
set -eu
batch=$1
rom=$2
scripts=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/karvelo-demo-session-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$scripts" "$work/autoexec.txt"
cp "$rom" "$work/demo.bin"
cd "$work"

fail() { echo "demo session: $*" >&2; exit 1; }
rows() { sed -n "$2,$3p" "$1"; }  # lines $2..$3 of file $1

"$batch" --choose "$work/demo.bin" --menu Open --print-table 0 \
  --select 0 2 3 5 6 --tool multiply 10 --print-table 0 \
  --key ctrl+z --print-table 0 \
  --choose "$work/saved.bin" --menu "Save As" \
  --print-table 0 --print-table 1 --print-table 2 --print-table 3 --menu Exit >first.txt
# 16 rows per printed map and nothing else: no message box appeared.
[ "$(wc -l <first.txt)" -eq 112 ] || { cat first.txt >&2; fail "unexpected output"; }
rows first.txt 1 16 >opened.txt
rows first.txt 17 32 >multiplied.txt
rows first.txt 33 48 >undone.txt
rows first.txt 49 112 >saved-grids.txt
! cmp -s opened.txt multiplied.txt || fail "multiply changed nothing"
cmp -s opened.txt undone.txt || fail "undo did not restore the map"
[ "$(wc -c <saved.bin)" -eq 32768 ] || fail "saved file is not 32768 bytes"
cmp -s demo.bin saved.bin || fail "the undone session did not save the image it opened"

"$batch" --choose "$work/saved.bin" --menu Open \
  --print-table 0 --print-table 1 --print-table 2 --print-table 3 --answer no --menu Exit >second.txt
# Nothing was saved in this run, so Exit asks once.
[ "$(grep -c '^Wait!' second.txt)" -eq 1 ] || fail "Exit did not ask exactly once"
grep -v '^Wait!' second.txt >reopened.txt
cmp -s saved-grids.txt reopened.txt || fail "the saved file re-opens to other grids"
echo "demo session: ok"
