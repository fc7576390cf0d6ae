#!/bin/bash
# How drawing reaches the window. An animation advances on screen step by
# step; a picture drawn just before the program computes, or sleeps outside
# the kit, for a long time appears while it does so. A window made smaller
# and then larger again from outside shows the picture scaled, a new change
# too, then at full size. With "noshm" the server offers no shared memory
# (as a remote display): the same pictures appear, presented by the window
# thread. How soon, and how often the window thread wakes meanwhile, are
# figures of bench/window_cpu.sh and bench/window_draw.sh.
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
W=$(x11_find_window 60 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
cat /proc/$P/task/*/comm | grep -qx kit-window || x11_fail "no thread named kit-window"
# The line grows 2 pixels a step: once shown, it goes on growing on screen.
yellow() { x11_count_color shot.png 0 0 1900 1000 FFFF00; }
grown_beyond() {  # check for x11_until: more than $1 yellow pixels
    local n
    n=$(yellow)
    [ "$n" -gt "$1" ] && return 0
    echo "the animation shows $n yellow pixels, not more than $1"
    return 1
}
x11_until 60 grown_beyond 0
ya=$(yellow)
x11_until 60 grown_beyond $((ya + 100))
kill $P
x11_wait_exit $P 30 >/dev/null

# Drawn, then no kit call until told: computing, then sleeping outside the
# kit. The picture appears meanwhile.
for mode in busy blocked; do
    : >out.txt
    "$PROBE" $mode 0 >out.txt 2>>err.txt &
    P=$!
    x11_track $P
    W=$(x11_find_window 60 $P) || x11_fail "no window appeared for $mode; stderr: $(cat err.txt)"
    x11_wait_output out.txt 1 60 || x11_fail "$mode: the probe did not start computing"
    x11_until_pixels 60 "250 200 FFFF00 $mode: yellow fill inside the rectangle" "1400 600 800000 $mode: red fill"
    ! grep -q done out.txt || x11_fail "$mode: the probe stopped computing by itself"
    kill -USR1 $P
    x11_wait_output out.txt 2 60 || x11_fail "$mode: the probe did not stop computing when told"
    kill $P
    x11_wait_exit $P 30 >/dev/null
done
# The window resized from outside (no window manager here to refuse it).
"$PROBE" keys >out.txt 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window appeared for the resize; stderr: $(cat err.txt)"
x11_until_pixels 60 "250 200 FFFF00 full size: yellow fill"
# geometry_is W H: check for x11_until
geometry_is() {
    local got
    got=$(x11_geometry "$W")
    [ "$got" = "$1 $2" ] && return 0
    echo "window is $got, not $1 x $2"
    return 1
}
xdotool windowsize "$W" 950 500 || x11_fail "xdotool could not resize"
x11_until 60 geometry_is 950 500
x11_until_pixels 60 "125 100 FFFF00 half size: yellow fill" "700 300 800000 half size: red fill"
x11_keys "$W" a || x11_fail "xdotool could not type"
x11_wait_output out.txt 1 60 || x11_fail "key not seen at half size"
x11_until_pixels 60 "57 457 80FFFF half size: square of the key drawn after the resize"
xdotool windowsize "$W" 1900 1000 || x11_fail "xdotool could not resize"
x11_until 60 geometry_is 1900 1000
x11_until_pixels 60 "250 200 FFFF00 full size again: yellow fill" "115 915 80FFFF full size again: square of the key"
x11_alive
kill $P
x11_wait_exit $P 30 >/dev/null

echo "window present test passed ($([ $SHARED = 1 ] && echo shared memory || echo no shared memory))"
