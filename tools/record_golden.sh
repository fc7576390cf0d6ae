#!/bin/bash
# Records the golden images anew: the renderer's picture of every bundled
# example of both programs in every display mode (tests/golden/cases.sh), as
# tests/golden/NAME-MODE.png. Run it after a change that is meant to change
# the drawing, look at the pictures, and commit them with the change.
#   tools/record_golden.sh [DEMO_RENDER]   (default: build-tests/tools/demo_render)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
RENDER=${1:-$ROOT/build-tests/tools/demo_render}
[ -x "$RENDER" ] || { echo "record_golden.sh: no renderer at $RENDER (build it first)" >&2; exit 1; }
. "$ROOT/tests/golden/cases.sh"
for example in "${GOLDEN_EXAMPLES[@]}"; do
  read -r prog dir name <<<"$example"
  for mode in "${GOLDEN_MODES[@]}"; do
    label=${mode%%:*}
    key=${mode##*:}
    "$RENDER" -p "$prog" -k "$key" -s "$ROOT/examples/$dir" "$ROOT/tests/golden/$name-$label.png" >/dev/null
    echo "recorded tests/golden/$name-$label.png"
  done
done
