#!/bin/bash
# Sound through SDL's disk audio driver, which writes the played samples to
# a file: a WAV named the Windows way (".\name") plays once with its samples
# unchanged (in every plain layout), a stop cuts it short, an ADPCM file is
# decoded, a 300 MB file plays in bounded memory, a too large file to decode
# and a missing file play the default sound, and an undecodable file, a
# missing audio driver or a missing sound card give one message of ours and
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
sox -n -r 22050 -b 16 -c 1 -e signed long.wav synth 30 square 330 vol 0.5 || x11_fail "sox failed"
sox short.wav -t raw short.raw
sox long.wav -t raw long.raw

# Offset of the first byte of a file other than SILENCE (default 0).
first_sound() { od -An -v -tu1 -w1 "$1" 2>/dev/null | awk -v s="${2:-0}" '$1 != s { print NR - 1; exit }'; }
first_nonzero() { first_sound "$1" 0; }
nonzero_count() { tr -d '\000' <"$1" | wc -c; }

play() {  # name wait_ms output
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$3" timeout 60 "$PROBE" sound "$1" "$2" >play.out 2>play.all
    local rc=$?
    # The disk driver announces itself; keep only the program's own messages.
    grep -v '^CRITICAL: ' play.all >play.err
    return $rc
}

# play_until NAME OUTPUT CHECK [ARG...]: x11_play_until with this test's probe.
play_until() { x11_play_until "$PROBE" "$@"; }
# Checks for play_until on the device's output so far.
# played_through OUTPUT RAW [SILENCE]: the whole of RAW and a second's
# worth of bytes after it (at most) have been written.
played_through() {
    local start
    start=$(first_sound "$1" "${3:-0}")
    [ -n "$start" ] && [ "$(stat -c %s "$1")" -ge $((start + $(stat -c %s "$2") + 8192)) ]
}
sound_started() { [ -n "$(first_nonzero "$1")" ]; }
nonzero_at_least() { [ -f "$1" ] && [ "$(nonzero_count "$1")" -gt "$2" ]; }

# Played once, byte for byte, then only silence.
play_until '.\short.wav' out1.raw played_through short.raw || x11_fail "probe failed: $(cat play.err)"
[ "$(cat play.out)" = stopped ] || x11_fail "probe did not finish"
[ -s out1.raw ] || x11_fail "nothing was played"
start=$(first_nonzero out1.raw)
[ -n "$start" ] || x11_fail "only silence was played"
len=$(stat -c %s short.raw)
cmp -s -i "$start:0" -n "$len" out1.raw short.raw || x11_fail "the played samples differ from the WAV data"
[ "$(head -c "$start" out1.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "noise before the sound"
[ "$(tail -c +$((start + len + 1)) out1.raw | tr -d '\000' | wc -c)" -eq 0 ] || x11_fail "sound played more than once"
[ ! -s play.err ] || x11_fail "unexpected message: $(cat play.err)"

# Stopped once it has started: a prefix of the 30 s data, then only silence.
play_until '.\long.wav' out2.raw sound_started || x11_fail "probe failed: $(cat play.err)"
start=$(first_nonzero out2.raw)
[ -n "$start" ] || x11_fail "the long sound did not start"
tail -c +$((start + 1)) out2.raw >after2.raw
# The played part ends where the last non-zero byte of the data is.
played=$(od -An -v -tu1 -w1 after2.raw | awk '$1 != 0 { last = NR } END { print last + 0 }')
full=$(stat -c %s long.raw)
[ $played -gt 0 ] && [ $played -lt $((full / 2)) ] || x11_fail "played $played of $full bytes after a stop once it started"
cmp -s -n "$played" after2.raw long.raw || x11_fail "the played part differs from the WAV data"

# Plain PCM and float files in other layouts are streamed as they are:
# each plays once, byte for byte, between silences (0x80 for 8-bit data).
# what | sox options | silence byte
while IFS='|' read -r what opts silence; do
    sox -n -r 11025 $opts fmt.wav synth 0.3 square 441 vol 0.5 || x11_fail "$what: sox failed"
    sox fmt.wav -t raw fmt.raw
    play_until '.\fmt.wav' outf.raw played_through fmt.raw "$silence" || x11_fail "$what: probe failed: $(cat play.err)"
    [ ! -s play.err ] || x11_fail "$what: unexpected message: $(cat play.err)"
    start=$(od -An -v -tu1 -w1 outf.raw | awk -v s="$silence" '$1 != s { print NR - 1; exit }')
    [ -n "$start" ] || x11_fail "$what: only silence was played"
    len=$(stat -c %s fmt.raw)
    cmp -s -i "$start:0" -n "$len" outf.raw fmt.raw || x11_fail "$what: the played samples differ from the WAV data"
    rest=$(tail -c +$((start + len + 1)) outf.raw | od -An -v -tu1 -w1 | awk -v s="$silence" '$1 != s' | wc -l)
    [ "$rest" -eq 0 ] || x11_fail "$what: $rest bytes other than silence after the sound"
done <<'TABLE'
8-bit unsigned mono|-b 8 -c 1 -e unsigned|128
16-bit stereo|-b 16 -c 2 -e signed|0
32-bit integer mono|-b 32 -c 1 -e signed|0
32-bit float stereo|-b 32 -c 2 -e float|0
16-bit, four channels (extensible header)|-b 16 -c 4 -e signed|0
TABLE

# An encoding the device cannot take as it is (IMA ADPCM) is decoded first.
sox -n -r 22050 -c 1 -e ima-adpcm adpcm.wav synth 0.4 square 441 vol 0.5 || x11_fail "sox failed (ADPCM)"
play_until '.\adpcm.wav' out5.raw nonzero_at_least 10000 || x11_fail "ADPCM: probe failed: $(cat play.err)"
[ ! -s play.err ] || x11_fail "ADPCM: unexpected message: $(cat play.err)"
[ "$(nonzero_count out5.raw)" -gt 10000 ] || x11_fail "ADPCM: no sound"

# le32 N: N as four little-endian bytes.
le32() { printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)))"; }
# set_chunk_sizes FILE DATA_OFFSET: the RIFF and data sizes fitted to the file's length.
set_chunk_sizes() {
    local total
    total=$(stat -c %s "$1")
    le32 $((total - 8)) | dd of="$1" bs=1 seek=4 conv=notrunc status=none
    le32 $((total - $2)) | dd of="$1" bs=1 seek=$(($2 - 4)) conv=notrunc status=none
}

# A 300 MB PCM file plays with memory that does not grow with the file:
# its start is the short sound, the rest (sparse) is silence.
cp short.wav big.wav
truncate -s 300M big.wav
set_chunk_sizes big.wav 44
PLAY_MODE=soundpeak play_until '.\big.wav' out6.raw played_through short.raw ||
    x11_fail "big file: probe failed: $(cat play.all)"
[ ! -s play.err ] || x11_fail "big file: unexpected message: $(cat play.err)"
start=$(first_nonzero out6.raw)
[ -n "$start" ] || x11_fail "big file: only silence was played"
cmp -s -i "$start:0" -n "$(stat -c %s short.raw)" out6.raw short.raw || x11_fail "big file: its start was not played"
peak=$(awk '$1 == "peak" { print $2 }' play.out)
[ -n "$peak" ] && [ "$peak" -lt 150000 ] || x11_fail "big file: peak memory $peak kB for a 300 MB file"

# A file that must be decoded whole and is larger than the limit (32 MB):
# one line, and the default sound plays instead.
cp adpcm.wav bigadpcm.wav
data=$(($(grep -obUa data bigadpcm.wav | head -n 1 | cut -d: -f1) + 8))
truncate -s 40M bigadpcm.wav
set_chunk_sizes bigadpcm.wav "$data"
play_until '.\bigadpcm.wav' out7.raw nonzero_at_least 1000 || x11_fail "big ADPCM: probe failed: $(cat play.err)"
[ "$(wc -l <play.err)" -eq 1 ] && grep -q "bigadpcm.wav.*32 MB" play.err ||
    x11_fail "big ADPCM: message was '$(cat play.err)'"
[ "$(nonzero_count out7.raw)" -gt 1000 ] || x11_fail "big ADPCM: no default sound"

# A missing file plays the default sound.
play_until 'missing.wav' out3.raw nonzero_at_least 1000 || x11_fail "missing file: probe failed: $(cat play.err)"
[ "$(nonzero_count out3.raw)" -gt 1000 ] || x11_fail "missing file: no default sound"

# A file that is not a WAV: one message, silence. The message comes before
# the start returns, and then no sound can follow: played until it is there.
head -c 5000 /dev/urandom >bad.wav
said_bad() { grep -q "bad.wav" play.all 2>/dev/null; }
play_until '.\bad.wav' out4.raw said_bad || x11_fail "undecodable file: probe failed"
[ "$(cat play.out)" = stopped ] || x11_fail "undecodable file: probe did not finish"
[ "$(wc -l <play.err)" -eq 1 ] && grep -q "bad.wav" play.err || x11_fail "undecodable file: message was '$(cat play.err)'"
[ ! -f out4.raw ] || [ "$(nonzero_count out4.raw)" -eq 0 ] || x11_fail "undecodable file made a sound"

# No audio driver at all: one message, the program goes on.
SDL_AUDIODRIVER=no-such-driver timeout 60 "$PROBE" sound short.wav 200 >play.out 2>play.err
rc=$?
[ $rc -eq 0 ] || x11_fail "without audio: exit code $rc"
[ "$(cat play.out)" = stopped ] || x11_fail "without audio: the program did not go on"
[ "$(wc -l <play.err)" -eq 1 ] || x11_fail "without audio: message was '$(cat play.err)'"

# No sound card: alsa-lib's own lines stay off the console, ours says it.
# The configuration names a card that does not exist, which alsa-lib
# reports with a line of its own.
printf 'pcm.!default { type hw card "no_such_card" }\n' >nocard.conf
SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$PWD/nocard.conf" timeout 60 "$PROBE" sound short.wav 200 >play.out 2>play.err
rc=$?
[ $rc -eq 0 ] || x11_fail "no sound card: exit code $rc"
[ "$(wc -l <play.err)" -eq 1 ] && grep -q '^no sound: no sound device could be opened' play.err ||
    x11_fail "no sound card: stderr was '$(cat play.err)'"
if [ ! -e /dev/snd ]; then
    # This machine has no sound card at all: the same with the system's own configuration.
    SDL_AUDIODRIVER=alsa timeout 60 "$PROBE" sound short.wav 200 >play.out 2>play.err
    [ "$(wc -l <play.err)" -eq 1 ] && grep -q '^no sound: ' play.err ||
        x11_fail "no sound card (system configuration): stderr was '$(cat play.err)'"
fi

echo "sound test passed"
