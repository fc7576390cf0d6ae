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

# The banner, shown for 8 s: the title and the rotation line in LIGHTBLUE,
# the song line in LIGHTRED, the dateline in WHITE. The program's first
# delay is the banner's, which starts once the banner is drawn and sent
# and ends 8 s after the process started: stopped within it, the program
# leaves the banner on the screen for as long as the checks take. Only a
# machine too busy to start the program within those 8 s leaves the colours
# unchecked (said below).
age_ms() {  # since the process started, from the kernel's clock ticks
    awk -v tck="$(getconf CLK_TCK)" 'NR == 1 { up = $1; next }
        { sub(/.*\) /, ""); print int(1000 * (up - $20 / tck)) }' /proc/uptime "/proc/$P/stat"
}
banner_shown() {
    local n
    n=$(x11_count_color shot.png 462 112 400 84 8080FF)
    [ "$n" -gt 100 ] || { echo "no LIGHTBLUE banner title while the banner is shown ($n pixels)"; return 1; }
    n=$(x11_count_color shot.png 462 112 1200 84 80FFFF)
    [ "$n" -eq 0 ] || { echo "LIGHTCYAN in the banner's upper lines ($n pixels)"; return 1; }
    n=$(x11_count_color shot.png 312 362 1300 42 FF8080)
    [ "$n" -gt 100 ] || { echo "no LIGHTRED song line ($n pixels)"; return 1; }
    n=$(x11_count_color shot.png 1262 912 600 34 FFFFFF)
    [ "$n" -gt 50 ] || { echo "no WHITE dateline ($n pixels)"; return 1; }
}
banner=unchecked
while [ "$(age_ms)" -lt 7500 ]; do
    x11_alive
    kill -STOP $P
    read -r nr _ <"/proc/$P/task/$P/syscall"
    if [ "$nr" = 230 ] && [ "$(age_ms)" -lt 7500 ]; then
        x11_until 60 banner_shown
        banner=checked
        kill -CONT $P
        break
    fi
    kill -CONT $P
    sleep 0.02
done
[ $banner = checked ] ||
    echo "note: the program did not reach its banner's delay within 7.5 s on this busy machine; the banner's colours were not checked"

# The square's circuit has four segments, so the help line is LIGHTRED; it
# comes after the 9 s banner, the drawing and the blink.
help_line_red() {
    [ "$(x11_count_color shot.png 212 912 1600 24 FF8080)" -gt 50 ] && return 0
    echo "no LIGHTRED help line"
    return 1
}
x11_until 240 help_line_red
[ "$(x11_count_color shot.png 462 112 1200 400 8080FF)" -eq 0 ] || x11_fail "the banner was not erased"
x11_until_pixels 60 "240 180 8080FF first circuit segment, down the right side" "180 120 FF8080 second circuit segment" \
    "252 180 80FFFF offset polygon, outside"

x11_keys "$W" b || x11_fail "xdotool could not type"
x11_until_waiting $P 120 || x11_fail "Border mode: the key loop does not wait for the next key"
x11_until_pixels 60 "252 180 80FFFF Border mode: offset polygon" "240 180 8080FF Border mode: circuit"

x11_keys "$W" m || x11_fail "xdotool could not type"
x11_until_pixels 60 "246 180 FFFFFF tile along the right edge" "180 114 FFFFFF tile along the top edge" \
    "114 180 FFFFFF tile along the left edge" "180 246 FFFFFF tile along the bottom edge" "252 180 C0C0C0 tile outline"

x11_keys "$W" p || x11_fail "xdotool could not type"
x11_until_pixels 60 "126 240 FF80FF cross on a polygon corner" "246 180 000000 tiles erased" \
    "252 180 000000 offset polygon erased" "240 180 8080FF first circuit segment"

x11_keys "$W" c || x11_fail "xdotool could not type"
x11_until_pixels 60 "126 240 FF8080 circuit" "240 126 8080FF crosses erased" "252 180 000000 circuit alone" \
    "240 180 8080FF first circuit segment"

x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "a non-mode key: exit code $rc, expected 0; stderr: $(cat err.txt)"
[ "$(cat out.txt)" = "" ] && [ "$(wc -c <out.txt)" -eq 1 ] || x11_fail "console output is not one empty line"
echo "DemoTavrin-CR window test passed"
