#!/bin/bash
# Pacing of the programs in a real window under their own Xvfb: the wall
# time from the start of a run to its key loop, against the sum of the
# delays the run asks for before it (told by the same program on the
# headless kit). Runs of each example go side by side; prints min and
# median. Goal: ratio <= 1.003. Asserts nothing.
#   bench/pacing.sh BUILD_DIR [RUNS]
# Cases: DemoTavrin-AR on the square and on the bundled comb; DemoTavrin-CR
# on its bundled example once the program is built.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
. "$ROOT/tests/x11/lib.sh"
BUILD=$(realpath "${1:?usage: pacing.sh BUILD_DIR [RUNS]}")
RUNS=${2:-6}
TIMER="$BUILD/bench/keyloop_time"
[ -x "$TIMER" ] || x11_fail "no $TIMER: build the target keyloop_time first"

x11_workdir
x11_start_xvfb 1920x1080
export SDL_AUDIODRIVER=dummy  # no sound card needed; the sound file is absent

# case NAME PROGRAM_DIR PROGRAM POLYGON_FILE EXAMPLE
cases=()
add_case() { cases+=("$1|$2|$3|$4|$5"); }
add_case "DemoTavrin-AR, square" anticlockwise DemoTavrin-AR DataPellorin-AR.txt "$ROOT/examples/square/DataPellorin-AR.txt"
add_case "DemoTavrin-AR, comb" anticlockwise DemoTavrin-AR DataPellorin-AR.txt "$ROOT/examples/DataPellorin-AR.txt"
if [ -x "$BUILD/clockwise/DemoTavrin-CR" ] && [ -f "$ROOT/examples/DataPellorin-CR.txt" ]; then
    add_case "DemoTavrin-CR, example" clockwise DemoTavrin-CR DataPellorin-CR.txt "$ROOT/examples/DataPellorin-CR.txt"
else
    echo "DemoTavrin-CR: not built (or no examples/DataPellorin-CR.txt); skipped"
fi

# Every run of every case at once, each in a directory of its own.
n=0
pids=()
for c in "${cases[@]}"; do
    IFS='|' read -r name dir prog poly example <<<"$c"
    exe="$BUILD/$dir/$prog"
    tally="$BUILD/bench/delays_$prog"
    [ -x "$exe" ] && [ -x "$tally" ] || x11_fail "$name: build the targets $prog and delays_$prog first"
    mkdir -p "$X11_WORK/case$n/headless"
    cp "$example" "$X11_WORK/case$n/headless/$poly"
    (cd "$X11_WORK/case$n/headless" && "$tally" >/dev/null 2>tally.txt)
    for r in $(seq "$RUNS"); do
        mkdir -p "$X11_WORK/case$n/run$r"
        cp "$example" "$X11_WORK/case$n/run$r/$poly"
        "$TIMER" "$X11_WORK/case$n/run$r" "$exe" >"$X11_WORK/case$n/run$r.time" 2>&1 &
        pids+=($!)
        x11_track $!
    done
    n=$((n + 1))
done
wait "${pids[@]}"

n=0
for c in "${cases[@]}"; do
    IFS='|' read -r name dir prog poly example <<<"$c"
    mandated=$(awk '$1 == "delays" { print $2 }' "$X11_WORK/case$n/headless/tally.txt")
    cat "$X11_WORK/case$n"/run*.time | awk -v name="$name" -v mandated="$mandated" '
        $1 == "keyloop" { t[++k] = $2; cpu[k] = $4 }
        $1 != "keyloop" { bad++ }
        END {
            if (k == 0 || mandated <= 0) { printf "%s: no key loop reached (%d runs failed)\n", name, bad; exit }
            for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (t[j] < t[i]) { x = t[i]; t[i] = t[j]; t[j] = x; x = cpu[i]; cpu[i] = cpu[j]; cpu[j] = x }
            med = k % 2 ? t[(k + 1) / 2] : (t[k / 2] + t[k / 2 + 1]) / 2
            c = 0; for (i = 1; i <= k; i++) c += cpu[i] / t[i]
            printf "%s: mandated delays %d ms; to the key loop min %.1f / median %.1f ms;" \
                   " ratio min %.4f / median %.4f (goal <= 1.003); CPU %.2f %% of a core; %d runs\n",
                   name, mandated, t[1], med, t[1] / mandated, med / mandated, 100 * c / k, k
            if (bad) printf "%s: %d runs did not reach the key loop\n", name, bad
        }'
    n=$((n + 1))
done
