#!/usr/bin/env bash
# Renders the README's pictures with demo_render: for each program's bundled
# example the four display modes as full 1900 x 1000 pictures, a crop around
# the drawing of each (all four crops of a program share one frame), and a
# crop of the bottom strip with the help line.
#   tools/make_docs_pictures.sh [DEMO_RENDER]
# Without DEMO_RENDER it builds build/tools/demo_render (configuring build/
# as run.sh does when it is not configured yet). The clockwise pictures are
# made when the renderer knows "-p cr" and examples/DataPellorin-CR.txt exists.
# Needs ImageMagick (convert).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
docs="$root/docs"

if [ $# -ge 1 ]; then
    render=$1
else
    build="$root/build"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        echo "configuring the build in build/ …"
        "$root/scripts/configure-build.sh" "$build"
    fi
    echo "building demo_render …"
    cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target demo_render >/dev/null
    render="$build/tools/demo_render"
fi
convert=/usr/bin/convert  # ImageMagick's; another "convert" may come first on the PATH
[ -x "$convert" ] || { echo "make_docs_pictures.sh: needs ImageMagick's convert" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$docs"

# The help line stands at (212, 912) in Courier 21 px high; the drawing uses
# the window above it.
drawing_bottom=900
help_strip=1640x44+200+900
margin=16
# No time stamps in the crops: a picture that did not change stays the same file.
png_options=(-strip -define png:exclude-chunk=date,time)

# Prints "X0 Y0 X1 Y1", the box of the non-black pixels above the help line.
drawing_box() {
    "$convert" "$1" -crop "1900x${drawing_bottom}+0+0" +repage -format '%@' info: |
        awk -F'[x+]' '{ print $3, $4, $3 + $1 - 1, $4 + $2 - 1 }'
}

# render PROGRAM POLYGON-FILE: the four modes, their crops and the help strip.
render_program() {
    local program=$1 polygon=$2 dir="$work/$1"
    mkdir -p "$dir"
    cp "$root/examples/$polygon" "$dir/"
    local options=()
    [ "$program" = ar ] || options=(-p "$program")
    local x0=1900 y0=1000 x1=-1 y1=-1 mode key name
    for mode in b:border p:pin m:mosaic c:circuit; do
        key=${mode%%:*}
        name=${mode#*:}
        "$render" "${options[@]}" -k "$key" -s "$dir" "$docs/$program-$name.png" >/dev/null
        echo "docs/$program-$name.png"
        read -r a b c d < <(drawing_box "$docs/$program-$name.png")
        ((a < x0)) && x0=$a
        ((b < y0)) && y0=$b
        ((c > x1)) && x1=$c
        ((d > y1)) && y1=$d
    done
    # One frame for all four crops, so that the modes can be compared.
    ((x0 = x0 > margin ? x0 - margin : 0, y0 = y0 > margin ? y0 - margin : 0))
    ((x1 = x1 + margin < 1900 ? x1 + margin : 1899, y1 = y1 + margin < drawing_bottom ? y1 + margin : drawing_bottom - 1))
    local frame="$((x1 - x0 + 1))x$((y1 - y0 + 1))+$x0+$y0"
    for name in border pin mosaic circuit; do
        "$convert" "$docs/$program-$name.png" -crop "$frame" +repage "${png_options[@]}" "$docs/$program-$name-crop.png"
        echo "docs/$program-$name-crop.png ($frame)"
    done
    "$convert" "$docs/$program-border.png" -crop "$help_strip" +repage "${png_options[@]}" "$docs/$program-help-line.png"
    echo "docs/$program-help-line.png ($help_strip)"
}

render_program ar DataPellorin-AR.txt
if "$render" --help 2>/dev/null | grep -q -- '-p ' && [ -f "$root/examples/DataPellorin-CR.txt" ]; then
    render_program cr DataPellorin-CR.txt
else
    echo "no clockwise pictures: the renderer has no \"-p cr\" or examples/DataPellorin-CR.txt is missing" >&2
fi
