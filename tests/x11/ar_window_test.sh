#!/bin/bash
# DemoTavrin-AR from end to end in a real window: the square example runs
# through the banner and the result display, typed mode keys switch the
# picture (checked in screenshots), and a key outside the mode letters ends
# the program with exit code 0. The sound file is absent.
#   ar_window_test.sh DEMOTAVRIN_AR
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
EXAMPLE=$(realpath "$(dirname "$0")/../../examples/square/DataPellorin-AR.txt")

x11_session 1920x1080
x11_start_program "$PROG" "$EXAMPLE" DataPellorin-AR.txt

# The square's circuit has four segments, so the help line is LIGHTRED; it
# comes after the 9 s banner, the drawing and the blink.
ready=0
for i in $(seq 160); do
    kill -0 $P 2>/dev/null || x11_fail "the program ended before the key loop; stderr: $(cat err.txt)"
    x11_screenshot "$W" shot.png || x11_fail "no screenshot"
    if [ "$(x11_count_color shot.png 212 912 1600 24 FF8080)" -gt 50 ]; then ready=1; break; fi
    sleep 0.25
done
[ $ready = 1 ] || x11_fail "no help line after 40 s"
x11_expect_pixel shot.png 180 120 FFFFFF "polygon, top edge"
x11_expect_pixel shot.png 180 228 8080FF "first circuit segment"

x11_keys "$W" m || x11_fail "xdotool could not type"
x11_until_pixel 234 180 FFFFFF 5
x11_expect_pixel shot.png 180 126 FFFFFF "tile along the top edge"
x11_expect_pixel shot.png 126 180 FFFFFF "tile along the left edge"
x11_expect_pixel shot.png 180 234 000000 "the last edge has no tile"
x11_expect_pixel shot.png 180 120 C0C0C0 "tile outline"

x11_keys "$W" p || x11_fail "xdotool could not type"
x11_until_pixel 126 228 80FFFF 5
x11_expect_pixel shot.png 234 180 000000 "tiles erased"
x11_expect_pixel shot.png 180 120 000000 "polygon erased"
x11_expect_pixel shot.png 180 228 8080FF "first circuit segment"

x11_keys "$W" B || x11_fail "xdotool could not type"
x11_until_pixel 180 120 FFFFFF 5
x11_expect_pixel shot.png 126 228 000000 "crosses erased"
x11_expect_pixel shot.png 180 228 8080FF "first circuit segment"

x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 5
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
echo "DemoTavrin-AR window test passed"
