#!/bin/bash
# Without a display the window program says so on stderr and exits non-zero.
#   window_nodisplay_test.sh PROBE
set -u
. "$(dirname "$0")/lib.sh"
x11_workdir
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$1" idle >"$X11_WORK/out" 2>"$X11_WORK/err"
rc=$?
[ $rc -ne 0 ] && [ $rc -ne 124 ] || x11_fail "exit code $rc, expected a failure code"
[ $rc -lt 128 ] || x11_fail "crashed with signal $((rc - 128))"
grep -q "cannot open the graphics window" "$X11_WORK/err" || x11_fail "no clear message: $(cat "$X11_WORK/err")"
echo "no display test passed"
