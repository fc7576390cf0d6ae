#!/bin/bash
# The sixteen colours on displays of 15, 16, 24 and 30 bits: each channel of
# each colour is the value the display's pixel format holds nearest to the
# colour's (round(v max / 255) for a channel whose largest value is max),
# read from the window as the display holds it; so BLACK is 0 and WHITE all
# ones. At 15 and 16 bits SDL's window surface presents (through SDL's own
# shared memory, or a plain put without it), at 24 and 30 bits the kit's
# shared image (without shared memory, SDL's surface again). A display
# SDL's surface cannot take (8 bits; 30 bits without shared memory) gets
# one line that names its depth, and the program ends as it does without
# a display.
#   window_colours_test.sh PROBE [noshm]   (X11_CAPTURE: the x11_capture program)
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
SHARED=1
if [ "${2:-}" = noshm ]; then
    SHARED=0
    export X11_XVFB_ARGS="-extension MIT-SHM"
fi
[ -n "${X11_CAPTURE:-}" ] || x11_fail "X11_CAPTURE is not set"
x11_workdir
cd "$X11_WORK" || x11_fail "no work directory"

# The colours by number, as the kit's header gives them.
PALETTE=(000000 000080 008000 008080 800000 800080 808000 C0C0C0 808080 8080FF 80FF80 80FFFF FF8080 FF80FF FFFF00 FFFFFF)

# nearest V MAX: the value of a channel of MAX that lies nearest to V of 255
# (no value lies half-way).
nearest() { echo $(((2 * $1 * $2 + 255) / 510)); }

# Check for x11_until: every colour's box (the probe's palette picture: colour
# c from x 100 c + 20 to 100 c + 99, BLACK the background) holds the nearest
# channels.
colours_nearest() {
    local c points=() lines wrong="" r g b rmax gmax bmax want hex
    for c in "${!PALETTE[@]}"; do points+=($((100 * c + 60)) 200); done
    lines=$(timeout 30 "$X11_CAPTURE" --channels "$W" "${points[@]}") || {
        echo "cannot read the window's pixels"
        return 1
    }
    c=0
    while read -r r g b rmax gmax bmax; do
        hex=${PALETTE[c]}
        want="$(nearest $((16#${hex:0:2})) "$rmax") $(nearest $((16#${hex:2:2})) "$gmax") $(nearest $((16#${hex:4:2})) "$bmax")"
        [ "$r $g $b" = "$want" ] || wrong="$wrong; colour $c (#$hex) is $r $g $b of $rmax $gmax $bmax, nearest $want"
        c=$((c + 1))
    done <<<"$lines"
    [ "$c" -eq 16 ] || wrong="$wrong; $c colours read, not 16"
    [ -z "$wrong" ] && return 0
    echo "${wrong#; }"
    return 1
}

# One display of DEPTH bits whose window shows the sixteen colours.
colours_at() {
    local depth=$1 got
    X11_XVFB_DEPTH=$depth x11_start_xvfb 1920x1080
    : >out.txt
    SDL_AUDIODRIVER=dummy "$PROBE" palette >out.txt 2>err.txt &
    P=$!
    x11_track $P
    W=$(x11_find_window 60 $P) || x11_fail "$depth bits: no window appeared; stderr: $(cat err.txt)"
    got=$(timeout 30 xwininfo -id "$W" | awk '/Depth:/ { print $2 }')
    [ "$got" = "$depth" ] || x11_fail "the window is $got bits deep, not $depth"
    x11_wait_output out.txt 1 60 || x11_fail "$depth bits: the probe did not draw"
    x11_until 60 colours_nearest
    kill $P
    x11_wait_exit $P 30 >/dev/null
    x11_stop_xvfb
    echo "$depth bits: the sixteen colours are the nearest the display holds"
}

# One display of DEPTH bits that the program cannot draw on.
refused_at() {
    local depth=$1 rc
    X11_XVFB_DEPTH=$depth x11_start_xvfb 1920x1080
    SDL_AUDIODRIVER=dummy timeout 60 "$PROBE" palette >out.txt 2>err.txt
    rc=$?
    [ $rc -eq 1 ] || x11_fail "$depth bits: exit code $rc, expected 1 (as without a display); stderr: $(cat err.txt)"
    [ "$(cat err.txt)" = "cannot open the graphics window: the display uses $depth-bit colour, which this program cannot draw on; use a display of 15, 16 or 24 bits" ] ||
        x11_fail "$depth bits: not the line on the display's depth: $(cat err.txt)"
    [ ! -s out.txt ] || x11_fail "$depth bits: the probe drew: $(cat out.txt)"
    x11_stop_xvfb
    echo "$depth bits: refused in one line"
}

colours_at 15
colours_at 16
colours_at 24
if [ $SHARED = 1 ]; then
    colours_at 30
else
    refused_at 30
fi
refused_at 8

echo "window colours test passed ($([ $SHARED = 1 ] && echo shared memory || echo no shared memory))"
