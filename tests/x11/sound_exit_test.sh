#!/bin/bash
# Ending a program that plays a sound does not wait for SDL's audio thread:
# the ending key (getch returns, the sound is stopped, main returns) and the
# close box during a delay both end the process. SDL's disk audio driver is
# told to let its thread sleep ten minutes between device buffers, so a
# close of the device that waited for that thread would not end the process
# within the test's patience (a minute), however busy the machine.
#   sound_exit_test.sh PROBE CLOSE_HELPER
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
export X11_CLOSE_HELPER=$(realpath "$2")
command -v sox >/dev/null || x11_fail "sox is not installed"

x11_session 1920x1080
sox -n -r 8000 -b 16 -c 1 -e signed long.wav synth 20 square 330 vol 0.5 || x11_fail "sox failed"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=600000

# ends PID WHAT: the process ends, with exit code 0.
ends() {
    local t0=$SECONDS rc
    x11_wait_exit "$1" 60
    rc=$?
    [ $rc -ne 124 ] || x11_fail "$2: the process did not end (it waits for the audio thread?)"
    [ $rc -eq 0 ] || x11_fail "$2: exit code $rc; stderr: $(grep -v '^CRITICAL: ' err.txt)"
    echo "$2: ended (within $((SECONDS - t0 + 1)) s)"
}

# The key that ends the program.
"$PROBE" playkey '.\long.wav' >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
x11_wait_output out.txt 1 60 || x11_fail "the sound did not start"
x11_focus "$W" || x11_fail "no focus"
sleep 0.3
timeout 30 xdotool key x || x11_fail "xdotool could not type"
ends $P "ending key"

# The close box during a delay (one that lasts until the probe is told).
"$PROBE" playdelay '.\long.wav' 0 >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window for the delay case; stderr: $(cat err.txt)"
x11_wait_output out.txt 1 60 || x11_fail "the delay did not start"
x11_close "$W" || x11_fail "close helper failed"
ends $P "close box"
[ "$(cat out.txt)" = delaying ] || x11_fail "the delay was not cut short: $(cat out.txt)"

echo "sound exit test passed"
