#!/bin/bash
# On a screen smaller than the window, the picture is scaled down to fit
# and the program still runs and closes normally; thin lines and text keep
# their exact colours and no line vanishes.
#   window_scaled_test.sh PROBE CLOSE_HELPER COUNT_BOXES
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
export X11_CLOSE_HELPER=$(realpath "$2")
COUNT_BOXES=$(realpath "$3")

x11_session 1280x800

"$PROBE" keys >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
read -r gw gh <<<"$(x11_geometry "$W")"
# 1900 x 1000 scaled by 1280/1900.
[ "$gw" = 1280 ] && [ "$gh" = 673 ] || x11_fail "window is $gw x $gh, expected 1280 x 673"

x11_keys "$W" z || x11_fail "xdotool could not type"
x11_wait_output out.txt 1 60 || x11_fail "key not seen"
# scaled_picture: check for x11_until. Canvas (250,200) yellow and
# (1400,600) red land at 0.6737 times those; nothing of the red fill lies
# beyond its scaled right edge (1800 * 0.6737 = 1213).
scaled_picture() {
    local red_right red_in
    x11_pixels_are "168 135 FFFF00 scaled yellow fill" "943 404 800000 scaled red fill" \
        "1260 650 000000 scaled background" "20 20 000000 scaled background" || return 1
    red_right=$(x11_count_color shot.png 1220 200 60 400 800000)
    [ "$red_right" -eq 0 ] || { echo "red fill drawn unscaled ($red_right pixels right of its edge)"; return 1; }
    red_in=$(x11_count_color shot.png 700 250 480 300 800000)
    [ "$red_in" -eq 144000 ] || { echo "scaled red fill has $red_in of 144000 pixels"; return 1; }
}
x11_until 60 scaled_picture

x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "close box: exit code $rc, expected 0"
[ "$(cat out.txt)" = "122" ] || x11_fail "getch gave $(cat out.txt), expected 122"

# Line art scaled down keeps its colours: every window pixel takes the most
# frequent colour other than BLACK among the canvas pixels it covers.
"$PROBE" lineart >art.txt 2>>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "no window for the line art; stderr: $(cat err.txt)"
x11_wait_output art.txt 1 60 || x11_fail "the line art was not drawn"

# count NAME WHAT: one figure of the counts.
count() { awk -v n="$1" -v w="$2" '$1 == n && $2 == w { print $3 }' counts.txt; }
# share_at_least PART WHOLE PERCENT WHAT
share_at_least() {
    [ "$2" -gt 0 ] && [ $(($1 * 100)) -ge $(($2 * $3)) ] && return 0
    echo "$4: $1 of $2 pixels, expected at least $3 %"
    return 1
}

# The text at canvas (212, 912), one cell of 24 rows: window rows 614..631.
boxes=("text 130 605 1150 36 8080FF" "stairs1 670 198 204 204 8080FF FF8080" "stairs2 940 198 204 204 8080FF FF8080")
# Each WHITE line in a strip of three window pixels around its place.
for k in $(seq 0 29); do
    boxes+=("v$k $(((100 + 13 * k) * 1280 / 1900 - 1)) 203 3 132 FFFFFF")
    boxes+=("h$k 68 $(((520 + 13 * k) * 673 / 1000 - 1)) 268 3 FFFFFF")
done

# line_art_kept: check for x11_until.
line_art_kept() {
    local aw ah drawn b blue red k white
    read -r aw ah <shot.png.size
    "$COUNT_BOXES" shot.png.rgb "$aw" "${boxes[@]}" >counts.txt || { echo "cannot count the pixels"; return 1; }
    drawn=$(count text nonblack)
    [ "$drawn" -gt 1500 ] || { echo "the text shows only $drawn pixels"; return 1; }
    share_at_least "$(count text 8080FF)" "$drawn" 90 "text in LIGHTBLUE" || return 1
    # The staircases, 1 and 2 pixels wide.
    for b in stairs1 stairs2; do
        drawn=$(count $b nonblack)
        [ "$drawn" -gt 300 ] || { echo "$b: only $drawn pixels"; return 1; }
        blue=$(count $b 8080FF) red=$(count $b FF8080)
        share_at_least $((blue + red)) "$drawn" 90 "$b in LIGHTBLUE and LIGHTRED" || return 1
        [ "$blue" -gt 100 ] && [ "$red" -gt 100 ] || { echo "$b: $blue LIGHTBLUE and $red LIGHTRED pixels"; return 1; }
    done
    # No line vanishes: each is white along at least 90 % of its scaled length.
    for k in $(seq 0 29); do
        white=$(count v$k FFFFFF)
        [ "$white" -ge 119 ] || { echo "vertical line $k (canvas x $((100 + 13 * k))): $white of 132 rows white"; return 1; }
        white=$(count h$k FFFFFF)
        [ "$white" -ge 241 ] || { echo "horizontal line $k (canvas y $((520 + 13 * k))): $white of 268 columns white"; return 1; }
    done
}
x11_until 60 line_art_kept
x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 60 >/dev/null

echo "scaled window test passed"
