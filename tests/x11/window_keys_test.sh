#!/bin/bash
# The window variant on a real X display: the picture appears with exact
# colours; typed keys reach getch in order (a letter, a shifted letter with
# no value for Shift itself, Enter, an arrow as 0 72); the close box ends
# the program with exit code 0, also during a delay; keys typed early wait
# for getch; SIGTERM is not mistaken for the close box.
#   window_keys_test.sh PROBE CLOSE_HELPER
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
export X11_CLOSE_HELPER=$(realpath "$2")

x11_session 1920x1080

"$PROBE" keys >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"

read -r gw gh <<<"$(x11_geometry "$W")"
[ "$gw $gh" = "1900 1000" ] || x11_fail "window is $gw x $gh, not 1900 x 1000"

x11_keys "$W" a shift+b Return Up || x11_fail "xdotool could not type"
x11_wait_output out.txt 5 60 || x11_fail "keys not seen by getch: $(tr '\n' ' ' <out.txt)"
# The last key's square is drawn after its value is printed.
x11_until_pixels 60 \
    "250 200 FFFF00 yellow fill inside the rectangle" \
    "100 100 FF80FF light magenta rectangle corner" \
    "400 250 FF80FF light magenta rectangle side" \
    "700 100 80FF80 light green line" \
    "700 400 80FF80 thick diagonal line" \
    "1400 600 800000 red fill" \
    "50 50 000000 black background" \
    "1850 950 000000 black background, far corner" \
    "115 915 80FFFF square of the first key" \
    "275 915 80FFFF square of the fifth value (drawn after the last key)" \
    "315 915 000000 no sixth square"
white=$(x11_count_color shot.png 100 500 700 42 FFFFFF)
[ "$white" -gt 200 ] || x11_fail "text shows only $white white pixels"

x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "close box: exit code $rc, expected 0; stderr: $(cat err.txt)"
keys=$(tr '\n' ' ' <out.txt)
[ "$keys" = "97 66 13 0 72 " ] || x11_fail "getch gave '$keys', expected '97 66 13 0 72 '"

# The close box during a delay (one that lasts until the probe is told).
"$PROBE" sleep 0 >sleep.txt 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window for the delay case"
x11_wait_output sleep.txt 1 60 || x11_fail "the delay did not start"
x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "close box during delay: exit code $rc, expected 0"
[ "$(cat sleep.txt)" = "delaying" ] || x11_fail "the delay was not cut short: $(cat sleep.txt)"

# Keys typed while the program is busy (in a delay that lasts until it is
# told, after the keys) are kept in order; returning from main with the
# window open ends the program with exit code 0.
"$PROBE" late 0 4 >late.txt 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window for the early keys case"
x11_keys "$W" x Escape F1 || x11_fail "xdotool could not type"
x11_wait_output late.txt 1 60 || x11_fail "the delay did not start"
kill -USR1 $P
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "return from main: exit code $rc, expected 0"
keys=$(tr '\n' ' ' <late.txt)
[ "$keys" = "delaying 120 27 0 59 " ] || x11_fail "early keys gave '$keys', expected 'delaying 120 27 0 59 '"

# SIGTERM ends the program as a signal does, not as the close box.
"$PROBE" idle >/dev/null 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window for the signal case"
kill -TERM $P
x11_wait_exit $P 60
rc=$?
[ $rc -eq 143 ] || x11_fail "SIGTERM: exit code $rc, expected 143"

echo "window keys test passed"
