#!/bin/bash
# On a screen smaller than the window, the picture is scaled down to fit
# and the program still runs and closes normally.
#   window_scaled_test.sh PROBE CLOSE_HELPER
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
export X11_CLOSE_HELPER=$(realpath "$2")

x11_session 1280x800

"$PROBE" keys >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 10 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
read -r gw gh <<<"$(x11_geometry "$W")"
# 1900 x 1000 scaled by 1280/1900.
[ "$gw" = 1280 ] && [ "$gh" = 673 ] || x11_fail "window is $gw x $gh, expected 1280 x 673"

x11_keys "$W" z || x11_fail "xdotool could not type"
x11_wait_output out.txt 1 5 || x11_fail "key not seen"
sleep 0.3
x11_screenshot "$W" shot.png || x11_fail "no screenshot"
# Canvas (250,200) yellow and (1400,600) red land at 0.6737 times those.
x11_expect_pixel shot.png 168 135 FFFF00 "scaled yellow fill"
x11_expect_pixel shot.png 943 404 800000 "scaled red fill"
x11_expect_pixel shot.png 1260 650 000000 "scaled background"
x11_expect_pixel shot.png 20 20 000000 "scaled background"
# Nothing of the red fill beyond its scaled right edge (1800 * 0.6737 = 1213).
red_right=$(x11_count_color shot.png 1220 200 60 400 800000)
[ "$red_right" -eq 0 ] || x11_fail "red fill drawn unscaled ($red_right pixels right of its edge)"
red_in=$(x11_count_color shot.png 700 250 480 300 800000)
[ "$red_in" -eq 144000 ] || x11_fail "scaled red fill has $red_in of 144000 pixels"

x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 5
rc=$?
[ $rc -eq 0 ] || x11_fail "close box: exit code $rc, expected 0"
[ "$(cat out.txt)" = "122" ] || x11_fail "getch gave $(cat out.txt), expected 122"
echo "scaled window test passed"
