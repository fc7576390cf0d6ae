#!/bin/bash
# Records the golden images anew: the renderer's picture of every case of
# tests/golden/cases.sh (every display mode of the bundled examples and of
# the rejected-edge fixture of both programs, the empty-input road of each),
# as tests/golden/NAME.png. Run it after a change that is meant to change
# the drawing, look at the pictures, and commit them with the change.
#   tools/record_golden.sh [DEMO_RENDER]   (default: build-tests/tools/demo_render)
set -euo pipefail
GOLDEN_ROOT=$(cd "$(dirname "$0")/.." && pwd)
RENDER=${1:-$GOLDEN_ROOT/build-tests/tools/demo_render}
[ -x "$RENDER" ] || { echo "record_golden.sh: no renderer at $RENDER (build it first)" >&2; exit 1; }
. "$GOLDEN_ROOT/tests/golden/cases.sh"
while read -r name prog dir key; do
  golden_render "$RENDER" "$prog" "$dir" "$key" "$GOLDEN_ROOT/tests/golden/$name.png" >/dev/null
  echo "recorded tests/golden/$name.png"
done < <(golden_cases)
