#!/bin/bash
# ./run.sh checks the polygon file before the program starts: on a file with
# glued separators the reader's message is on stderr before anything of the
# program, and the program starts all the same; a good file adds nothing.
# Without a display the program ends at once with its own message, so the
# run ends by itself. --help names the mode keys, how a run ends and how long
# the bundled examples take until keys act. run.sh runs the programs of the
# tests' own build (DEMOTAVRIN_BUILD) and builds nothing.
# Odd environments, on a stand-in program that lists the directory it works
# in: HOME unset, a file or not writable (the tune is made in the run's own
# directory), a cache that can be used (the tune is kept there), a TMPDIR
# that does not exist or is a file (the run works in /tmp), and run.sh
# started through symbolic links to it from elsewhere.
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
# A build directory whose DemoTavrin-AR stands in for the program: it
# prints the directory it works in and the first four bytes of each file.
mkdir -p "$WORK/stub/anticlockwise" "$WORK/afile" "$WORK/rel" "$WORK/bin" "$WORK/links"
cat >"$WORK/stub/anticlockwise/DemoTavrin-AR" <<'EOF'
#!/bin/sh
echo "working in $PWD"
for f in *; do echo "holds $f $(head -c 4 "$f")"; done
EOF
chmod +x "$WORK/stub/anticlockwise/DemoTavrin-AR"
: >"$WORK/afile/home"
ln -s "$ROOT/run.sh" "$WORK/bin/demotavrin"
ln -s ../bin/demotavrin "$WORK/links/relative-link-to-a-link"

# what | environment (env's arguments) | run.sh as started | where the tune
# is kept ("" nowhere) | where the run works (its directory's parent)
env_cases=(
  "HOME unset|-u HOME|$ROOT/run.sh||$WORK/tmp"
  "HOME a file|HOME=$WORK/afile/home|$ROOT/run.sh||$WORK/tmp"
  "HOME not writable|HOME=/proc|$ROOT/run.sh||$WORK/tmp"
  "XDG_CACHE_HOME writable|XDG_CACHE_HOME=$WORK/cache1 HOME=/proc|$ROOT/run.sh|$WORK/cache1/demotavrin|$WORK/tmp"
  "XDG_CACHE_HOME relative (ignored)|XDG_CACHE_HOME=rel HOME=$WORK/home2|$ROOT/run.sh|$WORK/home2/.cache/demotavrin|$WORK/tmp"
  "TMPDIR that does not exist|TMPDIR=$WORK/no-such-dir|$ROOT/run.sh||/tmp"
  "TMPDIR a file|TMPDIR=$WORK/afile/home|$ROOT/run.sh||/tmp"
  "a symbolic link to run.sh on the PATH|HOME=$WORK/home|demotavrin||$WORK/tmp"
  "a relative link to that link|HOME=$WORK/home|$WORK/links/relative-link-to-a-link||$WORK/tmp"
)
for c in "${env_cases[@]}"; do
  IFS='|' read -r what envs runsh kept parent <<<"$c"
  # shellcheck disable=SC2086
  (cd "$WORK/rel" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CACHE_HOME TMPDIR="$WORK/tmp" XDG_RUNTIME_DIR= PATH="$WORK/bin:$PATH" \
    DEMOTAVRIN_BUILD="$WORK/stub" env $envs timeout 300 "$runsh" "$ROOT/examples/square/DataPellorin-AR.txt") \
    >"$WORK/out.txt" 2>"$WORK/err.txt"
  rc=$?
  [ $rc -eq 0 ] && [ ! -s "$WORK/err.txt" ] || fail "$what: exit code $rc; stderr: $(cat "$WORK/err.txt")"
  dir=$(sed -n 's/^working in //p' "$WORK/out.txt")
  [ "$(dirname "$dir")" = "$parent" ] || fail "$what: the program worked in \"$dir\", not in $parent; stdout: $(cat "$WORK/out.txt")"
  grep -qx "holds Lirenne.wav RIFF" "$WORK/out.txt" || fail "$what: no tune beside the program: $(cat "$WORK/out.txt")"
  grep -qx "holds DataPellorin-AR.txt 4" "$WORK/out.txt" || fail "$what: no polygon file beside the program: $(cat "$WORK/out.txt")"
  [ -z "$kept" ] || [ -s "$kept/Lirenne.wav" ] || fail "$what: the tune was not kept in $kept"
  [ -z "$(ls -A "$WORK/rel")" ] || fail "$what: the run made $(ls -A "$WORK/rel") in its caller's directory"
  [ ! -e "$dir" ] || fail "$what: the run's directory $dir was left behind"
  echo "$what: the program ran in $parent beside its polygon file and tune"
done

echo "run.sh test passed"
