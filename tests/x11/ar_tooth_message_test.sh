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

# message_shown, help_line_shown: checks for x11_until.
message_shown() {
    local n
    n=$(x11_count_color shot.png 62 12 560 24 80FFFF)
    [ "$n" -gt 50 ] && return 0
    echo "no tooth-index message (LIGHTCYAN at (62, 12)): $n pixels"
    return 1
}
help_line_shown() {
    [ "$(x11_help_pixels shot.png)" -gt 50 ] && return 0
    echo "no help line"
    return 1
}
# The message, after the 9 s banner and the drawing.
x11_until 240 message_shown

# The program waits for a key, with no timeout; the circuit has not blinked
# and no help line has come.
x11_until_waiting $P 120 || x11_fail "the program does not wait for a key at the message; stderr: $(cat err.txt)"
x11_screenshot "$W" shot.png || x11_fail "no screenshot"
message_shown || x11_fail "the message went before the key"
[ "$(x11_help_pixels shot.png)" -eq 0 ] || x11_fail "the help line came without a key"

x11_keys "$W" x || x11_fail "xdotool could not type"

# The run goes on to the circuit and the help line, and the key loop waits.
x11_until 120 help_line_shown
x11_until_waiting $P 120 || x11_fail "the key loop does not wait for a key; stderr: $(cat err.txt)"
x11_alive

# A key for the key loop now ends it.
x11_keys "$W" q || x11_fail "xdotool could not type"
x11_wait_exit $P 60
rc=$?
[ $rc -eq 0 ] || x11_fail "the key after the help line: exit code $rc, expected 0; stderr: $(cat err.txt)"
[ "$(cat out.txt)" = "" ] || [ "$(cat out.txt)" = "$(printf '\n')" ] || x11_fail "stdout: $(cat out.txt)"
echo "DemoTavrin-AR tooth message window test passed"
