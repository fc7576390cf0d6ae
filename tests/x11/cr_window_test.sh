#!/bin/bash
# DemoTavrin-CR from end to end in a real window: the square example runs
# through its banner (LIGHTBLUE upper lines, LIGHTRED song line, WHITE
# dateline) and the result display, typed mode keys switch the picture
# (checked in screenshots: a tile along every edge, the last one included),
# and a key outside the mode letters ends the program with exit code 0. The
# sound file is absent.
#   cr_window_test.sh DEMOTAVRIN_CR
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
EXAMPLE=$(realpath "$(dirname "$0")/../../examples/square/DataPellorin-CR.txt")

x11_session 1920x1080
x11_start_program "$PROG" "$EXAMPLE" DataPellorin-CR.txt

# The banner, shown for 8 s from the moment the window opens: the title and
# the rotation line in LIGHTBLUE, the song line in LIGHTRED, the dateline in
# WHITE. Only a screenshot taken wholly within the banner's time counts; on a
# machine too busy to take one, the colours are left unchecked (said below).
now_ms() { echo $(($(date +%s%N) / 1000000)); }
opened=$(now_ms)
banner=no-shot
while :; do
    kill -0 $P 2>/dev/null || x11_fail "the program ended during the banner; stderr: $(cat err.txt)"
    start=$(($(now_ms) - opened))
    x11_screenshot "$W" shot.png || x11_fail "no screenshot"
    end=$(($(now_ms) - opened))
    [ $end -le 7500 ] || break
    if [ $start -ge 300 ]; then
        banner=missing
        if [ "$(x11_count_color shot.png 462 112 400 84 8080FF)" -gt 100 ]; then banner=seen; break; fi
    fi
    sleep 0.1
done
case $banner in
seen)
    [ "$(x11_count_color shot.png 462 112 1200 84 80FFFF)" -eq 0 ] || x11_fail "LIGHTCYAN in the banner's upper lines"
    [ "$(x11_count_color shot.png 312 362 1300 42 FF8080)" -gt 100 ] || x11_fail "no LIGHTRED song line"
    [ "$(x11_count_color shot.png 1262 912 600 34 FFFFFF)" -gt 50 ] || x11_fail "no WHITE dateline" ;;
missing) x11_fail "no LIGHTBLUE banner title while the banner is shown" ;;
*) echo "note: no screenshot fitted into the banner's 8 s on this busy machine; its colours were not checked" ;;
esac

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
[ "$(x11_count_color shot.png 462 112 1200 400 8080FF)" -eq 0 ] || x11_fail "the banner was not erased"
x11_expect_pixel shot.png 240 180 8080FF "first circuit segment, down the right side"
x11_expect_pixel shot.png 180 120 FF8080 "second circuit segment"
x11_expect_pixel shot.png 252 180 80FFFF "offset polygon, outside"

x11_keys "$W" b || x11_fail "xdotool could not type"
sleep 1
x11_screenshot "$W" shot.png || x11_fail "no screenshot"
x11_expect_pixel shot.png 252 180 80FFFF "Border mode: offset polygon"
x11_expect_pixel shot.png 240 180 8080FF "Border mode: circuit"

x11_keys "$W" m || x11_fail "xdotool could not type"
x11_until_pixel 246 180 FFFFFF 5
x11_expect_pixel shot.png 180 114 FFFFFF "tile along the top edge"
x11_expect_pixel shot.png 114 180 FFFFFF "tile along the left edge"
x11_expect_pixel shot.png 180 246 FFFFFF "tile along the bottom edge"
x11_expect_pixel shot.png 252 180 C0C0C0 "tile outline"

x11_keys "$W" p || x11_fail "xdotool could not type"
x11_until_pixel 126 240 FF80FF 5
x11_expect_pixel shot.png 246 180 000000 "tiles erased"
x11_expect_pixel shot.png 252 180 000000 "offset polygon erased"
x11_expect_pixel shot.png 240 180 8080FF "first circuit segment"

x11_keys "$W" c || x11_fail "xdotool could not type"
x11_until_pixel 126 240 FF8080 5
x11_expect_pixel shot.png 240 126 8080FF "crosses erased"
x11_expect_pixel shot.png 252 180 000000 "circuit alone"
x11_expect_pixel shot.png 240 180 8080FF "first circuit segment"

x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 5
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
[ "$(cat out.txt)" = "" ] && [ "$(wc -c <out.txt)" -eq 1 ] || x11_fail "console output is not one empty line"
echo "DemoTavrin-CR window test passed"
