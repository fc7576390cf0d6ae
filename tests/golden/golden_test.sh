#!/bin/bash
# Compares the renderer's picture of a case of tests/golden/cases.sh (of
# every case when no NAME is given) with its golden image in tests/golden/.
# On a difference it writes the actual picture and a difference picture
# (changed pixels in red) into OUTDIR and says where; tools/record_golden.sh
# records the images anew. CTest runs it once per picture (golden_NAME).
#   golden_test.sh DEMO_RENDER OUTDIR [NAME]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
GOLDEN_ROOT=$(cd "$HERE/../.." && pwd)
RENDER=$(realpath "$1")
OUT=$2
ONLY=${3:-}
. "$HERE/cases.sh"
COMPARE=/usr/bin/compare  # ImageMagick's

mkdir -p "$OUT"
failed=0
checked=0
total=0
while read -r name prog dir key; do
  [ -z "$ONLY" ] || [ "$name" = "$ONLY" ] || continue
  total=$((total + 1))
  golden="$HERE/$name.png"
  actual="$OUT/$name.png"
  diff="$OUT/$name-diff.png"
  rm -f "$actual" "$diff"
  if [ ! -f "$golden" ]; then
    echo "FAIL: $name: no golden image $golden (record it with tools/record_golden.sh)"
    failed=$((failed + 1))
    continue
  fi
  if ! golden_render "$RENDER" "$prog" "$dir" "$key" "$actual" >/dev/null 2>"$OUT/$name.err"; then
    echo "FAIL: $name: demo_render failed: $(cat "$OUT/$name.err")"
    failed=$((failed + 1))
    continue
  fi
  # AE: the number of pixels that differ at all.
  pixels=$("$COMPARE" -metric AE "$golden" "$actual" "$diff" 2>&1 >/dev/null)
  status=$?
  checked=$((checked + 1))
  if [ $status -ne 0 ]; then
    echo "FAIL: $name: $pixels pixels differ from $golden"
    echo "      actual picture:     $actual"
    echo "      difference picture: $diff"
    failed=$((failed + 1))
  else
    rm -f "$actual" "$diff" "$OUT/$name.err"
  fi
done < <(golden_cases)
if [ $total -eq 0 ]; then
  echo "FAIL: no case named '$ONLY' in $HERE/cases.sh"
  exit 1
fi
if [ $failed -gt 0 ]; then
  echo "$failed of $total pictures differ or are missing"
  exit 1
fi
if [ -n "$ONLY" ]; then
  echo "$ONLY matches its golden image"
else
  echo "all $checked pictures match their golden images"
fi
