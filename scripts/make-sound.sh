#!/usr/bin/env bash
# Makes the short start-up tune (our own, synthesised) as a WAV file.
set -euo pipefail
out="$1"
sox -q -n -r 22050 -c 1 -b 16 "$out" \
  synth 0.35 pluck C4 synth 0.35 pluck E4 : synth 0.35 pluck G4 : synth 0.7 pluck C5 \
  fade 0 0 0.2 vol 0.6 2>/dev/null \
  || sox -q -n -r 22050 -c 1 -b 16 "$out" synth 1.5 sine 440 fade 0 1.5 0.5 vol 0.5
