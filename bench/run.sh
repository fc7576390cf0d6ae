#!/bin/bash
# All benchmarks, from an existing build directory (builds nothing):
# the headless kit figures, the headless road, then the window variant's CPU
# use under Xvfb.
#   bench/run.sh BUILD_DIR
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:?usage: bench/run.sh BUILD_DIR}
status=0
if [ -x "$BUILD/bench/kit_bench" ]; then
    "$BUILD/bench/kit_bench" || status=1
else
    echo "no $BUILD/bench/kit_bench: build the target kit_bench first" >&2
    status=1
fi
if [ -x "$BUILD/bench/road_bench" ]; then
    "$BUILD/bench/road_bench" || status=1
else
    echo "no $BUILD/bench/road_bench: build the target road_bench first" >&2
    status=1
fi
bash "$HERE/window_cpu.sh" "$BUILD" || status=1
exit $status
