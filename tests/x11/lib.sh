# Shell helpers for tests and benchmarks that run a kit window program under
# their own Xvfb. Source this file from bash; everything started here is
# killed when the sourcing shell exits. Every wait is for an event or a
# state; its timeout (seconds of wall-clock time) only guards against a
# hang, so the timeouts given are generous: a busy machine may be slow.
#
#   x11_fail MESSAGE...           print "FAIL: MESSAGE" on stderr and exit 1
#   x11_workdir                   make a temporary directory, set X11_WORK
#                                 (removed at exit unless X11_KEEP=1)
#   x11_start_xvfb [WxH]          start Xvfb on a free display (default
#                                 1920x1080, depth X11_XVFB_DEPTH or 24, no
#                                 window manager), export DISPLAY, set
#                                 X11_XVFB_PID (called again: one more
#                                 server, DISPLAY names it)
#   x11_stop_xvfb                 stop those servers (also done at exit)
#   x11_session [WxH]             x11_workdir and x11_start_xvfb, then cd into
#                                 X11_WORK
#   x11_track PID                 kill PID at exit if it still runs
#   x11_find_window [TIMEOUT_S] [PID]
#                                 print the id of the window captioned
#                                 "Windows BGI" (of process PID when given)
#                                 once it is mapped (status 1 when none
#                                 appears in time, default 10 s, or when
#                                 process PID has ended)
#   x11_focus W                   give window W the keyboard focus
#   x11_keys W KEY...             focus W and type the keys (xdotool names:
#                                 a, Return, Up, Escape, F1 ...)
#   x11_geometry W                print "WIDTH HEIGHT" of window W
#   x11_screenshot W FILE.png     capture window W as FILE.png.rgb (raw RGB)
#                                 and FILE.png.size ("WIDTH HEIGHT"); with
#                                 X11_CAPTURE (the x11_capture program) in
#                                 one cheap step, and FILE.png itself only
#                                 when X11_KEEP=1; without it through xwd
#                                 and ImageMagick, FILE.png too (exact at
#                                 depth 24 only: ImageMagick reads a 16-bit
#                                 BLACK as 080008)
#   x11_pixel FILE.png X Y        print the pixel's colour as RRGGBB (upper case)
#   x11_expect_pixel FILE.png X Y RRGGBB WHAT
#                                 x11_fail unless the pixel has that colour
#   x11_count_color FILE.png X Y W H RRGGBB
#                                 print how many pixels of that rectangle
#                                 have exactly that colour (counted by
#                                 X11_COUNT_BOXES, the x11_count_boxes
#                                 program, when it is set)
#   x11_close W                   send W the close-box message (needs
#                                 X11_CLOSE_HELPER, the x11_close_window program)
#   x11_wait_exit PID TIMEOUT_S   wait for child PID; return its exit code, or
#                                 124 after killing it when it outlives the timeout
#   x11_wait_output FILE LINES TIMEOUT_S
#                                 wait until FILE has at least LINES lines
#   x11_waits_untimed PID         status 0 when the main thread of PID is
#                                 blocked in a wait without a timeout (for a
#                                 key, say), not in a delay or running
#   x11_until_waiting PID TIMEOUT_S
#                                 wait until x11_waits_untimed PID holds
#   x11_until_delaying PID TIMEOUT_S
#                                 wait until the main thread of PID sleeps
#                                 in a delay (clock_nanosleep)
#   x11_thread_wakes PID NAME     print the wakes of PID's thread NAME so far
#   x11_start_program PROG POLYGON NAME
#                                 copy POLYGON to NAME here and start PROG
#                                 (no sound device; out.txt, err.txt); sets
#                                 P and W, or fails when no window appears
#   x11_alive                     fail when the program $P has ended
#   x11_until_pixel X Y RRGGBB TIMEOUT_S
#                                 screenshots of $W into shot.png until the
#                                 pixel has that colour, or fail
#   x11_until_pixels TIMEOUT_S "X Y RRGGBB WHAT"...
#                                 screenshots of $W into shot.png until every
#                                 pixel has its colour, or fail naming those
#                                 that have not
#   x11_until TIMEOUT_S CHECK [ARG...]
#                                 screenshots of $W into shot.png until the
#                                 function CHECK (looking at shot.png; status
#                                 0 when all is right, else it prints what
#                                 is wrong) passes, or fail with its words
#   x11_help_pixels FILE.png      print the pixels of a program's help-line
#                                 row in the colours the circuit can leave current
#   x11_play_until PROBE NAME OUTPUT CHECK [ARG...]
#                                 the probe plays NAME into OUTPUT (SDL's
#                                 disk driver) until CHECK holds of it, then
#                                 stops (play.out, play.err)
#
# Example:
#   . tests/x11/lib.sh; x11_workdir; x11_start_xvfb
#   ./prog > "$X11_WORK/out" & P=$!; x11_track $P
#   W=$(x11_find_window 10 $P) || x11_fail "no window"
#   x11_keys "$W" a Return; x11_screenshot "$W" "$X11_WORK/s.png"
#   [ "$(x11_pixel "$X11_WORK/s.png" 250 200)" = FFFF00 ] || x11_fail "not yellow"
#   x11_close "$W"; x11_wait_exit $P 5; [ $? -eq 0 ] || x11_fail "exit code"

X11_WORK=""
X11_XVFB_PID=""
X11_XVFB_ALL=""
X11_TRACKED=""
X11_WATCHDOGS=""
X11_CONVERT=/usr/bin/convert  # the real ImageMagick; another "convert" may come first on the PATH

x11_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

x11_cleanup() {
    local p
    for p in $X11_TRACKED; do
        kill -9 "$p" 2>/dev/null
    done
    x11_stop_xvfb
    if [ -n "$X11_WORK" ] && [ "${X11_KEEP:-0}" != 1 ]; then
        rm -rf "$X11_WORK"
    fi
}
trap x11_cleanup EXIT
trap 'exit 130' INT TERM

x11_track() { X11_TRACKED="$X11_TRACKED $1"; }

x11_workdir() {
    X11_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kit-x11.XXXXXX") || x11_fail "cannot make a temporary directory"
    if [ "${X11_KEEP:-0}" = 1 ]; then echo "keeping $X11_WORK" >&2; fi
}

x11_start_xvfb() {
    local size=${1:-1920x1080} fdfile n end
    command -v Xvfb >/dev/null || x11_fail "Xvfb is not installed"
    fdfile=$(mktemp "${TMPDIR:-/tmp}/kit-xvfb.XXXXXX")
    # -displayfd: the server picks a free display number itself and writes it.
    # X11_XVFB_ARGS: more server options, e.g. "-extension MIT-SHM" for a
    # server that shares no memory with its clients, as a remote one.
    # shellcheck disable=SC2086
    Xvfb -displayfd 3 -screen 0 "${size}x${X11_XVFB_DEPTH:-24}" -nolisten tcp -noreset ${X11_XVFB_ARGS:-} 3>"$fdfile" >/dev/null 2>&1 &
    X11_XVFB_PID=$!
    X11_XVFB_ALL="$X11_XVFB_ALL $X11_XVFB_PID"
    # Should this shell be killed outright (a test timeout), the server
    # still goes away.
    (
        while kill -0 $$ 2>/dev/null; do sleep 0.5; done
        kill "$X11_XVFB_PID"
    ) >/dev/null 2>&1 </dev/null &
    X11_WATCHDOGS="$X11_WATCHDOGS $!"
    n=""
    end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        n=$(tr -dc 0-9 <"$fdfile")
        [ -n "$n" ] && break
        kill -0 "$X11_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$fdfile"
    [ -n "$n" ] || x11_fail "Xvfb did not start"
    export DISPLAY=":$n"
    unset WAYLAND_DISPLAY
}

x11_stop_xvfb() {
    local p
    for p in $X11_WATCHDOGS; do
        kill "$p" 2>/dev/null
    done
    X11_WATCHDOGS=""
    for p in $X11_XVFB_ALL; do
        kill "$p" 2>/dev/null
        x11_wait_exit "$p" 10 >/dev/null 2>&1
    done
    X11_XVFB_ALL=""
    X11_XVFB_PID=""
}

x11_session() {
    x11_workdir
    x11_start_xvfb "${1:-1920x1080}"
    cd "$X11_WORK" || x11_fail "no work directory"
}

x11_find_window() {
    local t=${1:-10} pid=${2:-} end w
    # With a PID, only that process's window (its _NET_WM_PID): the window of
    # a process that has just ended may still be on the display.
    local of_pid=()
    [ -n "$pid" ] && of_pid=(--all --pid "$pid")
    end=$((SECONDS + t))
    while :; do
        w=$(timeout 30 xdotool search --onlyvisible "${of_pid[@]}" --name '^Windows BGI$' 2>/dev/null | head -n 1)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then return 1; fi
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

x11_focus() {
    timeout 30 xdotool windowfocus --sync "$1" >/dev/null 2>&1 || timeout 30 xdotool windowfocus "$1" >/dev/null 2>&1
}

x11_keys() {
    local w=$1
    shift
    x11_focus "$w" || return 1
    local k
    for k in "$@"; do
        timeout 30 xdotool key --delay 30 "$k" || return 1
    done
}

x11_geometry() {
    local WIDTH="" HEIGHT="" X Y SCREEN WINDOW
    eval "$(timeout 30 xdotool getwindowgeometry --shell "$1")"
    echo "$WIDTH $HEIGHT"
}

x11_screenshot() {
    local w=$1 out=$2
    if [ -n "${X11_CAPTURE:-}" ]; then
        # One small process, no image files to encode and decode.
        timeout 30 "$X11_CAPTURE" "$w" "$out.rgb" >"$out.size" || return 1
        [ "${X11_KEEP:-0}" != 1 ] && return 0
        # Kept for a person to look at.
        local width height
        read -r width height <"$out.size"
        timeout 30 "$X11_CONVERT" -size "${width}x${height}" -depth 8 "rgb:$out.rgb" "png:$out" || return 1
        return 0
    fi
    timeout 30 xwd -id "$w" -silent >"$out.xwd" || return 1
    timeout 30 "$X11_CONVERT" "xwd:$out.xwd" "png:$out" || return 1
    rm -f "$out.xwd"
    timeout 30 "$X11_CONVERT" "$out" -depth 8 "rgb:$out.rgb" || return 1
    timeout 30 /usr/bin/identify -format '%w %h' "$out" >"$out.size" || return 1
}

x11_pixel() {
    local f=$1 x=$2 y=$3 w h
    read -r w h <"$f.size"
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ "$x" -ge "$w" ] || [ "$y" -ge "$h" ]; then
        echo "outside"
        return 1
    fi
    od -An -v -tx1 -j $(((y * w + x) * 3)) -N3 "$f.rgb" | tr -d ' \n' | tr a-f A-F
    echo
}

x11_expect_pixel() {
    local got
    got=$(x11_pixel "$1" "$2" "$3")
    [ "$got" = "$4" ] || x11_fail "pixel ($2,$3) is $got, expected $4 ($5)"
}

x11_count_color() {
    local f=$1 x=$2 y=$3 w=$4 h=$5 c width height
    if [ -n "${X11_COUNT_BOXES:-}" ]; then
        read -r width height <"$f.size"
        timeout 30 "$X11_COUNT_BOXES" "$f.rgb" "$width" "box $x $y $w $h $6" | awk '$2 != "nonblack" { print $3 }'
        return
    fi
    c=$(echo "$6" | tr A-F a-f)
    timeout 30 "$X11_CONVERT" "$f" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 rgb:- |
        od -An -v -tx1 -w3 | tr -d ' ' | grep -c "^$c\$"
}

x11_close() {
    [ -n "${X11_CLOSE_HELPER:-}" ] || x11_fail "X11_CLOSE_HELPER is not set"
    timeout 30 "$X11_CLOSE_HELPER" "$1"
}

x11_wait_exit() {
    local pid=$1 end=$((SECONDS + $2))
    while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $end ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid" 2>/dev/null
}

x11_wait_output() {
    local f=$1 lines=$2 end=$((SECONDS + $3))
    while :; do
        [ -f "$f" ] && [ "$(wc -l <"$f")" -ge "$lines" ] && return 0
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

# The main thread (its id is the process's) sits in futex(2) with no
# timeout, a condition variable's wait for a key (not a delay's sleep), and
# has not woken between two looks: not a lock held for a moment.
x11_waits_untimed() {
    local t=/proc/$1/task/$1 nr args switches again
    read -r nr args <"$t/syscall" 2>/dev/null || return 1
    set -- $args
    [ "$nr" = 202 ] && [ "${4:-}" = 0x0 ] || return 1
    switches=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null)
    sleep 0.1
    [ "$(cat "$t/syscall" 2>/dev/null)" = "$nr $args" ] || return 1
    again=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null)
    [ -n "$switches" ] && [ "$switches" = "$again" ]
}

x11_until_delaying() {
    local pid=$1 end=$((SECONDS + $2)) nr rest
    while :; do
        read -r nr rest <"/proc/$pid/task/$pid/syscall" 2>/dev/null || return 1
        [ "$nr" = 230 ] && return 0
        [ $SECONDS -lt $end ] || return 1
        sleep 0.02
    done
}

x11_until_waiting() {
    local pid=$1 end=$((SECONDS + $2))
    while :; do
        x11_waits_untimed "$pid" && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

x11_start_program() {
    cp "$2" "$3" || x11_fail "no polygon $2"
    SDL_AUDIODRIVER=dummy "$1" >out.txt 2>err.txt &
    P=$!
    x11_track $P
    W=$(x11_find_window 60 $P) || x11_fail "no window appeared; stderr: $(cat err.txt)"
}

x11_alive() {
    kill -0 "$P" 2>/dev/null || x11_fail "the program ended early; stderr: $(cat err.txt)"
}

x11_until_pixel() {
    local end=$((SECONDS + $4))
    while :; do
        x11_alive
        x11_screenshot "$W" shot.png || x11_fail "no screenshot"
        [ "$(x11_pixel shot.png "$1" "$2")" = "$3" ] && return 0
        [ $SECONDS -lt $end ] || break
        sleep 0.25
    done
    x11_fail "pixel ($1,$2) is $(x11_pixel shot.png "$1" "$2") after $4 s, expected $3"
}

# One check of x11_until: the pixels "X Y RRGGBB WHAT" of shot.png.
x11_pixels_are() {
    local spec x y c what got wrong=""
    for spec in "$@"; do
        read -r x y c what <<<"$spec"
        got=$(x11_pixel shot.png "$x" "$y")
        [ "$got" = "$c" ] || wrong="$wrong; pixel ($x,$y) is $got, expected $c ($what)"
    done
    [ -z "$wrong" ] && return 0
    echo "${wrong#; }"
    return 1
}

x11_until_pixels() {
    local t=$1
    shift
    x11_until "$t" x11_pixels_are "$@"
}

x11_until() {
    local t=$1 end=$((SECONDS + $1)) check=$2 why
    shift 2
    while :; do
        [ -z "${P:-}" ] || x11_alive
        x11_screenshot "$W" shot.png || x11_fail "no screenshot"
        why=$("$check" "$@") && return 0
        [ $SECONDS -lt $end ] || break
        sleep 0.25
    done
    x11_fail "after $t s: $why"
}

# The help line's row (y 912..935) in LIGHTBLUE, LIGHTRED and YELLOW.
x11_help_pixels() {
    echo $(($(x11_count_color "$1" 212 912 1600 24 8080FF) + $(x11_count_color "$1" 212 912 1600 24 FF8080) +
        $(x11_count_color "$1" 212 912 1600 24 FFFF00)))
}

# x11_thread_wakes PID NAME: voluntary context switches (wakes) of the
# process's thread called NAME (0 when there is none).
x11_thread_wakes() {
    local t
    for t in /proc/"$1"/task/*; do
        [ "$(cat "$t/comm" 2>/dev/null)" = "$2" ] || continue
        awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status"
        return
    done
    echo 0
}

# x11_play_until PROBE NAME OUTPUT CHECK [ARG...]: the probe plays the sound
# NAME through SDL's disk audio driver into OUTPUT until "CHECK OUTPUT
# ARG..." holds of what the device has written (or a minute has passed, or
# the probe ended), then it is told to stop (PLAY_MODE: the probe's mode,
# sound by default). A busy machine's audio thread may be late, so this
# waits for the data, not for a time. The probe's stdout is in play.out, its
# stderr in play.all and, without SDL's own "CRITICAL:" lines, in play.err.
x11_play_until() {
    local probe=$1 name=$2 out=$3 check=$4 p rc end=$((SECONDS + 60))
    shift 4
    rm -f "$out"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" "$probe" "${PLAY_MODE:-sound}" "$name" 0 >play.out 2>play.all &
    p=$!
    x11_track $p
    while ! "$check" "$out" "$@" && kill -0 $p 2>/dev/null && [ $SECONDS -lt $end ]; do
        sleep 0.1
    done
    kill -USR1 $p 2>/dev/null
    x11_wait_exit $p 60
    rc=$?
    grep -v '^CRITICAL: ' play.all >play.err
    return $rc
}
