#!/bin/bash
# Sound through SDL's disk audio driver, which writes the played samples to
# a file: a WAV named the Windows way (".\name") plays once with its samples
# unchanged, a stop cuts it short, a missing file plays the default sound,
# and an undecodable file or a missing audio driver give one message and
# silence, never a crash.
#   sound_disk_test.sh PROBE
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
command -v sox >/dev/null || x11_fail "sox is not installed"
x11_workdir
cd "$X11_WORK" || x11_fail "no work directory"

# Square waves: no sample is zero, so the played data stands out from the
# silence the device writes before and after it.
sox -n -r 22050 -b 16 -c 1 -e signed short.wav synth 0.4 square 441 vol 0.5 || x11_fail "sox failed"
sox -n -r 22050 -b 16 -c 1 -e signed long.wav synth 3 square 330 vol 0.5 || x11_fail "sox failed"
sox short.wav -t raw short.raw
sox long.wav -t raw long.raw

# Offset of the first non-zero byte of a file.
first_nonzero() { od -An -v -tu1 -w1 "$1" | awk '$1 != 0 { print NR - 1; exit }'; }
nonzero_count() { tr -d '\000' <"$1" | wc -c; }

play() {  # name wait_ms output
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$3" timeout 15 "$PROBE" sound "$1" "$2" >play.out 2>play.all
    local rc=$?
    # The disk driver announces itself; keep only the program's own messages.
    grep -v '^CRITICAL: ' play.all >play.err
    return $rc
}

# Played once, byte for byte, then only silence.
play '.\short.wav' 1000 out1.raw || x11_fail "probe failed: $(cat play.err)"
[ "$(cat play.out)" = stopped ] || x11_fail "probe did not finish"
[ -s out1.raw ] || x11_fail "nothing was played"
start=$(first_nonzero out1.raw)
[ -n "$start" ] || x11_fail "only silence was played"
len=$(stat -c %s short.raw)
cmp -s -i "$start:0" -n "$len" out1.raw short.raw || x11_fail "the played samples differ from the WAV data"
[ "$(head -c "$start" out1.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "noise before the sound"
[ "$(tail -c +$((start + len + 1)) out1.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "sound played more than once"
[ ! -s play.err ] || x11_fail "unexpected message: $(cat play.err)"

# Stopped after 0.5 s: a prefix of the data, then the file ends.
t0=$(date +%s%N)
play '.\long.wav' 500 out2.raw || x11_fail "probe failed: $(cat play.err)"
elapsed=$((($(date +%s%N) - t0) / 1000000))
[ $elapsed -lt 2500 ] || x11_fail "stopping took until $elapsed ms"
start=$(first_nonzero out2.raw)
[ -n "$start" ] || x11_fail "the long sound did not start"
played=$(($(stat -c %s out2.raw) - start))
full=$(stat -c %s long.raw)
[ $played -gt 0 ] && [ $played -lt $((full / 2)) ] || x11_fail "played $played of $full bytes after a stop at 0.5 s"
cmp -s -i "$start:0" -n "$played" out2.raw long.raw || x11_fail "the played part differs from the WAV data"

# A missing file plays the default sound.
play 'missing.wav' 700 out3.raw || x11_fail "missing file: probe failed: $(cat play.err)"
[ "$(nonzero_count out3.raw)" -gt 1000 ] || x11_fail "missing file: no default sound"

# A file that is not a WAV: one message, silence.
head -c 5000 /dev/urandom >bad.wav
play '.\bad.wav' 300 out4.raw || x11_fail "undecodable file: probe failed"
[ "$(cat play.out)" = stopped ] || x11_fail "undecodable file: probe did not finish"
[ "$(wc -l <play.err)" -eq 1 ] && grep -q "bad.wav" play.err || x11_fail "undecodable file: message was '$(cat play.err)'"
[ ! -f out4.raw ] || [ "$(nonzero_count out4.raw)" -eq 0 ] || x11_fail "undecodable file made a sound"

# No audio driver at all: one message, the program goes on.
SDL_AUDIODRIVER=no-such-driver timeout 15 "$PROBE" sound short.wav 200 >play.out 2>play.err
rc=$?
[ $rc -eq 0 ] || x11_fail "without audio: exit code $rc"
[ "$(cat play.out)" = stopped ] || x11_fail "without audio: the program did not go on"
[ "$(wc -l <play.err)" -eq 1 ] || x11_fail "without audio: message was '$(cat play.err)'"

echo "sound test passed"
