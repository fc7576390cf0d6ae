#!/bin/bash
# ./run.sh checks the polygon file before the program starts: on a file with
# glued separators the reader's message is on stderr before anything of the
# program, and the program starts all the same; a good file adds nothing.
# Without a display the program ends at once with its own message, so the
# run ends by itself. --help names the mode keys, how a run ends and how long
# the bundled examples take until keys act. run.sh runs the programs of the
# tests' own build (DEMOTAVRIN_BUILD) and builds nothing.
#   run_sh_test.sh BUILD_DIR
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/tmp"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$ROOT/run.sh" --help >"$WORK/help.txt" || fail "--help: exit code $?"
for words in "B/b" "P/p" "M/m" "C/c" "Border mode" "Pin mode" "Mosaic mode" "Circuit mode" "any other key ends" \
  "close box" "Ctrl+C" "about 45 s" "about 20 s" "check_polygon"; do
  grep -qF -- "$words" "$WORK/help.txt" || fail "--help does not say \"$words\""
done

# One run of run.sh without a display: its stdout and stderr, and the lines
# of stderr before the program's own "cannot open the graphics window".
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY DEMOTAVRIN_BUILD="$BUILD" TMPDIR="$WORK/tmp" XDG_RUNTIME_DIR= HOME="$WORK/home" XDG_CACHE_HOME="$WORK/cache" \
    timeout 300 "$ROOT/run.sh" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt"
  rc=$?
  [ $rc -ne 124 ] || fail "run.sh $* did not end"
  grep -q "cannot open the graphics window" "$WORK/err.txt" ||
    fail "run.sh $* did not start the program: $(cat "$WORK/err.txt")"
  sed '/cannot open the graphics window/,$d' "$WORK/err.txt" >"$WORK/before.txt"
}

printf '4\n120,120,240,120,240,240,120,240,120,120\n' >"$WORK/glued.txt"
run "$WORK/glued.txt"
grep -qF "$WORK/glued.txt: reading stopped at point 0 (the separator \",120,240" "$WORK/before.txt" ||
  fail "no reader message before the program started: $(cat "$WORK/err.txt")"
[ "$(grep -c "^$WORK/glued.txt: " "$WORK/before.txt")" -eq 1 ] ||
  fail "the check said more than the reader's line: $(cat "$WORK/before.txt")"
[ -z "$(ls -A "$WORK/tmp")" ] || fail "the run's working directory was left behind: $(ls -A "$WORK/tmp")"

# The clockwise program's check: its reader names the file too.
run --cr "$WORK/glued.txt"
grep -qF "$WORK/glued.txt: reading stopped at point 0" "$WORK/before.txt" ||
  fail "--cr: no reader message before the program started: $(cat "$WORK/err.txt")"

# A good file: nothing more on stderr than without the check.
cp "$ROOT/examples/square/DataPellorin-AR.txt" "$WORK/square.txt"
run "$WORK/square.txt"
! grep -q "square.txt" "$WORK/before.txt" || fail "the check spoke of a good file: $(cat "$WORK/before.txt")"
echo "run.sh test passed"
