#!/bin/bash
# Ending a program that plays a sound does not wait for SDL's audio thread:
# the ending key (getch returns, the sound is stopped, main returns) and the
# close box during a delay both end the process at once. SDL's disk audio
# driver is told to let its thread sleep 4 s between device buffers, so a
# close of the device that waits for that thread shows as an exit seconds
# late.
#   sound_exit_test.sh PROBE CLOSE_HELPER
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
export X11_CLOSE_HELPER=$(realpath "$2")
command -v sox >/dev/null || x11_fail "sox is not installed"

x11_session 1920x1080
sox -n -r 8000 -b 16 -c 1 -e signed long.wav synth 20 square 330 vol 0.5 || x11_fail "sox failed"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=4000

# The bound leaves room for a loaded machine and a sanitizer build; the
# wait it guards against is over three seconds.
kBoundMs=1500

# ends_within PID T0_NS WHAT: the process ends within kBoundMs of T0 with exit code 0.
ends_within() {
    x11_wait_exit "$1" 5
    local rc=$? ms=$((($(date +%s%N) - $2) / 1000000))
    [ $rc -eq 0 ] || x11_fail "$3: exit code $rc; stderr: $(grep -v '^CRITICAL: ' err.txt)"
    [ $ms -le $kBoundMs ] || x11_fail "$3: the process ended $ms ms later (bound $kBoundMs ms)"
    echo "$3: ended within $ms ms"
}

# The key that ends the program.
"$PROBE" playkey '.\long.wav' >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 10 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
x11_wait_output out.txt 1 5 || x11_fail "the sound did not start"
x11_focus "$W" || x11_fail "no focus"
sleep 0.3
# Timed from the moment the key has been sent (xdotool's own start-up is not the program's).
timeout 5 xdotool key x || x11_fail "xdotool could not type"
t0=$(date +%s%N)
ends_within $P "$t0" "ending key"

# The close box during a delay.
"$PROBE" playdelay '.\long.wav' 8000 >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 10 $P) || x11_fail "no window for the delay case; stderr: $(cat err.txt)"
x11_wait_output out.txt 1 5 || x11_fail "the delay did not start"
sleep 0.3
x11_close "$W" || x11_fail "close helper failed"
t0=$(date +%s%N)
ends_within $P "$t0" "close box"
[ "$(cat out.txt)" = delaying ] || x11_fail "the delay was not cut short: $(cat out.txt)"

echo "sound exit test passed"
