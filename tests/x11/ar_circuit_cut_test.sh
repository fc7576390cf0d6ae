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
help_line_shown() {
    [ "$(x11_help_pixels shot.png)" -gt 50 ] && return 0
    echo "no help line; stderr: $(cat err.txt)"
    return 1
}
x11_until 240 help_line_shown
grep -qx "circuit needs more than 700 points: cut at entry 699" err.txt ||
    x11_fail "no line on the cut circuit; stderr: $(cat err.txt)"
[ "$(x11_count_color shot.png 1660 0 240 1000 FFFFFF)" -gt 100 ] || x11_fail "the polygon's left end is not shown"

# The key loop waits for a key; a key outside the mode letters ends it.
x11_until_waiting $P 120 || x11_fail "the key loop does not wait for a key; stderr: $(cat err.txt)"
x11_alive
x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
echo "DemoTavrin-AR circuit cut window test passed"
