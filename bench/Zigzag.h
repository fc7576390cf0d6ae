// The path the lineto benchmarks draw: 2-pixel steps to and fro across the
// canvas, 4 pixels further down at each turn, as the edge animation draws.
#pragma once

struct Zigzag {
    int x = 100, y = 100, dir = 2;

    // The next point of the path.
    void Step()
    {
        x += dir;
        if (x > 1800 || x < 100) {
            dir = -dir;
            y = y >= 900 ? 100 : y + 4;
        }
    }
};
