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

FILE is copied as it stands to the program's polygon file
(DataPellorin-AR.txt or DataPellorin-CR.txt) in
~/.cache/demotavrin/ar/ or ~/.cache/demotavrin/cr/, where the program runs.
Missing Debian packages are installed first (needs root or sudo).
Give "--" before a FILE whose name starts with "-".

Before the program starts, FILE is checked at once with that program's own
reader and edge checks: what the run will complain about (the reader's
messages, every edge it will reject and why, oblique edges, an open
polygon) is printed on stderr. A good file prints nothing. To check a file
without running: build/tools/check_polygon [-p cr] FILE.

In the window: the banner (9 s), the polygon drawn and checked edge by edge,
the circuit blinking, then the help line at the bottom. From then on:
  B/b  Border mode     P/p  Pin mode
  M/m  Mosaic mode     C/c  Circuit mode
  any other key ends the program; the window's close box (or Ctrl+C in
  the console) ends it at any time.
Keys act about 45 s after the start on DemoTavrin-AR's bundled comb,
about 20 s after it on DemoTavrin-CR's bundled block (README.md gives
every bundled example).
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

"$root/scripts/install-packages.sh"

# Configure once; later builds re-run cmake by themselves when a CMakeLists.txt changes.
build="$root/build"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "configuring the build in build/ …"
    "$root/scripts/configure-build.sh" "$build" || exit 1
fi

# Build quietly when everything is up to date; otherwise say so and show each
# file as it is compiled. The full output is shown only when the build fails.
built="$log.built"  # made by the filter when anything was compiled or linked
trap 'rm -f "$log" "$built"' EXIT
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if ! cmake --build "$build" -j"$jobs" --target "$name" check_polygon 2>&1 | tee "$log" |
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
"$build/tools/check_polygon" -p "$program" -- "$file" >&2 || true

# The program reads its polygon file and plays its sound from the working directory.
work="${XDG_CACHE_HOME:-$HOME/.cache}/demotavrin/$program"
mkdir -p "$work"
[ "$file" -ef "$work/$polygon" ] || cp -- "$file" "$work/$polygon"
[ -f "$work/$sound" ] || "$root/scripts/make-sound.sh" "$work/$sound" "${sound%.wav}"
if [ -e "$built" ]; then
    echo "starting $name on $file in $work"
    echo "(banner 9 s, then the drawing; keys act once the help line is shown at the bottom)"
fi
cd "$work"
exec "$root/build/$dir/$name"
