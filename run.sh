#!/usr/bin/env bash
# Sets everything up on a fresh Debian machine, builds, and starts
# DemoTavrin-AR on the bundled example polygon (or on the polygon file given
# as the first argument).
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-packages.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DDEMO_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target DemoTavrin-AR >/dev/null

# The program reads its polygon file (and plays its sound) from the working directory.
work="${XDG_CACHE_HOME:-$HOME/.cache}/demotavrin/ar"
mkdir -p "$work"
cp "${1:-$root/examples/DataPellorin-AR.txt}" "$work/DataPellorin-AR.txt"
[ -f "$work/Lirenne.wav" ] || "$root/scripts/make-sound.sh" "$work/Lirenne.wav"
cd "$work"
exec "$root/build/anticlockwise/DemoTavrin-AR"
