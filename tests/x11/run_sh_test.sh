#!/bin/bash
# ./run.sh gives every run a working directory of its own. Three runs, each
# on a display of its own and started one second after the one before:
# DemoTavrin-AR on the square, DemoTavrin-AR on a small rectangle,
# DemoTavrin-CR on its tooth. Each program works in its own new directory
# holding its own polygon file, and each window at the key loop equals the
# renderer's picture of that file; a key then ends the run (exit code 0).
# Beside them, runs ended during the banner by the close box (0), by SIGINT
# and by SIGTERM sent to run.sh (which ends as its program does, 130 and
# 143; the program goes too), and by Ctrl+C and Ctrl+\ as a console sends
# them, to run.sh's process group (130 and 131), and by SIGQUIT sent to the
# program alone (131); none of them puts a word of bash's on the console.
# No directory of any run is left. The
# programs are those already built (DEMOTAVRIN_BUILD); no sound device is
# used.
#   run_sh_test.sh BUILD_DIR DEMO_RENDER CLOSE_HELPER
set -u
. "$(dirname "$0")/lib.sh"
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(realpath "$1")
RENDER=$(realpath "$2")
export X11_CLOSE_HELPER=$(realpath "$3")

x11_workdir
cd "$X11_WORK" || x11_fail "no work directory"
mkdir runs cache
export XDG_RUNTIME_DIR="$X11_WORK/runs" XDG_CACHE_HOME="$X11_WORK/cache" DEMOTAVRIN_BUILD="$BUILD"
export SDL_AUDIODRIVER=dummy

# what | run.sh option | polygon file | the name the program reads | where
# run.sh runs ("console": in a session of its own, as the foreground
# process group of a console)
cases=(
    "DemoTavrin-AR on the square||$ROOT/examples/square/DataPellorin-AR.txt|DataPellorin-AR.txt"
    "DemoTavrin-AR on a small rectangle||$ROOT/tests/fixtures/small-rectangle.txt|DataPellorin-AR.txt"
    "DemoTavrin-CR on its tooth|--cr|$ROOT/examples/tooth/DataPellorin-CR.txt|DataPellorin-CR.txt"
    "the close box|--cr|$ROOT/examples/square/DataPellorin-CR.txt|DataPellorin-CR.txt"
    "SIGINT to run.sh (Ctrl+C)||$ROOT/examples/square/DataPellorin-AR.txt|DataPellorin-AR.txt"
    "SIGTERM to run.sh||$ROOT/examples/square/DataPellorin-AR.txt|DataPellorin-AR.txt"
    "Ctrl+C in the console|--cr|$ROOT/examples/square/DataPellorin-CR.txt|DataPellorin-CR.txt|console"
    "Ctrl+\\ in the console||$ROOT/examples/square/DataPellorin-AR.txt|DataPellorin-AR.txt|console"
    "SIGQUIT to the program|--cr|$ROOT/examples/square/DataPellorin-CR.txt|DataPellorin-CR.txt"
)

# start_run INDEX: run.sh for cases[INDEX] on display D[INDEX] (a new one
# unless set); sets R[INDEX]. find_run INDEX: sets PROG[INDEX] (the program
# run.sh started) and WIN[INDEX] (its window). SIGINT and SIGQUIT get their
# default actions back, which a background job of a script would not have.
R=() D=() PROG=() WIN=()
start_run() {
    local i=$1 what option polygon name where args=() session=()
    IFS='|' read -r what option polygon name where <<<"${cases[$i]}"
    if [ -z "${D[$i]:-}" ]; then
        x11_start_xvfb 1920x1080
        D[$i]=$DISPLAY
    fi
    [ -n "$option" ] && args=("$option")
    [ "$where" = console ] && session=(setsid)
    DISPLAY=${D[$i]} "${session[@]}" env --default-signal=INT,QUIT "$ROOT/run.sh" "${args[@]}" "$polygon" >"out$i.txt" 2>"err$i.txt" &
    R[$i]=$!
    x11_track "${R[$i]}"
}
find_run() {
    local i=$1 what option polygon name exe c end
    IFS='|' read -r what option polygon name _ <<<"${cases[$i]}"
    exe="$BUILD/anticlockwise/DemoTavrin-AR"
    [ "$option" = --cr ] && exe="$BUILD/clockwise/DemoTavrin-CR"
    exe=$(realpath "$exe")
    end=$((SECONDS + 60))
    PROG[$i]=""
    while [ -z "${PROG[$i]}" ] && [ $SECONDS -lt $end ] && kill -0 "${R[$i]}" 2>/dev/null; do
        for c in "${R[$i]}" $(pgrep -P "${R[$i]}"); do
            [ "$(readlink "/proc/$c/exe")" = "$exe" ] && PROG[$i]=$c
        done
        [ -n "${PROG[$i]}" ] || sleep 0.05
    done
    [ -n "${PROG[$i]}" ] || x11_fail "$what: run.sh started no program (the program run.sh started or became); stderr: $(cat "err$i.txt")"
    x11_track "${PROG[$i]}"
    WIN[$i]=$(DISPLAY=${D[$i]} x11_find_window 60 "${PROG[$i]}") ||
        x11_fail "$what: no window appeared; stderr: $(cat "err$i.txt")"
}

# in_own_directory INDEX: the program works in a new directory under
# XDG_RUNTIME_DIR that holds a copy of its polygon file and of the tune.
in_own_directory() {
    local i=$1 what option polygon name dir
    IFS='|' read -r what option polygon name _ <<<"${cases[$i]}"
    dir=$(readlink "/proc/${PROG[$i]}/cwd") || x11_fail "$what: no working directory"
    [ "$(dirname "$dir")" = "$XDG_RUNTIME_DIR" ] || x11_fail "$what: the program works in $dir"
    cmp -s "$dir/$name" "$polygon" || x11_fail "$what: $dir/$name is not a copy of $polygon"
    ls "$dir"/*.wav >/dev/null 2>&1 || x11_fail "$what: no tune in $dir"
    echo "$dir"
}

# shows_render INDEX: check for x11_until, shot.png against render INDEX.
shows_render() {
    local differ
    cmp -s shot.png.rgb "render$1.rgb" && return 0
    differ=$(cmp -l shot.png.rgb "render$1.rgb" 2>/dev/null | wc -l)
    echo "the window differs from the renderer's picture of the run's file in $differ bytes"
    return 1
}

# Three runs side by side, one second apart; a program reads its file only
# after its banner, when every run has started.
for i in 0 1 2; do
    x11_start_xvfb 1920x1080
    D[$i]=$DISPLAY
done
for i in 0 1 2; do
    [ "$i" -eq 0 ] || sleep 1
    start_run "$i"
done
dirs=""
for i in 0 1 2; do
    find_run "$i"
    dirs="$dirs $(in_own_directory "$i")" || exit 1
done
[ "$(printf '%s\n' $dirs | sort -u | wc -l)" -eq 3 ] || x11_fail "the runs share directories:$dirs"

# The renderer's picture of each file at the key loop, as raw RGB.
n=0
for c in "${cases[@]:0:3}"; do
    IFS='|' read -r what option polygon name _ <<<"$c"
    mkdir "render$n"
    cp "$polygon" "render$n/$name"
    program=ar
    [ "$option" = --cr ] && program=cr
    "$RENDER" -p $program -s "render$n" "render$n.png" >/dev/null 2>"render$n.err" ||
        x11_fail "$what: the renderer failed: $(cat "render$n.err")"
    "$X11_CONVERT" "render$n.png" -depth 8 "rgb:render$n.rgb" || x11_fail "cannot convert render$n.png"
    n=$((n + 1))
done

# The other ways of ending, during the banner: the close box, SIGINT and
# SIGTERM sent to run.sh, Ctrl+C and Ctrl+\ to its process group, SIGQUIT
# to the program.
for i in 3 4 5 6 7 8; do
    start_run "$i"
done
for i in 3 4 5 6 7 8; do
    find_run "$i"
    in_own_directory "$i" >/dev/null || exit 1
done
DISPLAY=${D[3]} x11_close "${WIN[3]}" || x11_fail "the close box: close helper failed"
kill -s INT "${R[4]}"
kill -s TERM "${R[5]}"
kill -s INT -- "-${R[6]}"
kill -s QUIT -- "-${R[7]}"
kill -s QUIT "${PROG[8]}"
# case | run.sh's exit code
for e in "3 0" "4 130" "5 143" "6 130" "7 131" "8 131"; do
    read -r i expected <<<"$e"
    IFS='|' read -r what _ <<<"${cases[$i]}"
    x11_wait_exit "${R[$i]}" 60
    rc=$?
    [ $rc -eq "$expected" ] || x11_fail "$what: run.sh ended with exit code $rc, expected $expected; stderr: $(cat "err$i.txt")"
    x11_wait_exit "${PROG[$i]}" 60 >/dev/null || [ $? -ne 124 ] || x11_fail "$what: the program still ran"
    ! grep -qE "line [0-9]+|Quit|Interrupt|env --default" "err$i.txt" || x11_fail "$what: bash's words on the console: $(cat "err$i.txt")"
    echo "$what: run.sh ended with exit code $rc"
done

for i in 0 1 2; do
    IFS='|' read -r what _ <<<"${cases[$i]}"
    P=${PROG[$i]} W=${WIN[$i]} DISPLAY=${D[$i]} x11_until 240 shows_render "$i" || exit 1
    echo "$what: the window at the key loop is the renderer's picture of its file"
done
for i in 0 1 2; do
    IFS='|' read -r what _ <<<"${cases[$i]}"
    DISPLAY=${D[$i]} x11_keys "${WIN[$i]}" x || x11_fail "$what: xdotool could not type"
    x11_wait_exit "${R[$i]}" 60
    rc=$?
    [ $rc -eq 0 ] || x11_fail "$what: run.sh ended with exit code $rc after a key, expected 0; stderr: $(cat "err$i.txt")"
done
[ -z "$(ls -A "$XDG_RUNTIME_DIR")" ] || x11_fail "left behind: $(ls -A "$XDG_RUNTIME_DIR")"

echo "run.sh test passed"
