#!/bin/bash
# Compares the renderer's picture of every bundled example in every display
# mode with its golden image in tests/golden/. On a difference it writes the
# actual picture and a difference picture (changed pixels in red) into
# OUTDIR and says where; tools/record_golden.sh records the images anew.
#   golden_test.sh DEMO_RENDER OUTDIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
RENDER=$(realpath "$1")
OUT=$2
. "$HERE/cases.sh"
COMPARE=/usr/bin/compare  # ImageMagick's

mkdir -p "$OUT"
failed=0
checked=0
for example in "${GOLDEN_EXAMPLES[@]}"; do
  read -r prog dir name <<<"$example"
  for mode in "${GOLDEN_MODES[@]}"; do
    label=${mode%%:*}
    key=${mode##*:}
    golden="$HERE/$name-$label.png"
    actual="$OUT/$name-$label.png"
    diff="$OUT/$name-$label-diff.png"
    rm -f "$actual" "$diff"
    if [ ! -f "$golden" ]; then
      echo "FAIL: $name-$label: no golden image $golden (record it with tools/record_golden.sh)"
      failed=$((failed + 1))
      continue
    fi
    if ! "$RENDER" -p "$prog" -k "$key" -s "$ROOT/examples/$dir" "$actual" >/dev/null 2>"$OUT/$name-$label.err"; then
      echo "FAIL: $name-$label: demo_render failed: $(cat "$OUT/$name-$label.err")"
      failed=$((failed + 1))
      continue
    fi
    # AE: the number of pixels that differ at all.
    pixels=$("$COMPARE" -metric AE "$golden" "$actual" "$diff" 2>&1 >/dev/null)
    status=$?
    checked=$((checked + 1))
    if [ $status -ne 0 ]; then
      echo "FAIL: $name-$label: $pixels pixels differ from $golden"
      echo "      actual picture:     $actual"
      echo "      difference picture: $diff"
      failed=$((failed + 1))
    else
      rm -f "$actual" "$diff" "$OUT/$name-$label.err"
    fi
  done
done
if [ $failed -gt 0 ]; then
  echo "$failed of $((${#GOLDEN_EXAMPLES[@]} * ${#GOLDEN_MODES[@]})) pictures differ or are missing"
  exit 1
fi
echo "all $checked pictures match their golden images"
