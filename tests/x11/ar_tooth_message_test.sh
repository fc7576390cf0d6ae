#!/bin/bash
# DemoTavrin-AR in a real window on a polygon whose tooth repair finds no
# other tooth index: the message appears at the message anchor in the middle
# of the road and the program waits there for a key. The key typed then is
# taken by that wait alone: an 'x', which would end the key loop, lets the run
# go on to the circuit and the help line; the key loop then reads the keys
# typed after it. The sound file is absent.
#   ar_tooth_message_test.sh DEMOTAVRIN_AR
set -u
. "$(dirname "$0")/lib.sh"
PROG=$(realpath "$1")
FIXTURE=$(realpath "$(dirname "$0")/../fixtures/tooth-message.txt")

x11_session 1920x1080
x11_start_program "$PROG" "$FIXTURE" DataPellorin-AR.txt

# The message, LIGHTCYAN at (62, 12), after the 9 s banner and the drawing.
shown=0
for i in $(seq 160); do
    x11_alive
    x11_screenshot "$W" shot.png || x11_fail "no screenshot"
    if [ "$(x11_count_color shot.png 62 12 560 24 80FFFF)" -gt 50 ]; then shown=1; break; fi
    sleep 0.25
done
[ $shown = 1 ] || x11_fail "no tooth-index message after 40 s"

# The program waits: the circuit does not blink and no help line comes.
sleep 3
x11_alive
x11_screenshot "$W" shot.png || x11_fail "no screenshot"
[ "$(x11_help_pixels shot.png)" -eq 0 ] || x11_fail "the help line came without a key"

x11_keys "$W" x || x11_fail "xdotool could not type"

# The run goes on to the circuit and the help line, and the key loop waits.
ready=0
for i in $(seq 80); do
    x11_alive
    x11_screenshot "$W" shot.png || x11_fail "no screenshot"
    if [ "$(x11_help_pixels shot.png)" -gt 50 ]; then ready=1; break; fi
    sleep 0.25
done
[ $ready = 1 ] || x11_fail "no help line within 20 s of the key at the message"
sleep 1
x11_alive

# A key for the key loop now ends it.
x11_keys "$W" q || x11_fail "xdotool could not type"
x11_wait_exit $P 5
rc=$?
[ $rc -eq 0 ] || x11_fail "the key after the help line: exit code $rc, expected 0; stderr: $(cat err.txt)"
[ "$(cat out.txt)" = "" ] || [ "$(cat out.txt)" = "$(printf '\n')" ] || x11_fail "stdout: $(cat out.txt)"
echo "DemoTavrin-AR tooth message window test passed"
