#!/bin/bash
# How soon a window program that plays a sound ends after the ending key
# (getch returns, the sound is stopped, main returns) and after the close
# box during a delay, under its own Xvfb with SDL's dummy audio driver
# (whose thread waits a device buffer's time like a real device's). Timed
# from the moment the key or the close message has been sent to the end of
# the process; goal: within 50 ms. Prints figures; asserts nothing.
#   bench/window_exit.sh BUILD_DIR [RUNS]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:?usage: window_exit.sh BUILD_DIR [RUNS]}
. "$HERE/lib.sh"
bench_built PROBE tests/x11/kit_window_probe kit_window_probe
bench_built X11_CLOSE_HELPER tests/x11/x11_close_window x11_close_window
export X11_CLOSE_HELPER
RUNS=${2:-5}
command -v sox >/dev/null || x11_fail "sox is not installed"

x11_session 1920x1080
sox -n -r 22050 -b 16 -c 1 -e signed tune.wav synth 30 square 330 vol 0.3 || x11_fail "sox failed"
export SDL_AUDIODRIVER=dummy

# Prints the milliseconds from now until process PID has ended.
ms_to_exit() {  # PID T0_NS
    wait "$1" 2>/dev/null
    echo $((($(date +%s%N) - $2) / 1000000))
}

summary() {  # WHAT MS...
    local what=$1
    shift
    printf '%s\n' "$@" | sort -n | awk -v what="$what" '{ t[++n] = $1 } END {
        printf "window exit after %s, sound playing: median %d ms, worst %d ms of %d (goal <= 50 ms)\n",
               what, t[int((n + 1) / 2)], t[n], n }'
}

key=() close=()
for r in $(seq "$RUNS"); do
    "$PROBE" playkey tune.wav >out.txt 2>/dev/null &
    P=$!
    x11_track $P
    W=$(x11_find_window 10 $P) || x11_fail "no window"
    x11_wait_output out.txt 1 5 || x11_fail "the sound did not start"
    x11_focus "$W"
    sleep 0.5
    timeout 5 xdotool key x
    key+=("$(ms_to_exit $P "$(date +%s%N)")")

    "$PROBE" playdelay tune.wav 20000 >out.txt 2>/dev/null &
    P=$!
    x11_track $P
    W=$(x11_find_window 10 $P) || x11_fail "no window"
    x11_wait_output out.txt 1 5 || x11_fail "the delay did not start"
    sleep 0.5
    x11_close "$W"
    close+=("$(ms_to_exit $P "$(date +%s%N)")")
done
summary "the ending key" "${key[@]}"
summary "the close box during a delay" "${close[@]}"
