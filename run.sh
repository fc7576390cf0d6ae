#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds one of the two
# programs and starts it on the bundled example polygon or on a polygon file
# of your own.
#   ./run.sh [FILE]        DemoTavrin-AR (anticlockwise)
#   ./run.sh --cr [FILE]   DemoTavrin-CR (clockwise)
#   ./run.sh --help
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"

usage() {
    cat <<'EOF'
usage: ./run.sh [--cr] [FILE]
       ./run.sh --help

Builds (on the first run, or after a change) and starts one program in its
own working directory, on the bundled example polygon or on FILE:

  ./run.sh           DemoTavrin-AR, anticlockwise, on examples/DataPellorin-AR.txt
  ./run.sh FILE      DemoTavrin-AR on FILE
  ./run.sh --cr      DemoTavrin-CR, clockwise, on examples/DataPellorin-CR.txt
  ./run.sh --cr FILE DemoTavrin-CR on FILE

Every run works in a directory of its own, made for it in
$XDG_RUNTIME_DIR (or $TMPDIR, or /tmp) and removed when the run ends
(a key, the close box, Ctrl+C): FILE is copied there as it stands under
the name the program reads (DataPellorin-AR.txt or DataPellorin-CR.txt),
beside a copy of the program's tune, which is made once in
~/.cache/demotavrin/. The exit code is the program's.
Missing Debian packages are installed first (needs root or sudo).
Give "--" before a FILE whose name starts with "-".

Before the program starts, FILE is checked at once with that program's own
reader and whole road, without a window: what the run will meet (the
reader's messages, every edge it will reject and why, oblique edges, the
chain the rejections leave, an open polygon, a stop at the tooth-index
message that waits for a key, a circuit cut at 700 points, Mosaic tiles
without an inner point, the empty-input road) is printed on stderr. A good
file prints nothing. To check a file without running:
build/tools/check_polygon [-p cr] FILE.

In the window: the banner (9 s), the polygon drawn and checked edge by edge,
the circuit blinking, then the help line at the bottom. From then on:
  B/b  Border mode     P/p  Pin mode
  M/m  Mosaic mode     C/c  Circuit mode
  any other key ends the program; the window's close box (or Ctrl+C in
  the console) ends it at any time.
Keys act about 45 s after the start on DemoTavrin-AR's bundled comb,
about 20 s after it on DemoTavrin-CR's bundled block (README.md gives
every bundled example).

DEMOTAVRIN_BUILD=DIR runs the program already built in the build
directory DIR (as the tests do) and installs and builds nothing.
EOF
}

fail() {
    echo "run.sh: $*" >&2
    exit 2
}

program=ar
file=""
have_file=0
options_done=0
for arg in "$@"; do
    if [ "$options_done" -eq 0 ]; then
        case "$arg" in
        --help | -h) usage; exit 0 ;;
        --cr) program=cr; continue ;;
        --) options_done=1; continue ;;
        -?*) fail "unknown option \"$arg\" (./run.sh --help lists the options)" ;;
        esac
    fi
    [ "$have_file" -eq 0 ] || fail "give at most one polygon file (\"$file\" and \"$arg\")"
    file="$arg"
    have_file=1
done

case "$program" in
ar) name=DemoTavrin-AR; dir=anticlockwise; polygon=DataPellorin-AR.txt; sound=Lirenne.wav ;;
cr) name=DemoTavrin-CR; dir=clockwise; polygon=DataPellorin-CR.txt; sound=Ostravel.wav ;;
esac
[ -f "$root/$dir/$name.cpp" ] || fail "$name is not part of this checkout ($dir/$name.cpp is missing)"
[ "$have_file" -eq 1 ] || file="$root/examples/$polygon"

# Look at the file before anything slow happens.
if [ ! -e "$file" ]; then
    fail "no such file: \"$file\""
elif [ -d "$file" ]; then
    fail "\"$file\" is a directory, not a polygon file"
elif [ ! -f "$file" ]; then
    fail "\"$file\" is not a regular file"
elif [ ! -r "$file" ]; then
    fail "cannot read \"$file\" (permission denied)"
fi

# DEMOTAVRIN_BUILD: programs built elsewhere (the tests' build); nothing is installed or built.
[ -n "${DEMOTAVRIN_BUILD:-}" ] || "$root/scripts/install-packages.sh"

# Configure once; later builds re-run cmake by themselves when a CMakeLists.txt changes.
build="${DEMOTAVRIN_BUILD:-$root/build}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ -z "${DEMOTAVRIN_BUILD:-}" ] && [ ! -f "$build/CMakeCache.txt" ]; then
    echo "configuring the build in build/ …"
    "$root/scripts/configure-build.sh" "$build" || exit 1
fi

# Build quietly when everything is up to date; otherwise say so and show each
# file as it is compiled. The full output is shown only when the build fails.
built="$log.built"  # made by the filter when anything was compiled or linked
trap 'rm -f "$log" "$built"' EXIT
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ -z "${DEMOTAVRIN_BUILD:-}" ] && ! cmake --build "$build" -j"$jobs" --target "$name" check_polygon 2>&1 | tee "$log" |
    awk -v name="$name" -v built="$built" '
        /^\[ *[0-9]+(%|\/[0-9]+)\] (Building|Linking)/ {
            if (!started) {
                print "building " name " …"
                printf "" > built
                started = 1
            }
            line = $0
            sub(/CMakeFiles\/[^\/]*\.dir\//, "", line)
            sub(/\.o$/, "", line)
            sub(/Building (C|CXX) object/, "compiling", line)
            sub(/Linking (C|CXX) [a-z ]*(library|executable)/, "linking", line)
            print "  " line
            fflush()
        }'; then
    cat "$log" >&2
    echo "run.sh: building $name failed (the lines above say why)" >&2
    exit 1
fi

# The program reads the file only after its 9-s banner: say now what it will
# make of it (nothing for a good file), then start it all the same.
if [ -x "$build/tools/check_polygon" ]; then
    "$build/tools/check_polygon" -p "$program" -- "$file" >&2 || true
fi

exe="$(cd "$build" && pwd)/$dir/$name"
[ -x "$exe" ] || fail "no program $exe (DEMOTAVRIN_BUILD names a build directory holding it)"

# Every run works in a directory of its own, so that runs side by side
# each read their own polygon file (a program reads it only after its
# banner). It holds the polygon file and a copy of the tune, which is made
# once in the cache (under a temporary name, so that a run beside it never
# copies half a tune); it goes when the run ends, however it ends.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/demotavrin"
mkdir -p "$cache"
if [ ! -f "$cache/$sound" ]; then
    tune="$(mktemp "$cache/.${sound%.wav}.XXXXXX.wav")"
    "$root/scripts/make-sound.sh" "$tune" "${sound%.wav}" && mv -f "$tune" "$cache/$sound" || rm -f "$tune"
fi
# A signal to this script (Ctrl+C, kill) goes on to the program; before the
# program runs it ends the script, which takes the directory with it.
child=""
signal=""
forward() {
    signal=$1
    [ -n "$child" ] || exit $((128 + $(kill -l "$1")))
    kill -s "$1" "$child" 2>/dev/null || true
}
for s in INT TERM HUP QUIT; do
    trap "forward $s" "$s"
done
runs="${XDG_RUNTIME_DIR:-}"
[ -n "$runs" ] && [ -d "$runs" ] && [ -w "$runs" ] || runs="${TMPDIR:-/tmp}"
work="$(mktemp -d "$runs/demotavrin-$program.XXXXXX")" || fail "cannot make a working directory in $runs"
trap 'rm -f "$log" "$built"; rm -rf "$work"' EXIT
cp -- "$file" "$work/$polygon"
[ ! -f "$cache/$sound" ] || cp "$cache/$sound" "$work/$sound"
if [ -e "$built" ]; then
    echo "starting $name on $file in $work"
    echo "(banner 9 s, then the drawing; keys act once the help line is shown at the bottom)"
fi

# The program runs as this script's child, so that the directory can go
# after it. A program started in the background would ignore SIGINT and
# SIGQUIT; env gives it their default actions back.
cd "$work"
env --default-signal=INT,QUIT "$exe" <&0 &
child=$!
status=0
wait "$child" || status=$?
# A signal ends the wait early; the program's own status comes after it
# (unless the wait had already returned it: 127, no such child).
got=""
while [ -n "$signal" ]; do
    got=$signal
    signal=""
    again=0
    wait "$child" || again=$?
    [ "$again" -eq 127 ] || status=$again
done
cd /
rm -rf "$work"
# The program ended by the signal this script was sent: so does the script
# (a loop in the calling shell then stops at a Ctrl+C too); otherwise the
# script ends with the program's exit code.
if [ -n "$got" ] && [ "$got" != QUIT ] && [ "$status" -eq $((128 + $(kill -l "$got"))) ]; then
    rm -f "$log" "$built"
    trap - EXIT "$got"
    kill -s "$got" $$
fi
exit "$status"
