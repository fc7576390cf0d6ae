// Reading the headless kit's call record as drawn lines, and whole-canvas
// snapshots for comparing pictures.
#pragma once

#include <cstddef>
#include <vector>

#include "kit/headless.h"

namespace draw {

// One lineto as drawn: from the current position to (x1, y1) in the colour
// and pen width then current.
struct Stroke {
    long time;
    int color, thickness;
    int x0, y0, x1, y1;
    std::size_t index;  // position in the call record
};

// Replays the state changes of calls[from .. to) (colour starts WHITE, pen 1,
// position (0, 0), unless the caller gives them).
inline std::vector<Stroke> Strokes(std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1), int color = 15,
                                   int thickness = 1)
{
    const std::vector<kit::Call>& calls = kit::Calls();
    if (to > calls.size())
        to = calls.size();
    std::vector<Stroke> out;
    int x = 0, y = 0;
    for (std::size_t i = 0; i < to; i++) {
        const kit::Call& c = calls[i];
        if (c.op == "setcolor")
            color = static_cast<int>(c.args[0]);
        else if (c.op == "setlinestyle")
            thickness = static_cast<int>(c.args[2]);
        else if (c.op == "moveto") {
            x = static_cast<int>(c.args[0]);
            y = static_cast<int>(c.args[1]);
        } else if (c.op == "lineto") {
            const int nx = static_cast<int>(c.args[0]), ny = static_cast<int>(c.args[1]);
            if (i >= from)
                out.push_back({c.time, color, thickness, x, y, nx, ny, i});
            x = nx;
            y = ny;
        } else if (c.op == "initwindow") {
            color = 15;
            thickness = 1;
            x = y = 0;
        }
    }
    return out;
}

// Indices in the record of every call named `op`.
inline std::vector<std::size_t> IndicesOf(const char* op)
{
    std::vector<std::size_t> out;
    const std::vector<kit::Call>& calls = kit::Calls();
    for (std::size_t i = 0; i < calls.size(); i++)
        if (calls[i].op == op)
            out.push_back(i);
    return out;
}

// The whole canvas, row by row.
inline std::vector<unsigned char> Canvas()
{
    std::vector<unsigned char> px;
    px.reserve(static_cast<std::size_t>(kit::kCanvasWidth) * kit::kCanvasHeight);
    for (int y = 0; y < kit::kCanvasHeight; y++)
        for (int x = 0; x < kit::kCanvasWidth; x++)
            px.push_back(static_cast<unsigned char>(kit::Pixel(x, y)));
    return px;
}

// Pixels of `color` in the rectangle [x0, x1] x [y0, y1].
inline int CountIn(int color, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            n += kit::Pixel(x, y) == color;
    return n;
}

}  // namespace draw
