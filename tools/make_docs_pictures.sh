#!/bin/bash
# Renders the README's pictures of the four display modes of the example
# polygon with demo_render.
#   tools/make_docs_pictures.sh [DEMO_RENDER]   (default: build/tools/demo_render)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
render=${1:-$root/build/tools/demo_render}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/examples/DataPellorin-AR.txt" "$work/"
mkdir -p "$root/docs"
for mode in b:border p:pin m:mosaic c:circuit; do
    "$render" -k "${mode%%:*}" -s "$work" "$root/docs/mode-${mode#*:}.png" >/dev/null
    echo "docs/mode-${mode#*:}.png"
done
