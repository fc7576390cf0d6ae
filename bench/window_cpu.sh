#!/bin/bash
# CPU use of a window-variant program under its own Xvfb, over 10 s each:
# idle in getch (goal under 1 % of a core) and drawing a 2-pixel step every
# 17 ms as the drawing animation does; beside them, measured the same way in
# the same run, the floor of any animation that shows every step (a
# minimal program, bench/shm_floor, that puts one small shared-memory image
# every 17 ms) and what a process that only waits 17 ms at a time costs.
# The animation's figure is printed as a ratio to the floor (goal: at most
# 1). Prints figures; asserts nothing.
#   bench/window_cpu.sh BUILD_DIR [SECONDS]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:?usage: window_cpu.sh BUILD_DIR [SECONDS]}
SECS=${2:-10}
. "$HERE/lib.sh"
bench_built PROBE tests/x11/kit_window_probe kit_window_probe
bench_built FLOOR bench/shm_floor shm_floor

x11_workdir
x11_start_xvfb 1920x1080

# Run time of a process (all its threads) or of one thread, in ns, from the
# scheduler's own account (exact, unlike the clock ticks of /proc/PID/stat).
run_ns() {  # /proc/PID or /proc/PID/task/TID
    local n=0 t
    if [ -d "$1/task" ]; then
        for t in "$1"/task/*; do n=$((n + $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0))); done
    else
        n=$(cut -d' ' -f1 "$1/schedstat")
    fi
    echo $n
}

# Prints the program's and the X server's share of one core in per cent,
# and how often the kit's window thread woke; leaves the program's share in
# share_MODE.txt.
measure() {  # mode target
    local what=$1 cmd=("$PROBE" "$1")
    [ "$1" = floor ] && cmd=("$FLOOR")
    "${cmd[@]}" >/dev/null 2>"$X11_WORK/err" &
    local p=$!
    x11_track $p
    case $1 in
    ticks) ;;
    floor) sleep 1 ;;  # its window has no caption to look for
    *) x11_find_window 30 $p >/dev/null || x11_fail "no window for $1: $(cat "$X11_WORK/err")" ;;
    esac
    sleep 1  # past start-up and the first full picture
    kill -0 $p 2>/dev/null || x11_fail "$1 ended: $(cat "$X11_WORK/err")"
    local a0 x0 w0 t0 a1 x1 w1 t1
    a0=$(run_ns /proc/$p) x0=$(run_ns /proc/$X11_XVFB_PID) w0=$(x11_thread_wakes $p kit-window) t0=$(date +%s%N)
    sleep "$SECS"
    a1=$(run_ns /proc/$p) x1=$(run_ns /proc/$X11_XVFB_PID) w1=$(x11_thread_wakes $p kit-window) t1=$(date +%s%N)
    kill $p 2>/dev/null
    x11_wait_exit $p 5 >/dev/null
    awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v w=$((w1 - w0)) -v ns=$((t1 - t0)) -v mode="$what" -v target="$2" \
        -v share="$X11_WORK/share_$what.txt" 'BEGIN {
        printf "window %-8s %5.2f %% of a core (%s), X server %5.2f %%, window thread woke %.1f times a second, over %.1f s\n",
               mode, 100 * a / ns, target, 100 * x / ns, w * 1e9 / ns, ns / 1e9
        printf "%.6f %.6f\n", a / ns, x / ns > share
    }'
}

measure idle "goal under 1 %"
measure animate "a step every 17 ms"
measure floor "one small shared-memory image every 17 ms, the floor"
measure ticks "no window: 17 ms waits alone"
read -r anim anim_x <"$X11_WORK/share_animate.txt"
read -r floor floor_x <"$X11_WORK/share_floor.txt"
awk -v a="$anim" -v f="$floor" -v ax="$anim_x" -v fx="$floor_x" 'BEGIN {
    if (f <= 0) { print "animation against the floor: no figure (the floor took no measurable CPU)"; exit }
    printf "animation against the floor: %.2f x the floor'"'"'s CPU (goal <= 1)", a / f
    if (fx > 0) printf "; X server %.2f x", ax / fx
    printf "\n"
}'
