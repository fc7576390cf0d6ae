#!/bin/bash
# DemoTavrin-AR in a real window on a polygon whose circuit needs more than
# the tables' 700 entries: the circuit is cut at the last entry with one line
# on stderr, and the run goes on to the result, the help line and the key
# loop, which waits for a key; a key outside the mode letters ends it with
# exit code 0. Most of the polygon lies right of the window. The sound file
# is absent.
#   ar_circuit_cut_test.sh DEMOTAVRIN_AR
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
FIXTURE=$(realpath "$(dirname "$0")/../fixtures/circuit-cut.txt")

x11_session 1920x1080
x11_start_program "$PROG" "$FIXTURE" DataPellorin-AR.txt

# The help line comes after the banner, the drawing of the visible part and the blink.
ready=0
start=$SECONDS
while [ $((SECONDS - start)) -lt 240 ]; do
    x11_alive
    x11_screenshot "$W" shot.png || x11_fail "no screenshot"
    if [ "$(x11_help_pixels shot.png)" -gt 50 ]; then ready=1; break; fi
    sleep 0.25
done
[ $ready = 1 ] || x11_fail "no help line after 240 s; stderr: $(cat err.txt)"
grep -qx "circuit needs more than 700 points: cut at entry 699" err.txt ||
    x11_fail "no line on the cut circuit; stderr: $(cat err.txt)"
[ "$(x11_count_color shot.png 1660 0 240 1000 FFFFFF)" -gt 100 ] || x11_fail "the polygon's left end is not shown"

# The key loop waits; a key outside the mode letters ends it.
sleep 1
x11_alive
x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 5
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
echo "DemoTavrin-AR circuit cut window test passed"
