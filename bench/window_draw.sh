#!/bin/bash
# The window variant's drawing cost and on-screen latency (window_bench)
# under its own Xvfb. Prints figures; asserts nothing.
#   bench/window_draw.sh BUILD_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/x11/lib.sh"
BUILD=${1:?usage: window_draw.sh BUILD_DIR}
BENCH=$(realpath "$BUILD/bench/window_bench" 2>/dev/null)
[ -x "$BENCH" ] || x11_fail "no $BUILD/bench/window_bench: build the target window_bench first"
x11_session 1920x1080
"$BENCH"
