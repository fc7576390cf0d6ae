/*
 * Builds random rectilinear polygons on a 12-pixel grid. CellBoundary links each exposed cell side
 * into a successor map, walks it into a corner loop and drops corners lying straight between their
 * neighbours. RandomBlob grows a random connected cell set and retries until its outline is simple
 * and fits the table. ToothedRectangle walks the four sides of a rectangle, inserting random teeth
 * and notches, then randomises the direction and the starting point. Every non-empty chain repeats
 * its first point at the end.
 */
#include "tests/support/PolygonGenerators.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "common/Tables.h"

namespace polygen {

std::vector<Pt> CellBoundary(const std::set<Pt>& cells, int ox, int oy, bool keepStraight)
{
    std::map<Pt, Pt> next;
    size_t edges = 0;
    // Each corner may have only one outgoing edge. A second one means two cells touch only at that
    // corner.
    auto add = [&](Pt a, Pt b) -> bool {
        if (next.count(a))
            return false;  // two ways out of one corner: a pinch
        next[a] = b;
        ++edges;
        return true;
    };
    for (const Pt& c : cells) {
        const int x = c.first, y = c.second;
        // The sides run top left to right, right side down, bottom right to left and left side up,
        // and only where the neighbour is absent. Cell (0, 0) alone gives
        // (0,0)→(1,0)→(1,1)→(0,1)→(0,0), which is four edges.
        if (!cells.count({x, y - 1}) && !add({x, y}, {x + 1, y}))
            return {};
        if (!cells.count({x + 1, y}) && !add({x + 1, y}, {x + 1, y + 1}))
            return {};
        if (!cells.count({x, y + 1}) && !add({x + 1, y + 1}, {x, y + 1}))
            return {};
        if (!cells.count({x - 1, y}) && !add({x, y + 1}, {x, y}))
            return {};
    }
    std::vector<Pt> loop;
    // The walk starts at the smallest corner in map order.
    const Pt start = next.begin()->first;
    Pt at = start;
    do {
        loop.push_back(at);
        at = next[at];
        // Stops a walk that has taken more steps than there are edges.
        if (loop.size() > edges)
            return {};
    } while (at != start);
    // Fewer corners than edges means some edges form another loop, such as a hole's outline.
    if (loop.size() != edges)
        return {};  // a hole
    std::vector<Pt> out;
    const size_t n = loop.size();
    for (size_t k = 0; k < n; ++k) {
        const Pt& p = loop[(k + n - 1) % n];
        const Pt& q = loop[k];
        const Pt& r = loop[(k + 1) % n];
        // Example: cells (0,0) and (1,0) give six corners. (1,0) and (1,1) are straight and
        // dropped, leaving four corners plus the closing point, which is five points.
        const bool straight =
            (p.first == q.first && q.first == r.first) || (p.second == q.second && q.second == r.second);
        if (!straight || keepStraight)
            out.push_back({ox + 12 * q.first, oy + 12 * q.second});
    }
    out.push_back(out.front());
    return out;
}

std::vector<Pt> RandomBlob(std::mt19937& rng)
{
    for (;;) {
        std::set<Pt> cells = {{0, 0}};
        std::vector<Pt> list = {{0, 0}};
        // The target is 2 to 91 cells.
        const int want = 2 + static_cast<int>(rng() % 90);
        while (static_cast<int>(cells.size()) < want) {
            const Pt base = list[rng() % list.size()];
            static const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const int* s = d[rng() % 4];
            const Pt c = {base.first + s[0], base.second + s[1]};
            // Cells stay within 40 columns and 30 rows of the seed, so pixels stay within 900±480
            // and 500±360.
            if (std::abs(c.first) > 40 || std::abs(c.second) > 30 || cells.count(c))
                continue;
            cells.insert(c);
            list.push_back(c);
        }
        const bool keepStraight = rng() % 4 == 0;
        std::vector<Pt> poly = CellBoundary(cells, 900, 500, keepStraight);
        // Pinched or holed outlines come back empty and are retried with a new blob.
        if (poly.size() >= 5 && poly.size() <= kTableSize)
            return poly;
    }
}

std::vector<Pt> ToothedRectangle(std::mt19937& rng, int maxPoints)
{
    // Large ones run far past the window: the phases do not mind.
    const bool large = maxPoints >= kTableSize;
    // Small rectangles measure 96 to 1764 pixels wide and 96 to 924 tall. Large ones measure 1200
    // to 3588 wide and 600 to 1788 tall.
    const int w = 12 * (large ? 100 + static_cast<int>(rng() % 200) : 8 + static_cast<int>(rng() % 140));
    const int h = 12 * (large ? 50 + static_cast<int>(rng() % 100) : 8 + static_cast<int>(rng() % 70));
    const int x0 = 60, y0 = 60;
    const int margin = 48;
    std::vector<Pt> pts;
    // One side from a to b (axis-aligned), outward normal (nx, ny).
    auto side = [&](int ax, int ay, int bx, int by, int nx, int ny) {
        pts.push_back({ax, ay});
        const int len = std::abs(bx - ax) + std::abs(by - ay);
        const int dx = (bx > ax) - (bx < ax), dy = (by > ay) - (by < ay);
        int t = margin;
        // Bumps keep 48 pixels clear of both ends of a side, are 12 wide, and start 24 to 48
        // pixels apart, so two bumps on one side never touch.
        while (t + 12 + margin <= len) {
            if (rng() % 3 != 0) {
                // The depth is 12, 24 or 36 pixels. It is negative one time in four, which cuts a
                // notch inward along the normal.
                const int depth = 12 * (1 + static_cast<int>(rng() % 3)) * (rng() % 4 == 0 ? -1 : 1);
                const int px = ax + dx * t, py = ay + dy * t;
                const int qx = px + dx * 12, qy = py + dy * 12;
                pts.push_back({px, py});
                pts.push_back({px + nx * depth, py + ny * depth});
                pts.push_back({qx + nx * depth, qy + ny * depth});
                pts.push_back({qx, qy});
            }
            t += 12 * (2 + static_cast<int>(rng() % 3));
        }
    };
    // Clockwise on screen: top left to right, right side down, bottom right
    // to left, left side up; outward normals accordingly.
    side(x0, y0, x0 + w, y0, 0, -1);
    side(x0 + w, y0, x0 + w, y0 + h, 1, 0);
    side(x0 + w, y0 + h, x0, y0 + h, 0, 1);
    side(x0, y0 + h, x0, y0, -1, 0);
    pts.push_back(pts.front());
    // Reversing turns the clockwise chain anticlockwise.
    if (rng() % 2 == 0)
        std::reverse(pts.begin(), pts.end());
    // Start the chain anywhere.
    pts.pop_back();
    std::rotate(pts.begin(), pts.begin() + static_cast<long>(rng() % pts.size()), pts.end());
    pts.push_back(pts.front());
    // The caller gets an empty chain when the points exceed maxPoints.
    if (static_cast<int>(pts.size()) > maxPoints)
        pts.resize(0);
    return pts;
}

}  // namespace polygen
