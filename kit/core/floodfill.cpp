// Scanline flood fill with an explicit span stack: no recursion, and a
// visited mark so that a fill colour already present inside the region
// cannot make it loop.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {
namespace {

// Visited marks by generation, so that no clearing is needed between fills.
std::uint16_t gSeen[kH][kW];
std::uint16_t gGeneration = 0;

struct Seed {
    int x, y;
};

}  // namespace
}  // namespace kit

void floodfill(int x, int y, int border) {
    kit::Record(kit::Op::kFloodfill, x, y, border);
    using namespace kit;
    if (x < 0 || y < 0 || x >= kW || y >= kH) return;
    const auto fill = static_cast<std::uint8_t>(State().fillColor);
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    {
        std::lock_guard<std::mutex> lock(CanvasMutex());
        if (CanvasRow(y)[x] == border) return;
        if (++gGeneration == 0) {
            std::memset(gSeen, 0, sizeof gSeen);
            gGeneration = 1;
        }
        const std::uint16_t gen = gGeneration;
        auto open = [&](int px, int py) { return CanvasRow(py)[px] != border && gSeen[py][px] != gen; };
        static std::vector<Seed> stack;
        stack.clear();
        stack.push_back({x, y});
        while (!stack.empty()) {
            Seed s = stack.back();
            stack.pop_back();
            if (!open(s.x, s.y)) continue;
            int l = s.x, r = s.x;
            while (l > 0 && open(l - 1, s.y)) --l;
            while (r < kW - 1 && open(r + 1, s.y)) ++r;
            std::uint8_t* row = CanvasRow(s.y);
            std::memset(row + l, fill, static_cast<std::size_t>(r - l + 1));
            std::fill(gSeen[s.y] + l, gSeen[s.y] + r + 1, gen);
            x0 = std::min(x0, l), x1 = std::max(x1, r);
            y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
            for (int ny : {s.y - 1, s.y + 1}) {
                if (ny < 0 || ny >= kH) continue;
                bool inRun = false;
                for (int px = l; px <= r; ++px) {
                    bool o = open(px, ny);
                    if (o && !inRun) stack.push_back({px, ny});
                    inRun = o;
                }
            }
        }
        if (x1 >= x0) MarkDirty(x0, y0, x1, y1);
    }
    BackendCanvasChanged();
}
