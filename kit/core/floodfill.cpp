// Scanline flood fill with an explicit span stack: no recursion, and a
// visited mark so that a fill colour already present inside the region
// cannot make it loop. Runs are found eight pixels at a time.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {
namespace {

// Pixels filled by the running fill; cleared again over the filled box when it ends.
std::uint8_t gSeen[kCanvasHeight][kCanvasWidth];

struct Seed {
    int x, y;
};

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Non-zero when some byte of v is zero.
inline std::uint64_t AnyZeroByte(std::uint64_t v)
{
    return (v - kOnes) & ~v & kHighs;
}

inline std::uint64_t Load8(const std::uint8_t* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// A pixel the fill may still take: not the border colour, not filled yet.
struct Region {
    std::uint8_t border;
    bool Open(const std::uint8_t* row, const std::uint8_t* seen, int x) const { return row[x] != border && !seen[x]; }
    // Eight pixels from x all open.
    bool AllOpen8(const std::uint8_t* row, const std::uint8_t* seen, int x) const
    {
        return !AnyZeroByte(Load8(row + x) ^ (kOnes * border)) && Load8(seen + x) == 0;
    }
    // First x in from..to that is open, or to + 1.
    int NextOpen(const std::uint8_t* row, const std::uint8_t* seen, int from, int to) const
    {
        int x = from;
        while (x <= to && !Open(row, seen, x))
            ++x;
        return x;
    }
    // First x in from..to that is closed, or to + 1.
    int NextClosed(const std::uint8_t* row, const std::uint8_t* seen, int from, int to) const
    {
        int x = from;
        while (x + 7 <= to && AllOpen8(row, seen, x))
            x += 8;
        while (x <= to && Open(row, seen, x))
            ++x;
        return x;
    }
    // Last x in to..from (downwards) that is closed, or to - 1.
    int PrevClosed(const std::uint8_t* row, const std::uint8_t* seen, int from, int to) const
    {
        int x = from;
        while (x - 7 >= to && AllOpen8(row, seen, x - 7))
            x -= 8;
        while (x >= to && Open(row, seen, x))
            --x;
        return x;
    }
};

}  // namespace
}  // namespace kit

void floodfill(int x, int y, int border)
{
    kit::Record(kit::Op::kFloodfill, x, y, border);
    using namespace kit;
    if (x < 0 || y < 0 || x >= kCanvasWidth || y >= kCanvasHeight)
        return;
    const auto fill = static_cast<std::uint8_t>(State().fillColor);
    int x0 = kCanvasWidth, y0 = kCanvasHeight, x1 = -1, y1 = -1;
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        if (CanvasRow(y)[x] == border)
            return;
        const Region region{static_cast<std::uint8_t>(border)};
        static std::vector<Seed> stack;
        stack.clear();
        stack.push_back({x, y});
        while (!stack.empty()) {
            const Seed s = stack.back();
            stack.pop_back();
            std::uint8_t* row = CanvasRow(s.y);
            std::uint8_t* seen = gSeen[s.y];
            if (!region.Open(row, seen, s.x))
                continue;
            const int l = region.PrevClosed(row, seen, s.x - 1, 0) + 1;
            const int r = region.NextClosed(row, seen, s.x + 1, kCanvasWidth - 1) - 1;
            std::memset(row + l, fill, static_cast<std::size_t>(r - l + 1));
            std::memset(seen + l, 1, static_cast<std::size_t>(r - l + 1));
            x0 = std::min(x0, l), x1 = std::max(x1, r);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            // One seed for every open run of the rows above and below.
            for (int ny : {s.y - 1, s.y + 1}) {
                if (ny < 0 || ny >= kCanvasHeight)
                    continue;
                const std::uint8_t* nrow = CanvasRow(ny);
                const std::uint8_t* nseen = gSeen[ny];
                for (int px = region.NextOpen(nrow, nseen, l, r); px <= r;
                     px = region.NextOpen(nrow, nseen, region.NextClosed(nrow, nseen, px, r), r))
                    stack.push_back({px, ny});
            }
        }
        for (int py = y0; py <= y1; ++py)
            std::memset(gSeen[py] + x0, 0, static_cast<std::size_t>(x1 - x0 + 1));
        if (x1 >= x0)
            MarkDirty(x0, y0, x1, y1);
    }
    BackendCanvasChanged();
}
