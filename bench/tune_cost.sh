#!/bin/bash
# What the tune costs a run: DemoTavrin-AR on the square in a real window
# under its own Xvfb (SDL's dummy audio driver, which asks for samples at a
# real device's pace), with no tune, with the program's own tune and with a
# hostile one, 700 s of IMA ADPCM (31 MB). Prints per tune the peak memory
# of the run (maximum resident set, up to the key loop) and its time to the
# key loop against the sum of the delays it asks for. Goals: under 60 MB
# with any tune, and the time to the key loop within 1.01 x the delays
# whatever the tune. Asserts nothing.
#   bench/tune_cost.sh BUILD_DIR [RUNS]
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/.." && pwd)
. "$ROOT/tests/x11/lib.sh"
BUILD=$(realpath "${1:?usage: tune_cost.sh BUILD_DIR [RUNS]}")
RUNS=${2:-3}
TIMER="$BUILD/bench/keyloop_time"
EXE="$BUILD/anticlockwise/DemoTavrin-AR"
TALLY="$BUILD/bench/delays_DemoTavrin-AR"
[ -x "$TIMER" ] && [ -x "$EXE" ] && [ -x "$TALLY" ] ||
    x11_fail "build the targets keyloop_time, DemoTavrin-AR and delays_DemoTavrin-AR in $BUILD first"
[ -x /usr/bin/time ] || x11_fail "no /usr/bin/time (Debian package time)"
command -v sox >/dev/null || x11_fail "sox is not installed"

x11_workdir
x11_start_xvfb 1920x1080
export SDL_AUDIODRIVER=dummy
SQUARE="$ROOT/examples/square/DataPellorin-AR.txt"

mkdir -p "$X11_WORK/tunes" "$X11_WORK/headless"
"$ROOT/scripts/make-sound.sh" "$X11_WORK/tunes/own.wav" Lirenne || x11_fail "make-sound.sh failed"
sox -n -r 44100 -c 2 -e ima-adpcm "$X11_WORK/tunes/adpcm.wav" synth 700 sine 440 || x11_fail "sox failed"
cp "$SQUARE" "$X11_WORK/headless/DataPellorin-AR.txt"
(cd "$X11_WORK/headless" && "$TALLY" >/dev/null 2>tally.txt)
mandated=$(awk '$1 == "delays" { print $2 }' "$X11_WORK/headless/tally.txt")

# tune | file ("" for none)
cases=("no tune|" "own tune ($(stat -c %s "$X11_WORK/tunes/own.wav") bytes, PCM)|own.wav"
       "IMA ADPCM, 700 s ($(stat -c %s "$X11_WORK/tunes/adpcm.wav") bytes)|adpcm.wav")
pids=()
n=0
for c in "${cases[@]}"; do
    IFS='|' read -r name file <<<"$c"
    for r in $(seq "$RUNS"); do
        dir="$X11_WORK/case$n/run$r"
        mkdir -p "$dir"
        cp "$SQUARE" "$dir/DataPellorin-AR.txt"
        [ -z "$file" ] || ln -s "$X11_WORK/tunes/$file" "$dir/Lirenne.wav"
        # The timer's peak is the program's: the timer itself is small.
        /usr/bin/time -f "peak %M" -o "$dir.peak" "$TIMER" "$dir" "$EXE" >"$dir.time" 2>&1 &
        pids+=($!)
        x11_track $!
    done
    n=$((n + 1))
done
wait "${pids[@]}"

n=0
for c in "${cases[@]}"; do
    IFS='|' read -r name file <<<"$c"
    cat "$X11_WORK/case$n"/run*.time "$X11_WORK/case$n"/run*.peak | awk -v name="$name" -v mandated="$mandated" '
        $1 == "keyloop" { t[++k] = $2 }
        $1 == "peak" { if ($2 > peak) peak = $2 }
        END {
            if (k == 0 || mandated <= 0) { printf "%s: no key loop reached\n", name; exit }
            for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (t[j] < t[i]) { x = t[i]; t[i] = t[j]; t[j] = x }
            med = k % 2 ? t[(k + 1) / 2] : (t[k / 2] + t[k / 2 + 1]) / 2
            printf "%s: peak memory %.1f MB (goal < 60); to the key loop median %.1f ms for %d ms of delays," \
                   " ratio %.4f (goal <= 1.01); %d runs\n", name, peak / 1024, med, mandated, med / mandated, k
        }'
    n=$((n + 1))
done
