// Two polygons that fill the whole 700-entry table, for the road tests and
// the road benchmark: a comb with teeth on all four sides inside the window,
// and a zigzag of full-width edges far above the window.
#pragma once

#include <utility>
#include <vector>

namespace bigpoly {

using Pt = std::pair<int, int>;

// A closed comb of exactly 700 points (last index 699) inside the window:
// the rectangle (36, 60)-(1860, 936) with teeth 12 wide and 24 deep, 12
// apart, sticking out of it (75 along the top, 12 down the left side, 75
// along the bottom, 11 up the right side), walked from its top-right corner
// along the top; three points straight between their neighbours on the
// right side fill the table.
inline std::vector<Pt> Comb700()
{
    constexpr int kLeft = 36, kTop = 60, kRight = 1860, kBottom = 936;
    constexpr int kWidth = 12, kDepth = 24, kGap = 12;
    std::vector<Pt> pts = {{kRight, kTop}};
    // Teeth along one side: `n` of them, the first 12 from the corner, each
    // four points; (dx, dy) the walking direction, (ox, oy) outward.
    auto teeth = [&](int n, int dx, int dy, int ox, int oy) {
        Pt p = pts.back();
        for (int k = 0; k < n; ++k) {
            p = {p.first + dx * kGap, p.second + dy * kGap};
            pts.push_back(p);
            pts.push_back({p.first + ox * kDepth, p.second + oy * kDepth});
            pts.push_back({p.first + ox * kDepth + dx * kWidth, p.second + oy * kDepth + dy * kWidth});
            p = {p.first + dx * kWidth, p.second + dy * kWidth};
            pts.push_back(p);
        }
    };
    teeth(75, -1, 0, 0, -1);  // top, walking left, teeth up
    pts.push_back({kLeft, kTop});
    teeth(12, 0, 1, -1, 0);  // left side, walking down, teeth left
    pts.push_back({kLeft, kBottom});
    teeth(75, 1, 0, 0, 1);  // bottom, walking right, teeth down
    pts.push_back({kRight, kBottom});
    teeth(11, 0, -1, 1, 0);  // right side, walking up, teeth right
    for (int k = 1; k <= 3; ++k)
        pts.push_back({kRight, pts.back().second - 12 * k});
    pts.push_back({kRight, kTop});
    return pts;
}

// 700 points (last index 699) of a zigzag far above the window: horizontal
// edges of 65,534 pixels from x = -32767 to 32767 and back, the first at
// y = -32000, each next one 12 pixels lower, joined by vertical edges of 12
// pixels at the ends. Every edge is valid and no check rejects one; the
// drawing animation would take 2 pixels a step over 11 million steps.
inline std::vector<Pt> ZigzagAboveWindow()
{
    std::vector<Pt> pts;
    int x = -32767, y = -32000;
    pts.push_back({x, y});
    while (pts.size() < 700) {
        x = -x;
        pts.push_back({x, y});
        if (pts.size() == 700)
            break;
        y += 12;
        pts.push_back({x, y});
    }
    return pts;
}

}  // namespace bigpoly
