#!/bin/bash
# CPU use of a window-variant program under its own Xvfb, over 10 s each:
# idle in getch (goal under 1 % of a core) and drawing a 2-pixel step every
# 17 ms as the drawing animation does (goal at most 0.3 %); beside them what
# a process that only waits 17 ms at a time costs on this machine, the floor
# under the animation's figure. Prints figures; asserts nothing.
#   bench/window_cpu.sh BUILD_DIR [SECONDS]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/x11/lib.sh"
BUILD=${1:?usage: window_cpu.sh BUILD_DIR [SECONDS]}
SECS=${2:-10}
PROBE=$(realpath "$BUILD/tests/x11/kit_window_probe" 2>/dev/null)
[ -x "$PROBE" ] || x11_fail "no $BUILD/tests/x11/kit_window_probe: build the target kit_window_probe first"
HZ=$(getconf CLK_TCK)

x11_workdir
x11_start_xvfb 1920x1080

# Prints the program's and the X server's share of one core in per cent.
measure() {  # mode
    "$PROBE" "$1" >/dev/null 2>"$X11_WORK/err" &
    local p=$!
    x11_track $p
    if [ "$1" != ticks ]; then
        x11_find_window 10 $p >/dev/null || x11_fail "no window for $1: $(cat "$X11_WORK/err")"
    fi
    sleep 1  # past start-up and the first full picture
    local a0 x0 t0 a1 x1 t1
    a0=$(x11_cpu_ticks $p) x0=$(x11_cpu_ticks "$X11_XVFB_PID") t0=$(date +%s%N)
    sleep "$SECS"
    a1=$(x11_cpu_ticks $p) x1=$(x11_cpu_ticks "$X11_XVFB_PID") t1=$(date +%s%N)
    kill $p 2>/dev/null
    x11_wait_exit $p 5 >/dev/null
    awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v ns=$((t1 - t0)) -v hz="$HZ" -v mode="$1" -v target="$2" 'BEGIN {
        s = ns / 1e9
        printf "window %-8s %5.2f %% of a core (%s), X server %5.2f %%, over %.1f s\n",
               mode, 100 * a / hz / s, target, 100 * x / hz / s, s
    }'
}

measure idle "goal under 1 %"
measure animate "goal <= 0.3 %"
measure ticks "no window: 17 ms waits alone"
