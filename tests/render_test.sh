#!/bin/bash
# The renderer's program switch: --help names -p, an unknown program is a bad
# argument, and -p cr -t writes the tables through the clockwise program's own
# dump writer (its DataPellorin.txt, written in a directory of its own and
# copied to FILE), here for the square with its worked tables, and leaves
# WORKDIR as it was; -c checks WORKDIR's polygon file instead of running.
#   render_test.sh DEMO_RENDER
set -u
RENDER=$(realpath "$1")
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$RENDER" --help >"$WORK/help.txt" || fail "--help: exit code $?"
grep -q -- '-p ar|cr' "$WORK/help.txt" || fail "--help does not name -p ar|cr"
grep -q 'DemoTavrin-CR' "$WORK/help.txt" || fail "--help does not name DemoTavrin-CR"

"$RENDER" -p xy "$WORK" "$WORK/x.png" 2>"$WORK/err.txt"
[ $? -eq 2 ] || fail "an unknown program is not a bad argument"
grep -q 'unknown program xy' "$WORK/err.txt" || fail "no message for an unknown program: $(cat "$WORK/err.txt")"

mkdir "$WORK/square"
cp "$ROOT/examples/square/DataPellorin-CR.txt" "$WORK/square/"
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
listing "$WORK/square" >"$WORK/before.txt"
mkdir "$WORK/tmp"
TMPDIR="$WORK/tmp" "$RENDER" -p cr -k c -t "$WORK/tables.txt" "$WORK/square" "$WORK/square.png" >/dev/null ||
  fail "-p cr -t: exit code $?"
[ -s "$WORK/square.png" ] || fail "no picture"
[ -z "$(ls -A "$WORK/tmp")" ] || fail "-p cr -t left $(ls -A "$WORK/tmp") in its temporary directory"
listing "$WORK/square" >"$WORK/after.txt"
cmp -s "$WORK/before.txt" "$WORK/after.txt" ||
  fail "-p cr -t changed WORKDIR: $(diff "$WORK/before.txt" "$WORK/after.txt")"
# A dump that WORKDIR holds already stays as it is.
echo "an older dump" >"$WORK/square/DataPellorin.txt"
"$RENDER" -p cr -k c -t "$WORK/tables-again.txt" "$WORK/square" "$WORK/square.png" >/dev/null ||
  fail "-p cr -t with a DataPellorin.txt in WORKDIR: exit code $?"
[ "$(cat "$WORK/square/DataPellorin.txt")" = "an older dump" ] || fail "-p cr -t replaced WORKDIR's DataPellorin.txt"
cmp -s "$WORK/tables.txt" "$WORK/tables-again.txt" || fail "the second run wrote other tables"
rm "$WORK/square/DataPellorin.txt"
# The polygon as read, the clockwise polygon, the outer offset polygon held
# reversed, the circuit and its tags.
printf '%s\n' \
  "4" "120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 , " "" \
  "4" "240 , 240 , 120 , 240 , 120 , 120 , 240 , 120 , 240 , 240 , " "" \
  "4" "252 , 252 , 252 , 108 , 108 , 108 , 108 , 252 , 252 , 252 , " "" \
  "4" "240 , 240 , 240 , 120 , 120 , 120 , 120 , 240 , 240 , 240 , " "" \
  "4" >"$WORK/expected.txt"
printf 'b , b , b , b , b , ' >>"$WORK/expected.txt"
cmp -s "$WORK/tables.txt" "$WORK/expected.txt" ||
  fail "tables differ: $(diff "$WORK/expected.txt" "$WORK/tables.txt")"

# The anticlockwise program's tables need no file of its own.
cp "$ROOT/examples/square/DataPellorin-AR.txt" "$WORK/square/"
rm -f "$WORK/square/DataPellorin.txt"
"$RENDER" -k c -t "$WORK/tables-ar.txt" "$WORK/square" "$WORK/square-ar.png" >/dev/null || fail "-t: exit code $?"
[ ! -e "$WORK/square/DataPellorin.txt" ] || fail "the anticlockwise run wrote the clockwise dump"
head -1 "$WORK/tables-ar.txt" | grep -qx 4 || fail "anticlockwise tables: $(head -3 "$WORK/tables-ar.txt")"
# -c checks WORKDIR's polygon file as the program will meet it, and writes
# nothing: a crossing is named with its check, a good file says nothing.
mkdir "$WORK/check"
printf '6\n120 , 120 , 360 , 120 , 360 , 360 , 240 , 360 , 240 , 48 , 120 , 48 , 120 , 120\n' \
  >"$WORK/check/DataPellorin-CR.txt"
listing "$WORK/check" >"$WORK/before.txt"
"$RENDER" -p cr -c "$WORK/check" >"$WORK/check.txt"
[ $? -eq 1 ] || fail "-c on a file with a crossing: exit code is not 1"
grep -qF "$WORK/check/DataPellorin-CR.txt: the edge from point 3 (240, 360) to point 4 (240, 48) is rejected: it crosses the edge from point 0 (120, 120) to point 1 (360, 120) (EdgeIntersection)" \
  "$WORK/check.txt" || fail "-c does not name the crossing: $(cat "$WORK/check.txt")"
listing "$WORK/check" >"$WORK/after.txt"
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "-c changed WORKDIR"
"$RENDER" -c "$ROOT/examples/square" >"$WORK/check-square.txt" || fail "-c on the square: exit code $?"
[ ! -s "$WORK/check-square.txt" ] || fail "-c spoke of the square: $(cat "$WORK/check-square.txt")"
"$RENDER" -c "$WORK/check" "$WORK/x.png" 2>/dev/null
[ $? -eq 2 ] || fail "-c with an OUTPUT is not a bad argument"
echo "renderer test passed"
