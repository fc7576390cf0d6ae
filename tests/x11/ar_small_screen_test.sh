#!/bin/bash
# DemoTavrin-AR on a screen smaller than its window (1280 x 800): the
# picture of the bundled comb is scaled down to 1280 x 673 and its lines
# keep their colours. Once the help line is up, at least 90 % of its drawn
# pixels have one exact colour; in Border mode no edge of the polygon
# vanishes (drawn along at least 90 % of its scaled length); in Circuit mode
# at least 90 % of the circuit's pixels are exactly LIGHTBLUE, LIGHTRED or
# YELLOW. The sound file is absent.
#   ar_small_screen_test.sh DEMOTAVRIN_AR COUNT_BOXES
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
COUNT_BOXES=$(realpath "$2")
EXAMPLE=$(realpath "$(dirname "$0")/../../examples/DataPellorin-AR.txt")

x11_session 1280x800
x11_start_program "$PROG" "$EXAMPLE" DataPellorin-AR.txt
read -r gw gh <<<"$(x11_geometry "$W")"
[ "$gw $gh" = "1280 673" ] || x11_fail "window is $gw x $gh, expected 1280 x 673"

# Window coordinates of canvas coordinates (the window is 1280/1900 and 673/1000 of the canvas).
wx() { echo $(($1 * 1280 / 1900)); }
wy() { echo $(($1 * 673 / 1000)); }

# count NAME WHAT: a figure of counts.txt.
count() { awk -v n="$1" -v w="$2" '$1 == n && $2 == w { print $3 }' counts.txt; }
# share_at_least PART WHOLE PERCENT WHAT
share_at_least() {
    [ "$2" -gt 0 ] && [ $(($1 * 100)) -ge $(($2 * $3)) ] || {
        echo "$4: $1 of $2 pixels, expected at least $3 %"
        return 1
    }
}
# counted BOX...: the boxes counted in shot.png (taken by x11_until), into counts.txt.
counted() {
    read -r sw sh <shot.png.size
    "$COUNT_BOXES" shot.png.rgb "$sw" "$@" >counts.txt || { echo "cannot count pixels"; return 1; }
}

# The help line: canvas (212, 912), one cell of 24 rows; its part left of
# canvas x 1200, where the banner's dateline (from x 1262) never was.
help_box="help $(wx 200) $(wy 905) $(($(wx 1200) - $(wx 200))) $(($(wy 940) - $(wy 905))) 8080FF FF8080 FFFF00 FFFFFF"
help_line_shown() {
    counted "$help_box" || return 1
    [ "$(count help nonblack)" -gt 1000 ] && return 0
    echo "no help line"
    return 1
}
help_line_in_one_colour() {
    local best=0 c n
    counted "$help_box" || return 1
    for c in 8080FF FF8080 FFFF00 FFFFFF; do
        n=$(count help $c)
        [ "$n" -gt "$best" ] && best=$n
    done
    share_at_least "$best" "$(count help nonblack)" 90 "help line in one exact colour" || return 1
    echo "help line in one exact colour: $best of $(count help nonblack) pixels" >&2
}
x11_until 240 help_line_shown
# The whole line is drawn and sent when the key loop waits for a key.
x11_until_waiting $P 120 || x11_fail "the key loop does not wait for a key; stderr: $(cat err.txt)"
x11_until 60 help_line_in_one_colour

# Border mode: every edge of the polygon file is drawn (by the polygon or by
# the circuit over it) along at least 90 % of its scaled length, in a strip
# of three window pixels.
x11_keys "$W" b || x11_fail "xdotool could not type"
tr -s ' ,\r\n\t' '\n' <DataPellorin-AR.txt | awk 'NF' | awk '
    NR == 1 { next }
    { v[n++] = $1 }
    END {
        for (i = 0; i + 3 < n; i += 2) {
            x0 = v[i]; y0 = v[i + 1]; x1 = v[i + 2]; y1 = v[i + 3]
            if (x0 > x1) { t = x0; x0 = x1; x1 = t }
            if (y0 > y1) { t = y0; y0 = y1; y1 = t }
            X0 = int(x0 * 1280 / 1900); X1 = int(x1 * 1280 / 1900)
            Y0 = int(y0 * 673 / 1000); Y1 = int(y1 * 673 / 1000)
            if (X0 == X1) printf "edge%d %d %d 3 %d\n", i / 2, X0 - 1, Y0, Y1 - Y0 + 1
            else printf "edge%d %d %d %d 3\n", i / 2, X0, Y0 - 1, X1 - X0 + 1
        }
    }' >edges.txt
[ "$(wc -l <edges.txt)" -gt 50 ] || x11_fail "could not read the polygon's edges"
mapfile -t edges <edges.txt
every_edge_drawn() {
    local name x y w h length drawn
    counted "${edges[@]}" || return 1
    while read -r name x y w h; do
        length=$((w > h ? w : h))
        drawn=$(count "$name" nonblack)
        [ $((drawn * 10)) -ge $((length * 9)) ] || {
            echo "$name at window ($x, $y): drawn along $drawn of $length pixels"
            return 1
        }
    done <edges.txt
}
x11_until 60 every_edge_drawn
echo "polygon: all $(wc -l <edges.txt) edges drawn"

# Circuit mode: the circuit alone; its pixels keep their exact colours.
x11_keys "$W" c || x11_fail "xdotool could not type"
circuit_in_its_colours() {
    local exact
    counted "circuit 0 0 1280 $(wy 890) 8080FF FF8080 FFFF00" || return 1
    exact=$(($(count circuit 8080FF) + $(count circuit FF8080) + $(count circuit FFFF00)))
    [ "$(count circuit 8080FF)" -gt 200 ] && [ "$(count circuit FF8080)" -gt 200 ] || {
        echo "circuit: $(count circuit 8080FF) LIGHTBLUE and $(count circuit FF8080) LIGHTRED pixels"
        return 1
    }
    share_at_least "$exact" "$(count circuit nonblack)" 90 "circuit in LIGHTBLUE, LIGHTRED and YELLOW" || return 1
    echo "circuit in LIGHTBLUE, LIGHTRED and YELLOW: $exact of $(count circuit nonblack) pixels" >&2
}
x11_until 60 circuit_in_its_colours

x11_keys "$W" x || x11_fail "xdotool could not type"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "exit code $rc, expected 0"
echo "DemoTavrin-AR small screen test passed"
