// Lines and rectangle outlines. A line's pixels are computed from its
// lexicographically smaller end point, so the same line drawn in either
// direction covers the same pixels and a BLACK redraw erases it exactly.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {

namespace {

// The pen: a square of thickness × thickness pixels around each line pixel,
// offsets lo..hi in x and y (1 → 0..0, 2 → 0..1, 3 → -1..1).
struct Pen {
    int lo;
    int hi;
};

Pen PenFor(int thickness)
{
    return Pen{-(thickness - 1) / 2, thickness / 2};
}

struct Touched {
    int x0 = kCanvasWidth, y0 = kCanvasHeight, x1 = -1, y1 = -1;
    void Add(int xa, int ya, int xb, int yb)
    {
        x0 = std::min(x0, xa), y0 = std::min(y0, ya);
        x1 = std::max(x1, xb), y1 = std::max(y1, yb);
    }
    bool Any() const { return x1 >= x0 && y1 >= y0; }
};

inline void Stamp(int px, int py, Pen pen, std::uint8_t color, Touched& t)
{
    int xa = std::max(px + pen.lo, 0), xb = std::min(px + pen.hi, kCanvasWidth - 1);
    int ya = std::max(py + pen.lo, 0), yb = std::min(py + pen.hi, kCanvasHeight - 1);
    if (xa > xb || ya > yb)
        return;
    for (int y = ya; y <= yb; ++y) {
        std::uint8_t* row = CanvasRow(y);
        for (int x = xa; x <= xb; ++x)
            row[x] = color;
    }
    t.Add(xa, ya, xb, yb);
}

// A horizontal or vertical line (or a single point): the pen squares along
// it make one rectangle, filled row by row.
void AxisLine(long x0, long y0, long x1, long y1, Pen pen, std::uint8_t color, Touched& t)
{
    const long xa = std::max(std::min(x0, x1) + pen.lo, 0L),
               xb = std::min(std::max(x0, x1) + pen.hi, long{kCanvasWidth - 1});
    const long ya = std::max(std::min(y0, y1) + pen.lo, 0L),
               yb = std::min(std::max(y0, y1) + pen.hi, long{kCanvasHeight - 1});
    if (xa > xb || ya > yb)
        return;
    for (long y = ya; y <= yb; ++y) {
        std::uint8_t* row = CanvasRow(static_cast<int>(y));
        std::memset(row + xa, color, static_cast<std::size_t>(xb - xa + 1));
    }
    t.Add(static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb), static_cast<int>(yb));
}

// Draws one pen line; caller holds the canvas mutex. Only the steps whose
// major coordinate can reach the canvas are visited, so far-off coordinates
// cost nothing.
void PenLine(long x0, long y0, long x1, long y1, Pen pen, std::uint8_t color, Touched& t)
{
    if (x0 == x1 || y0 == y1) {
        AxisLine(x0, y0, x1, y1, pen, color, t);
        return;
    }
    if (x1 < x0 || (x1 == x0 && y1 < y0)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const long dx = x1 - x0;  // >= 0
    const long ady = std::labs(y1 - y0);
    const long sy = y1 >= y0 ? 1 : -1;
    const long margin = pen.hi - pen.lo + 1;
    if (dx >= ady) {
        // x-major: step i has x = x0 + i, y = y0 + sy * round(i * ady / dx), halves rounded up.
        long iFrom = std::max(0L, -margin - x0), iTo = std::min(dx, kCanvasWidth + margin - x0);
        for (long i = iFrom; i <= iTo; ++i) {
            long off = dx == 0 ? 0 : static_cast<long>((__int128{2} * i * ady + dx) / (2 * __int128{dx}));
            Stamp(static_cast<int>(x0 + i), static_cast<int>(y0 + sy * off), pen, color, t);
        }
    } else {
        // y-major, walked from the upper or lower end given by the ordering above.
        long iFrom = 0, iTo = ady;
        if (sy > 0) {
            iFrom = std::max(0L, -margin - y0);
            iTo = std::min(ady, kCanvasHeight + margin - y0);
        } else {
            iFrom = std::max(0L, y0 - (kCanvasHeight + margin));
            iTo = std::min(ady, y0 + margin);
        }
        for (long i = iFrom; i <= iTo; ++i) {
            long off = static_cast<long>((__int128{2} * i * dx + ady) / (2 * __int128{ady}));
            Stamp(static_cast<int>(x0 + off), static_cast<int>(y0 + sy * i), pen, color, t);
        }
    }
}

void Finish(const Touched& t)
{
    if (t.Any())
        MarkDirty(t.x0, t.y0, t.x1, t.y1);
}

}  // namespace

}  // namespace kit

void lineto(int x, int y)
{
    kit::Record(kit::Op::kLineto, x, y);
    kit::DrawState& s = kit::State();
    kit::Touched t;
    {
        std::lock_guard<std::mutex> lock(kit::CanvasMutex());
        kit::PenLine(s.x, s.y, x, y, kit::PenFor(s.thickness), static_cast<std::uint8_t>(s.color), t);
        kit::Finish(t);
    }
    s.x = x;
    s.y = y;
    kit::BackendCanvasChanged();
}

void rectangle(int left, int top, int right, int bottom)
{
    kit::Record(kit::Op::kRectangle, left, top, right, bottom);
    const kit::DrawState& s = kit::State();
    long l = std::min(left, right), r = std::max(left, right);
    long tp = std::min(top, bottom), b = std::max(top, bottom);
    kit::Pen pen = kit::PenFor(s.thickness);
    auto c = static_cast<std::uint8_t>(s.color);
    kit::Touched t;
    {
        std::lock_guard<std::mutex> lock(kit::CanvasMutex());
        kit::PenLine(l, tp, r, tp, pen, c, t);
        kit::PenLine(r, tp, r, b, pen, c, t);
        kit::PenLine(l, b, r, b, pen, c, t);
        kit::PenLine(l, tp, l, b, pen, c, t);
        kit::Finish(t);
    }
    kit::BackendCanvasChanged();
}
