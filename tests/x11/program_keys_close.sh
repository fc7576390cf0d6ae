#!/bin/bash
# One program in a real window, twice: keys typed during the banner are
# kept and served by the key loop (Mosaic, Pin, Border, Circuit mode, then
# a key that ends it: exit code 0 and the console's one empty line); and the
# close box pressed during the banner's delay ends the run at once with exit
# code 0. The sound file is absent (SDL's dummy audio driver).
#   program_keys_close.sh PROGRAM POLYGON_FILE_NAME POLYGON
# e.g. program_keys_close.sh build/anticlockwise/DemoTavrin-AR DataPellorin-AR.txt examples/square/DataPellorin-AR.txt
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
NAME=$2
POLYGON=$(realpath "$3")
export X11_CLOSE_HELPER=${X11_CLOSE_HELPER:-$(realpath "$(dirname "$PROG")/../tests/x11/x11_close_window")}
WHAT=$(basename "$PROG")

x11_session 1920x1080
cp "$POLYGON" "$NAME" || x11_fail "$WHAT: no polygon file"
export SDL_AUDIODRIVER=dummy

"$PROG" >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "$WHAT: no window appeared; stderr: $(cat err.txt)"
x11_keys "$W" m p b c x || x11_fail "$WHAT: xdotool could not type"
x11_wait_exit $P 120
rc=$?
[ $rc -eq 0 ] || x11_fail "$WHAT: keys typed early: exit code $rc, expected 0; stderr: $(cat err.txt)"
[ "$(cat out.txt)" = "" ] && [ "$(wc -c <out.txt)" -eq 1 ] || x11_fail "$WHAT: the console shows '$(cat out.txt)'"

"$PROG" >out.txt 2>err.txt &
P=$!
x11_track $P
W=$(x11_find_window 60 $P) || x11_fail "$WHAT: no window for the close box; stderr: $(cat err.txt)"
x11_until_delaying $P 60 || x11_fail "$WHAT: the program does not come to its banner's delay"
x11_close "$W" || x11_fail "close helper failed"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "$WHAT: close box during a delay: exit code $rc, expected 0"
echo "$WHAT: keys and close box passed"
