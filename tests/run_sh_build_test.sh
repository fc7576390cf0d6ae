#!/bin/bash
# ./run.sh where it has to build: in a copy of this checkout (made here,
# DEMOTAVRIN_BUILD unset), without a display, so that a run that got to its
# program ends at once with the program's own "cannot open the graphics
# window". One copy serves every case:
# - the first two runs, at once: one configures, both build and start their
#   programs, and a run after them builds nothing and says nothing;
# - a run waits ("waiting for another run's build …") while another holds
#   the lock on build/, and builds only once it is free; Ctrl+C while it
#   waits ends it with status 130;
# - rounds of two runs at once (DemoTavrin-AR and DemoTavrin-CR) after a
#   change: both start their programs, each changed file is compiled once,
#   and a run after them builds nothing and says nothing;
# - Ctrl+C during the build (to run.sh's process group, as the console
#   sends it): "run.sh: interrupted", status 130, none of the build's
#   output; the next run compiles only what was not compiled yet; Ctrl+\
#   the same with status 131 and no word of bash's;
# - a TMPDIR that does not exist: the build and the run go on;
# - the checkout mounted read-only (a private mount namespace, as root):
#   built, it runs what is built; after a change it says in one line that
#   it cannot build and how to get on, and starts nothing.
# Compiles go through a launcher that, while a file "hold" exists, lets one
# compile through and keeps the next one waiting until "hold" goes (or it is
# interrupted): a build that is certainly under way when the test interrupts
# it.
#   run_sh_build_test.sh
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
C=$WORK/checkout
STARTED=""
cleanup() {
    local p
    for p in $STARTED; do kill -9 -- "-$p" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$C" "$WORK/runs" "$WORK/cache" "$WORK/home" "$WORK/gate"
tar -C "$ROOT" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$C" -xf - || fail "cannot copy the checkout"

cat >"$WORK/launcher" <<EOF
#!/bin/sh
[ -e "$WORK/gate/hold" ] || exec "\$@"
mkdir "$WORK/gate/passed" 2>/dev/null && exec "\$@"
: >"$WORK/gate/held"
while [ -e "$WORK/gate/hold" ]; do sleep 0.05; done
exec "\$@"
EOF
chmod +x "$WORK/launcher"

# start NAME [ARG...]: run.sh ARG... in the copy, in a session of its own
# (its process group as the console's; without this shell's hold on the
# lock); NAME.out, NAME.err. finish NAME:
# wait for it, set RC. RUN_ENV: more variables for the run.
declare -A PID
start() {
    local name=$1
    shift
    # shellcheck disable=SC2086
    setsid env --default-signal=INT,QUIT -u DISPLAY -u WAYLAND_DISPLAY -u DEMOTAVRIN_BUILD \
        XDG_RUNTIME_DIR="$WORK/runs" XDG_CACHE_HOME="$WORK/cache" HOME="$WORK/home" \
        CMAKE_BUILD_PARALLEL_LEVEL=${JOBS:-3} CMAKE_CXX_COMPILER_LAUNCHER="$WORK/launcher" ${RUN_ENV:-} \
        "${RUN_SH:-$C/run.sh}" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" </dev/null 8<&- &
    PID[$name]=$!
    STARTED="$STARTED $!"
}
finish() {
    local name=$1 end=$((SECONDS + 1200))
    while kill -0 "${PID[$name]}" 2>/dev/null && [ $SECONDS -lt $end ]; do sleep 0.05; done
    kill -0 "${PID[$name]}" 2>/dev/null && fail "$name: run.sh did not end; stdout: $(cat "$WORK/$name.out")"
    wait "${PID[$name]}"
    RC=$?
}
# until_file NAME FILE: wait until FILE exists while run NAME goes on.
# until_line NAME PATTERN: the same until its stdout has a line PATTERN.
until_file() {
    while [ ! -e "$2" ]; do
        kill -0 "${PID[$1]}" 2>/dev/null || fail "$1: run.sh ended early; stdout: $(cat "$WORK/$1.out"); stderr: $(cat "$WORK/$1.err")"
        sleep 0.05
    done
}
# reached NAME: the run started its program (which found no display).
reached() {
    grep -q "cannot open the graphics window" "$WORK/$1.err" ||
        fail "$1: run.sh did not start the program; stdout: $(cat "$WORK/$1.out"); stderr: $(cat "$WORK/$1.err")"
}
# quiet NAME [ARG...]: a run that builds nothing and says nothing of it.
quiet() {
    start "$@"
    finish "$1"
    reached "$1"
    [ ! -s "$WORK/$1.out" ] || fail "$1: a run with nothing to build said: $(cat "$WORK/$1.out")"
    [ "$(grep -vc "cannot open the graphics window" "$WORK/$1.err")" -eq 0 ] ||
        fail "$1: a run with nothing to build said on stderr: $(cat "$WORK/$1.err")"
}
until_line() {
    while ! grep -q "$2" "$WORK/$1.out"; do
        kill -0 "${PID[$1]}" 2>/dev/null || fail "$1: run.sh ended without \"$2\"; stdout: $(cat "$WORK/$1.out"); stderr: $(cat "$WORK/$1.err")"
        sleep 0.05
    done
}
compiled() { grep -c "compiling $2\$" "$WORK/$1.out"; }

# The first two runs, at once: one configures, each builds its program.
start first
start firstcr --cr
finish first
finish firstcr
reached first
reached firstcr
n=$(cat "$WORK/first.out" "$WORK/firstcr.out" | grep -c "^configuring the build in build/ …")
[ "$n" -eq 1 ] || fail "the first two runs configured $n times: $(cat "$WORK/first.out" "$WORK/firstcr.out")"
grep -q "^building DemoTavrin-AR …" "$WORK/first.out" || fail "the first run did not build: $(cat "$WORK/first.out")"
quiet again
quiet againcr --cr
echo "the first two runs, at once, configured once, built and started their programs; the next ones built nothing"

# Another run's build holds the lock: this one waits, then goes on.
touch "$C/common/PolygonFile.cpp"
exec 8<"$C/build"
flock 8
start waiting --cr
until_line waiting "^waiting for another run's build …"
! grep -q "building\|cannot open" "$WORK/waiting.out" "$WORK/waiting.err" || fail "a waiting run went on: $(cat "$WORK/waiting.out" "$WORK/waiting.err")"
start stopped
until_line stopped "^waiting for another run's build …"
kill -s INT -- "-${PID[stopped]}"
finish stopped
[ $RC -eq 130 ] || fail "Ctrl+C while waiting for the lock: exit code $RC, expected 130"
exec 8<&-
finish waiting
reached waiting
[ "$(compiled waiting common/PolygonFile.cpp)" -eq 1 ] || fail "the waiting run did not build: $(cat "$WORK/waiting.out")"
echo "a run waits while another holds the build's lock (Ctrl+C ends the wait, 130), then builds and starts its program"

# Rounds of two runs at once after a change.
changed=(common/PolygonFile.cpp tools/check_polygon.cpp tools/PolygonCheck.cpp)
for round in 1 2 3 4; do
    for f in "${changed[@]}"; do touch "$C/$f"; done
    start ar$round
    start cr$round --cr
    finish ar$round
    finish cr$round
    reached ar$round
    reached cr$round
    for f in "${changed[@]}"; do
        n=$(($(compiled ar$round "$f") + $(compiled cr$round "$f")))
        [ $n -eq 1 ] || fail "round $round: $f compiled $n times: $(cat "$WORK/ar$round.out" "$WORK/cr$round.out")"
    done
    quiet after$round
    quiet after${round}cr --cr
    echo "round $round: both runs started their programs, every changed file was compiled once, the next runs built nothing"
done

# Ctrl+C and Ctrl+\ during the build: the run ends at once by the key,
# with one line; the next run goes on from where the build stopped.
# signal | exit code
for k in "INT 130" "QUIT 131"; do
    read -r sig code <<<"$k"
    for f in common/PolygonFile.cpp common/Polylines.cpp common/KeyLoop.cpp; do touch "$C/$f"; done
    rm -rf "$WORK/gate/passed" "$WORK/gate/held"
    : >"$WORK/gate/hold"
    JOBS=1 start stop$sig
    until_file stop$sig "$WORK/gate/held"
    until_line stop$sig '^  \[1/[0-9]*\] compiling ' 
    kill -s "$sig" -- "-${PID[stop$sig]}"
    finish stop$sig
    rm -f "$WORK/gate/hold"
    [ $RC -eq "$code" ] || fail "SIG$sig during the build: exit code $RC, expected $code; stderr: $(cat "$WORK/stop$sig.err")"
    [ "$(cat "$WORK/stop$sig.err")" = "run.sh: interrupted" ] ||
        fail "SIG$sig during the build: stderr is not the one line \"run.sh: interrupted\": $(cat "$WORK/stop$sig.err")"
    done_before=$(sed -n 's/^  \[1\/[0-9]*\] compiling //p' "$WORK/stop$sig.out")
    [ -n "$done_before" ] || fail "SIG$sig during the build: nothing was compiled before it: $(cat "$WORK/stop$sig.out")"
    ! grep -q "^starting" "$WORK/stop$sig.out" || fail "SIG$sig during the build: a program was started"
    start resume$sig
    finish resume$sig
    reached resume$sig
    [ "$(compiled resume$sig "$done_before")" -eq 0 ] ||
        fail "after SIG$sig: $done_before, compiled before it, was compiled again: $(cat "$WORK/resume$sig.out")"
    grep -q "compiling " "$WORK/resume$sig.out" || fail "after SIG$sig: the next run compiled nothing: $(cat "$WORK/resume$sig.out")"
    quiet after$sig
    echo "SIG$sig during the build: \"run.sh: interrupted\", exit code $code; the next run went on from there, the one after built nothing"
done

# A TMPDIR that does not exist: the compiler and the run use /tmp.
touch "$C/common/PolygonFile.cpp"
RUN_ENV="TMPDIR=$WORK/no-such-dir XDG_RUNTIME_DIR=" start notmp
finish notmp
reached notmp
[ "$(compiled notmp common/PolygonFile.cpp)" -eq 1 ] || fail "TMPDIR that does not exist: no build: $(cat "$WORK/notmp.out" "$WORK/notmp.err")"
echo "a TMPDIR that does not exist: built and started the program"

# The checkout mounted read-only, in a private mount namespace of its own.
# After each case a run of the writable checkout brings the build up to
# date again (and the change is undone first where it can be).
# what | a change before the run ("" none) | its undoing | "runs" or "cannot build"
readonly_cases=(
    "built, nothing changed|||runs"
    "a source changed|touch common/PolygonFile.cpp||cannot build"
    "a CMakeLists.txt changed|touch common/CMakeLists.txt||cannot build"
    "a source added to a globbed directory|touch common/AddedHere.cpp|rm common/AddedHere.cpp|cannot build"
)
if ! unshare -m true 2>/dev/null; then
    echo "skipped: the read-only checkout (needs root for a private mount namespace)"
else
    cat >"$WORK/readonly.sh" <<EOF
#!/bin/bash
exec unshare -m bash -c 'mount --bind "\$0" "\$0" && mount -o remount,bind,ro "\$0" || exit 99; exec "\$0/run.sh" "\$@"' "$C" "\$@"
EOF
    chmod +x "$WORK/readonly.sh"
    for c in "${readonly_cases[@]}"; do
        IFS='|' read -r what change undo expected <<<"$c"
        (cd "$C" && eval "$change") || fail "$what: cannot make the change"
        RUN_SH="$WORK/readonly.sh" start ro
        finish ro
        [ $RC -ne 99 ] || fail "$what: cannot mount the checkout read-only"
        if [ "$expected" = runs ]; then
            reached ro
            [ ! -s "$WORK/ro.out" ] && [ "$(grep -vc "cannot open the graphics window" "$WORK/ro.err")" -eq 0 ] ||
                fail "$what: the read-only run said: $(cat "$WORK/ro.out" "$WORK/ro.err")"
        else
            [ $RC -ne 0 ] || fail "$what: exit code 0"
            [ "$(wc -l <"$WORK/ro.err")" -eq 1 ] && grep -q "cannot be written.*DEMOTAVRIN_BUILD=DIR" "$WORK/ro.err" ||
                fail "$what: not one line on how to get on: $(cat "$WORK/ro.err")"
            ! grep -q "cannot open the graphics window" "$WORK/ro.err" || fail "$what: a program was started"
        fi
        echo "the checkout read-only, $what: $expected"
        (cd "$C" && eval "$undo") || fail "$what: cannot undo the change"
        start catchup
        finish catchup
        reached catchup
    done
fi
echo "run.sh build test passed"
