#!/bin/bash
# How drawing reaches the window. An animation shows every step while the
# window thread sleeps (the program's thread puts its changes itself, on
# the server's shared memory); a picture drawn just before the program
# computes, or sleeps outside the kit, for a long time still appears, after
# a few milliseconds or within a second and a half. A window made smaller
# and then larger again from outside shows the picture scaled, a new change
# too, then at full size. With "noshm" the server
# offers no shared memory (as a remote display): the same pictures appear,
# presented by the window thread.
#   window_present_test.sh PROBE [noshm]
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
SHARED=1
if [ "${2:-}" = noshm ]; then
    SHARED=0
    export X11_XVFB_ARGS="-extension MIT-SHM"
fi

x11_session 1920x1080

"$PROBE" animate >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 10 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
sleep 1
cat /proc/$P/task/*/comm | grep -qx kit-window || x11_fail "no thread named kit-window"
s0=$(x11_thread_wakes $P kit-window)
x11_screenshot "$W" a.png || x11_fail "no screenshot"
sleep 2
x11_screenshot "$W" b.png || x11_fail "no screenshot"
s1=$(x11_thread_wakes $P kit-window)
ya=$(x11_count_color a.png 0 0 1900 1000 FFFF00)
yb=$(x11_count_color b.png 0 0 1900 1000 FFFF00)
# 2 s of 2-px steps every 17 ms add about 235 pixels.
[ $((yb - ya)) -gt 150 ] || x11_fail "the animation did not advance on screen: $ya then $yb yellow pixels"
if [ $SHARED = 1 ]; then
    [ $((s1 - s0)) -lt 30 ] || x11_fail "the window thread woke $((s1 - s0)) times in 2 s of animation"
fi
kill $P
x11_wait_exit $P 5 >/dev/null

# Drawn, then no kit call for 3 s: computing, then sleeping.
for mode in busy blocked; do
    : >out.txt
    "$PROBE" $mode 3000 >out.txt 2>>err.txt &
    P=$!
    x11_track $P
    W=$(x11_find_window 10 $P) || x11_fail "no window appeared for $mode; stderr: $(cat err.txt)"
    x11_wait_output out.txt 1 10 || x11_fail "$mode: the probe did not start computing"
    if [ $mode = busy ]; then sleep 0.3; else sleep 1.6; fi
    grep -q done out.txt && x11_fail "$mode: the computing ended before the screenshot"
    x11_screenshot "$W" $mode.png || x11_fail "no screenshot"
    x11_expect_pixel $mode.png 250 200 FFFF00 "$mode: yellow fill inside the rectangle"
    x11_expect_pixel $mode.png 1400 600 800000 "$mode: red fill"
    kill $P
    x11_wait_exit $P 5 >/dev/null
done
# The window resized from outside (no window manager here to refuse it).
"$PROBE" keys >out.txt 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 10 $P) || x11_fail "no window appeared for the resize; stderr: $(cat err.txt)"
sleep 0.5
xdotool windowsize "$W" 950 500 || x11_fail "xdotool could not resize"
sleep 0.5
read -r gw gh <<<"$(x11_geometry "$W")"
[ "$gw $gh" = "950 500" ] || x11_fail "window is $gw x $gh after the resize, not 950 x 500"
x11_screenshot "$W" half.png || x11_fail "no screenshot"
x11_expect_pixel half.png 125 100 FFFF00 "half size: yellow fill"
x11_expect_pixel half.png 700 300 800000 "half size: red fill"
x11_keys "$W" a || x11_fail "xdotool could not type"
x11_wait_output out.txt 1 5 || x11_fail "key not seen at half size"
sleep 0.3
x11_screenshot "$W" half2.png || x11_fail "no screenshot"
x11_expect_pixel half2.png 57 457 80FFFF "half size: square of the key drawn after the resize"
xdotool windowsize "$W" 1900 1000 || x11_fail "xdotool could not resize"
sleep 0.5
x11_screenshot "$W" full.png || x11_fail "no screenshot"
x11_expect_pixel full.png 250 200 FFFF00 "full size again: yellow fill"
x11_expect_pixel full.png 115 915 80FFFF "full size again: square of the key"
kill -0 $P 2>/dev/null || x11_fail "the probe ended during the resizes; stderr: $(cat err.txt)"
kill $P
x11_wait_exit $P 5 >/dev/null

echo "window present test passed ($([ $SHARED = 1 ] && echo shared memory || echo no shared memory))"
