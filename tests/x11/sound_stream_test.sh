#!/bin/bash
# Encoded WAV files through SDL's disk audio driver: an IMA ADPCM file is
# decoded block by block as it plays and gives the samples sox decodes from
# it (for as many frames as its fact chunk names), then only silence; a 31
# MB one plays from its start; another encoding SDL decodes whole (mu-law)
# plays byte for byte after an asynchronous start, and one too large to
# decode whole gives one line and the default sound.
#   sound_stream_test.sh PROBE
set -u
. "$(dirname "$0")/lib.sh"
PROBE=$(realpath "$1")
command -v sox >/dev/null || x11_fail "sox is not installed"
x11_workdir
cd "$X11_WORK" || x11_fail "no work directory"

# play NAME OUTPUT CHECK [ARG...]: x11_play_until with this test's probe.
play() { x11_play_until "$PROBE" "$@"; }

# Where the sound starts in the played data: the frame (of FRAME bytes) that
# holds its first non-zero byte (a sample may start with a zero byte).
sound_start() {  # file frame
    od -An -v -tu1 -w1 "$1" | awk -v f="$2" '$1 != 0 { n = NR - 1; print n - n % f; exit }'
}
nonzero_count() { tr -d '\000' <"$1" | wc -c; }
# Checks for play on the device's output so far.
# played_through OUTPUT FRAME LEN: LEN bytes of sound and 8 KiB after them.
played_through() {
    local start
    [ -f "$1" ] || return 1
    start=$(sound_start "$1" "$2")
    [ -n "$start" ] && [ "$(stat -c %s "$1")" -ge $((start + $3 + 8192)) ]
}
nonzero_at_least() { [ -f "$1" ] && [ "$(nonzero_count "$1")" -gt "$2" ]; }

# The frames a WAV file's fact chunk names.
fact_frames() {
    local at
    at=$(grep -obUa fact "$1" | head -n 1 | cut -d: -f1)
    [ -n "$at" ] || return 1
    od -An -tu4 -j $((at + 8)) -N 4 "$1" | tr -d ' '
}

# Square waves start away from zero, so the played data stands out from the
# silence before it. what | sox options | bytes per frame
while IFS='|' read -r what opts frame; do
    sox -n $opts ima.wav synth 0.5 square 441 vol 0.5 || x11_fail "$what: sox failed"
    sox ima.wav -t raw -e signed -b 16 ima.raw || x11_fail "$what: sox could not decode"
    frames=$(fact_frames ima.wav) || x11_fail "$what: no fact chunk"
    len=$((frames * frame))
    [ "$(stat -c %s ima.raw)" -ge "$len" ] || x11_fail "$what: sox decodes fewer frames than the fact chunk names"
    play '.\ima.wav' out.raw played_through "$frame" "$len" || x11_fail "$what: probe failed: $(cat play.err)"
    [ "$(cat play.out)" = stopped ] || x11_fail "$what: probe did not finish"
    [ ! -s play.err ] || x11_fail "$what: unexpected message: $(cat play.err)"
    start=$(sound_start out.raw "$frame")
    [ -n "$start" ] || x11_fail "$what: only silence was played"
    [ "$(head -c "$start" out.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "$what: noise before the sound"
    cmp -s -i "$start:0" -n "$len" out.raw ima.raw || x11_fail "$what: the played samples differ from sox's decoding"
    [ "$(tail -c +$((start + len + 1)) out.raw | tr -d '\000' | wc -c)" -eq 0 ] ||
        x11_fail "$what: more than the fact chunk's frames were played"
done <<'TABLE'
IMA ADPCM mono, 22050 Hz|-r 22050 -c 1 -e ima-adpcm|2
IMA ADPCM stereo, 44100 Hz|-r 44100 -c 2 -e ima-adpcm|4
IMA ADPCM mono, 8000 Hz (shorter blocks)|-r 8000 -c 1 -e ima-adpcm|2
TABLE

# le32 N: N as four little-endian bytes.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
put32() { le32 "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }  # file offset value

# A tune of 31 MB (the short one, then silent blocks up to the file's end,
# its chunk sizes and frame count fitted to that): it starts at once with the
# short one's samples, as sox decodes them.
sox -n -r 44100 -c 2 -e ima-adpcm long.wav synth 0.5 square 441 vol 0.5 || x11_fail "sox failed (long tune)"
sox long.wav -t raw -e signed -b 16 longstart.raw || x11_fail "sox could not decode the long tune"
len=$(($(fact_frames long.wav) * 4))
data=$(($(grep -obUa data long.wav | head -n 1 | cut -d: -f1) + 8))
fact=$(grep -obUa fact long.wav | head -n 1 | cut -d: -f1)
truncate -s 31M long.wav
total=$(stat -c %s long.wav)
put32 long.wav 4 $((total - 8))
put32 long.wav $((data - 4)) $((total - data))
put32 long.wav $((fact + 8)) 4000000000
play '.\long.wav' outl.raw played_through 4 "$len" || x11_fail "long tune: probe failed: $(cat play.err)"
[ ! -s play.err ] || x11_fail "long tune: unexpected message: $(cat play.err)"
start=$(sound_start outl.raw 4)
[ -n "$start" ] || x11_fail "long tune: only silence was played"
cmp -s -i "$start:0" -n "$len" outl.raw longstart.raw || x11_fail "long tune: its start differs from sox's decoding"

# Decoded whole by SDL, on a thread of its own after an asynchronous start.
sox -n -r 22050 -c 2 -e u-law ulaw.wav synth 0.4 square 441 vol 0.5 || x11_fail "sox failed (mu-law)"
sox ulaw.wav -t raw -e signed -b 16 ulaw.raw
play '.\ulaw.wav' outu.raw played_through 4 "$(stat -c %s ulaw.raw)" || x11_fail "mu-law: probe failed: $(cat play.err)"
[ ! -s play.err ] || x11_fail "mu-law: unexpected message: $(cat play.err)"
start=$(sound_start outu.raw 4)
[ -n "$start" ] || x11_fail "mu-law: only silence was played"
len=$(stat -c %s ulaw.raw)
cmp -s -i "$start:0" -n "$len" outu.raw ulaw.raw || x11_fail "mu-law: the played samples differ from sox's decoding"
[ "$(tail -c +$((start + len + 1)) outu.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "mu-law: played more than once"

# Too large to decode whole (over 4 MB): one line, and the default sound.
sox -n -r 22050 -c 1 -e ms-adpcm msadpcm.wav synth 0.5 square 441 vol 0.5 || x11_fail "sox failed (MS ADPCM)"
data=$(($(grep -obUa data msadpcm.wav | head -n 1 | cut -d: -f1) + 8))
truncate -s 5M msadpcm.wav
total=$(stat -c %s msadpcm.wav)
put32 msadpcm.wav 4 $((total - 8))
put32 msadpcm.wav $((data - 4)) $((total - data))
play '.\msadpcm.wav' outm.raw nonzero_at_least 1000 || x11_fail "big MS ADPCM: probe failed: $(cat play.err)"
[ "$(wc -l <play.err)" -eq 1 ] && grep -q "msadpcm.wav.*4 MB; playing the default sound" play.err ||
    x11_fail "big MS ADPCM: message was '$(cat play.err)'"
[ "$(nonzero_count outm.raw)" -gt 1000 ] || x11_fail "big MS ADPCM: no default sound"

echo "sound stream test passed"
