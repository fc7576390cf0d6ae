#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds one of the two
# programs and starts it on the bundled example polygon or on a polygon file
# of your own.
#   ./run.sh [FILE]        DemoTavrin-AR (anticlockwise)
#   ./run.sh --cr [FILE]   DemoTavrin-CR (clockwise)
#   ./run.sh --help
set -euo pipefail
# The checkout is where run.sh is, through any symbolic link to it.
root="$(cd "$(dirname "$(readlink -f -- "$0")")" && pwd)"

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
$XDG_CACHE_HOME/demotavrin/ or ~/.cache/demotavrin/ (without a cache
that can be written: for the run alone). The exit code is the program's.
Missing Debian packages are installed first (needs root or sudo).
Give "--" before a FILE whose name starts with "-".

One run of a checkout builds at a time; a run started meanwhile says
"waiting for another run's build …" and goes on when it is done. Ctrl+C
during the build stops it ("run.sh: interrupted", exit code 130); the
next run goes on from there. A checkout that cannot be written runs what
is built in it, when nothing needs building.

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

usable_dir() { [ -n "$1" ] && [ -d "$1" ] && [ -w "$1" ] && [ -x "$1" ]; }

# A TMPDIR that cannot be written is replaced by /tmp, for this script and
# everything it starts (the compiler puts its temporary files there).
if [ -n "${TMPDIR:-}" ] && ! usable_dir "$TMPDIR"; then
    usable_dir /tmp || fail "TMPDIR ($TMPDIR) is not a directory this run can write, nor is /tmp: set TMPDIR to one"
    export TMPDIR=/tmp
fi

# Every run works in a directory of its own, so that runs side by side
# each read their own polygon file (a program reads it only after its
# banner). It holds the build's output while the build runs, then the
# polygon file and a copy of the tune; it goes when the run ends, however
# it ends.
runs="${XDG_RUNTIME_DIR:-}"
usable_dir "$runs" || runs="${TMPDIR:-/tmp}"
work="$(mktemp -d "$runs/demotavrin-$program.XXXXXX" 2>/dev/null)" || fail "cannot make a working directory in $runs"
trap 'rm -rf "$work"' EXIT

# A signal to this script (Ctrl+C, Ctrl+\, kill) goes on to the program
# once it runs. Before that it ends the script, which takes the directory
# with it: at once, or while the build runs once the build has stopped (a
# Ctrl+C in the console stops the build itself; ninja keeps what it has
# compiled, and the next run goes on from there).
child=""
signal=""
building=0
end_by_signal() {
    [ "$building" -eq 0 ] || [ "$1" = TERM ] || [ "$1" = HUP ] || echo "run.sh: interrupted" >&2
    rm -rf "$work"
    trap - EXIT
    # Ctrl+\ ends the script without a core dump; any other signal ends it
    # by that signal (status 128 + its number), so that a loop in the
    # calling shell stops at a Ctrl+C too.
    if [ "$1" != QUIT ]; then
        trap - "$1"
        kill -s "$1" $$
    fi
    exit $((128 + $(kill -l "$1")))
}
on_signal() {
    signal=$1
    if [ -n "$child" ]; then
        kill -s "$1" "$child" 2>/dev/null || true
    elif [ "$building" -eq 0 ]; then
        end_by_signal "$1"
    fi
}
for s in INT TERM HUP QUIT; do
    trap "on_signal $s" "$s"
done
stop_if_signalled() { [ -z "$signal" ] || end_by_signal "$signal"; }

# Status 0 when the build in $build is complete and current for the
# program and check_polygon, found without writing anything there: the
# source globs and the inputs of build.ninja are as cmake last saw them,
# and ninja's dry run has no work. It is given build.ninja by its full
# path, which ninja does not take for its own manifest (a dry run would
# stop at regenerating it).
build_is_current() {
    local out input
    [ -f "$build/build.ninja" ] || return 1
    if [ -f "$build/CMakeFiles/VerifyGlobs.cmake" ]; then
        out="$(cmake -P "$build/CMakeFiles/VerifyGlobs.cmake" 2>&1)" || return 1
        [ -z "$out" ] || return 1
    fi
    out="$(cd "$build" && ninja -t query build.ninja)" || return 1
    (
        cd "$build" || exit 1
        while read -r input; do
            input="${input#|| }"
            input="${input#| }"
            case "$input" in *:* | */cmake.verify_globs) continue ;; esac
            [ ! -e "$input" ] || [ ! "$input" -nt build.ninja ] || exit 1
        done <<<"$out"
    ) || return 1
    out="$(ninja -C "$build" -f "$build/build.ninja" -n "$name" check_polygon)" || return 1
    ! grep -q '^\[' <<<"$out"
}

# The build's output on stdin, shown as it comes: nothing while there is
# nothing to compile; otherwise "building NAME …" (and the file $built made)
# and one line for each file compiled or linked.
show_progress() {
    local line count what target
    local step='^\[ *([0-9]+(%|/[0-9]+))\] (Building|Linking) [^ ]+ [a-z ]*(object|library|executable) (.*)$'
    local object='^(.*)CMakeFiles/[^/]*\.dir/(.*)$'
    while IFS= read -r line; do
        [[ "$line" =~ $step ]] || continue
        count="${BASH_REMATCH[1]}"
        what=compiling
        [ "${BASH_REMATCH[3]}" = Building ] || what=linking
        target="${BASH_REMATCH[5]%.o}"
        if [[ "$target" =~ $object ]]; then
            target="${BASH_REMATCH[1]}${BASH_REMATCH[2]}"
        fi
        if [ ! -e "$built" ]; then
            echo "building $name …"
            : >"$built"
        fi
        echo "  [$count] $what $target"
    done
}

# DEMOTAVRIN_BUILD: programs built elsewhere (the tests' build); nothing is installed or built.
build="${DEMOTAVRIN_BUILD:-$root/build}"
if [ -z "${DEMOTAVRIN_BUILD:-}" ]; then
    mkdir -p "$build" 2>/dev/null || true
    if [ -w "$build" ]; then
        # One run of a checkout installs, configures and builds at a time
        # (two ninjas in one directory spoil each other's files): a lock on
        # the build directory, held until the build is done. Ninja and the
        # compilers hold it too, should this script end before them.
        building=1
        exec 9<"$build"
        if command -v flock >/dev/null && ! flock -n 9; then
            echo "waiting for another run's build …"
            flock 9 &
            locker=$!
            wait "$locker" || true
            [ -z "$signal" ] || kill "$locker" 2>/dev/null || true
            stop_if_signalled
        fi
        "$root/scripts/install-packages.sh"
        stop_if_signalled

        # Configure once; later builds re-run cmake by themselves when a
        # CMakeLists.txt changes.
        if [ ! -f "$build/CMakeCache.txt" ] || { [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; }; then
            echo "configuring the build in build/ …"
            "$root/scripts/configure-build.sh" "$build" || { stop_if_signalled; exit 1; }
        fi
        stop_if_signalled

        # Build quietly when everything is up to date; otherwise say so and
        # show each file as it is compiled. The full output is shown only
        # when the build fails (not when it was interrupted).
        log="$work/build.log"
        built="$work/built"  # made by the filter when anything was compiled or linked
        jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
        status=0
        { cmake --build "$build" -j"$jobs" --target "$name" check_polygon 2>&1 | tee "$log" | show_progress; } 2>/dev/null ||
            status=$?
        stop_if_signalled
        if [ "$status" -ne 0 ]; then
            cat "$log" >&2
            echo "run.sh: building $name failed (the lines above say why)" >&2
            exit 1
        fi
        rm -f "$log"
        exec 9<&-
        building=0
    else
        # A checkout that cannot be written runs what is built in it.
        "$root/scripts/install-packages.sh"
        build_is_current ||
            fail "$name needs building, and $build cannot be written: run a writable copy of the checkout, or build in a directory of your own (scripts/configure-build.sh DIR && cmake --build DIR) and run DEMOTAVRIN_BUILD=DIR $0"
    fi
fi

# The program reads the file only after its 9-s banner: say now what it will
# make of it (nothing for a good file), then start it all the same.
if [ -x "$build/tools/check_polygon" ]; then
    "$build/tools/check_polygon" -p "$program" -- "$file" >&2 || true
fi

exe="$(cd "$build" && pwd)/$dir/$name"
[ -x "$exe" ] || fail "no program $exe (DEMOTAVRIN_BUILD names a build directory holding it)"

# The tune is made once in the cache (under a temporary name, so that a run
# beside it never copies half a tune) and copied from there. The cache is a
# convenience: where there is none that can be written ($XDG_CACHE_HOME,
# else ~/.cache), the tune is made in the run's own directory.
cache=""
case "${XDG_CACHE_HOME:-}" in
/*) cache="$XDG_CACHE_HOME/demotavrin" ;;
*) [ -z "${HOME:-}" ] || cache="$HOME/.cache/demotavrin" ;;
esac
if [ -n "$cache" ] && mkdir -p "$cache" 2>/dev/null; then
    if [ ! -f "$cache/$sound" ] && tune="$(mktemp "$cache/.${sound%.wav}.XXXXXX.wav" 2>/dev/null)"; then
        "$root/scripts/make-sound.sh" "$tune" "${sound%.wav}" && mv -f "$tune" "$cache/$sound" || rm -f "$tune"
    fi
    [ ! -f "$cache/$sound" ] || cp "$cache/$sound" "$work/$sound" 2>/dev/null || rm -f "$work/$sound"
fi
[ -f "$work/$sound" ] || "$root/scripts/make-sound.sh" "$work/$sound" "${sound%.wav}" || rm -f "$work/$sound"
cp -- "$file" "$work/$polygon"
if [ -e "$work/built" ]; then
    rm -f "$work/built"
    echo "starting $name on $file in $work"
    echo "(banner 9 s, then the drawing; keys act once the help line is shown at the bottom)"
fi

# The program runs as this script's child, so that the directory can go
# after it. A program started in the background would ignore SIGINT and
# SIGQUIT; env gives it their default actions back. Bash's own word on a
# child ended by a signal ("Quit", with its line) is not shown.
cd "$work"
env --default-signal=INT,QUIT "$exe" <&0 &
child=$!
status=0
wait "$child" 2>/dev/null || status=$?
# A signal ends the wait early; the program's own status comes after it,
# unless the wait had already returned it (a signal to the whole process
# group, as Ctrl+C in the console sends, may end both at once): then the
# next wait finds no such child, 127, or says -1.
got=""
while [ -n "$signal" ]; do
    got=$signal
    signal=""
    again=0
    wait "$child" 2>/dev/null || again=$?
    [ "$again" -eq 127 ] || [ "$again" -lt 0 ] || status=$again
done
cd /
rm -rf "$work"
# The program ended by the signal this script was sent: so does the script
# (a loop in the calling shell then stops at a Ctrl+C too); otherwise the
# script ends with the program's exit code.
if [ -n "$got" ] && [ "$got" != QUIT ] && [ "$status" -eq $((128 + $(kill -l "$got"))) ]; then
    trap - EXIT "$got"
    kill -s "$got" $$
fi
exit "$status"
