#!/bin/bash
# The window variant's drawing cost and on-screen latency (window_bench)
# under its own Xvfb. Prints figures; asserts nothing.
#   bench/window_draw.sh BUILD_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:?usage: window_draw.sh BUILD_DIR}
. "$HERE/lib.sh"
bench_built BENCH bench/window_bench window_bench
x11_session 1920x1080
"$BENCH"
