#!/bin/bash
# All benchmarks, from an existing build directory (builds nothing; a
# Release build without sanitizers gives the figures that count):
# the headless kit figures, the headless road, then under Xvfb the window
# variant's drawing cost and on-screen latency, its CPU use, how soon it ends
# with a sound playing, the programs' pacing (about a minute: every run
# of the bundled examples goes side by side) and what a tune costs a run
# (memory and pacing with no tune, the program's own and a 31 MB ADPCM one).
#   bench/run.sh BUILD_DIR [PACING_RUNS]
# Targets: kit_bench road_bench window_bench kit_window_probe shm_floor x11_close_window
# keyloop_time DemoTavrin-AR delays_DemoTavrin-AR (and DemoTavrin-CR
# delays_DemoTavrin-CR when the clockwise program is built).
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=$(realpath "${1:?usage: bench/run.sh BUILD_DIR [PACING_RUNS]}")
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
bash "$HERE/window_draw.sh" "$BUILD" || status=1
bash "$HERE/window_cpu.sh" "$BUILD" || status=1
bash "$HERE/window_exit.sh" "$BUILD" || status=1
bash "$HERE/pacing.sh" "$BUILD" "${2:-6}" || status=1
bash "$HERE/tune_cost.sh" "$BUILD" || status=1
exit $status
