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
help_line_red() {
    [ "$(x11_count_color shot.png 212 912 1600 24 FF8080)" -gt 50 ] && return 0
    echo "no LIGHTRED help line"
    return 1
}
x11_until 240 help_line_red
x11_until_pixels 60 "180 120 FFFFFF polygon, top edge" "180 228 8080FF first circuit segment"

x11_keys "$W" m || x11_fail "xdotool could not type"
x11_until_pixels 60 "234 180 FFFFFF tile along the right edge" "180 126 FFFFFF tile along the top edge" \
    "126 180 FFFFFF tile along the left edge" "180 234 000000 the last edge has no tile" "180 120 C0C0C0 tile outline"

x11_keys "$W" p || x11_fail "xdotool could not type"
x11_until_pixels 60 "126 228 80FFFF cross on an offset corner" "234 180 000000 tiles erased" \
    "180 120 000000 polygon erased" "180 228 8080FF first circuit segment"

x11_keys "$W" B || x11_fail "xdotool could not type"
x11_until_pixels 60 "180 120 FFFFFF polygon" "126 228 000000 crosses erased" "180 228 8080FF first circuit segment"

x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
echo "DemoTavrin-AR window test passed"
