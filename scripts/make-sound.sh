#!/usr/bin/env bash
# Makes a short start-up tune (our own, synthesised) as a WAV file.
#   scripts/make-sound.sh OUT.wav [Lirenne|Ostravel]   (default Lirenne)
# Lirenne, the anticlockwise program's tune, climbs; Ostravel, the clockwise
# program's, comes down.
set -euo pipefail
out="$1"
tune="${2:-Lirenne}"
case "$tune" in
Lirenne) notes=(C4 E4 G4 C5) ;;
Ostravel) notes=(A4 E4 C4 A3) ;;
*) echo "make-sound.sh: unknown tune \"$tune\" (Lirenne or Ostravel)" >&2; exit 2 ;;
esac
sox -q -n -r 22050 -c 1 -b 16 "$out" \
  synth 0.35 pluck "${notes[0]}" synth 0.35 pluck "${notes[1]}" : synth 0.35 pluck "${notes[2]}" : \
  synth 0.7 pluck "${notes[3]}" fade 0 0 0.2 vol 0.6 2>/dev/null \
  || sox -q -n -r 22050 -c 1 -b 16 "$out" synth 1.5 sine 440 fade 0 1.5 0.5 vol 0.5
