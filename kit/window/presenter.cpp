// Canvas pixels into a window image, one to one or scaled down.
#include "kit/window/presenter.h"

#include <mutex>

#include "kit/backend.h"

namespace kit {
namespace {

// A colour channel (0..255) as the nearest value the bits of `mask` hold.
std::uint32_t NearestChannel(int value, unsigned long mask)
{
    if (!mask)
        return 0;
    const int shift = __builtin_ctzl(mask);
    const int bits = __builtin_popcountl(mask);
    const std::uint32_t top = (1u << bits) - 1;
    // No value lies half-way: 2 v top is even, 255 (2 k + 1) odd.
    return static_cast<std::uint32_t>((value * top + 127) / 255) << shift;
}

}  // namespace

std::uint32_t NearestPixel(const std::uint8_t rgb[3], unsigned long redMask, unsigned long greenMask,
                           unsigned long blueMask, std::uint32_t extra)
{
    return NearestChannel(rgb[0], redMask) | NearestChannel(rgb[1], greenMask) | NearestChannel(rgb[2], blueMask) |
           extra;
}

void Presenter::SetTarget(const PixelTarget& target)
{
    target_ = target;
    scaled_ = target.width != width_ || target.height != height_;
    if (scaled_) {
        BuildSpans(target.width, width_, col_lo_, col_hi_);
        BuildSpans(target.height, height_, row_lo_, row_hi_);
    }
}

ImageRect Presenter::ConvertDirty()
{
    std::lock_guard<std::mutex> lock(CanvasMutex());
    int x0, y0, x1, y1;
    if (!target_.pixels || !TakeDirty(x0, y0, x1, y1))
        return {};
    return Convert(x0, y0, x1, y1);
}

ImageRect Presenter::ConvertAll()
{
    std::lock_guard<std::mutex> lock(CanvasMutex());
    int x0, y0, x1, y1;
    TakeDirty(x0, y0, x1, y1);
    if (!target_.pixels)
        return {};
    return Convert(0, 0, width_ - 1, height_ - 1);
}

void Presenter::BuildSpans(int dst, int src, std::vector<int>& lo, std::vector<int>& hi)
{
    lo.assign(dst, 0);
    hi.assign(dst, 0);
    for (int d = 0; d < dst; ++d) {
        int a = static_cast<int>(static_cast<long long>(d) * src / dst);
        int b = static_cast<int>((static_cast<long long>(d + 1) * src + dst - 1) / dst) - 1;
        if (b < a)
            b = a;
        if (b > src - 1)
            b = src - 1;
        lo[d] = a;
        hi[d] = b;
    }
}

void Presenter::Put(std::uint8_t* row, int x, std::uint32_t v) const
{
    switch (target_.bytesPerPixel) {
        case 4:
            reinterpret_cast<std::uint32_t*>(row)[x] = v;
            break;
        case 3:
            row[3 * x] = static_cast<std::uint8_t>(v);
            row[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
            break;
        case 2:
            reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(v);
            break;
        default:
            row[x] = static_cast<std::uint8_t>(v);
            break;
    }
}

ImageRect Presenter::Convert(int x0, int y0, int x1, int y1)
{
    if (x0 < 0)
        x0 = 0;
    if (y0 < 0)
        y0 = 0;
    if (x1 > width_ - 1)
        x1 = width_ - 1;
    if (y1 > height_ - 1)
        y1 = height_ - 1;
    if (x0 > x1 || y0 > y1)
        return {};
    std::uint8_t* pixels = target_.pixels;
    const std::uint32_t* palette = target_.palette;
    if (!scaled_) {
        for (int y = y0; y <= y1; ++y) {
            const std::uint8_t* src = CanvasRow(y);
            std::uint8_t* dst = pixels + static_cast<std::size_t>(y) * target_.pitch;
            if (target_.bytesPerPixel == 4) {
                std::uint32_t* d = reinterpret_cast<std::uint32_t*>(dst);
                for (int x = x0; x <= x1; ++x)
                    d[x] = palette[src[x] & 15];
            } else {
                for (int x = x0; x <= x1; ++x)
                    Put(dst, x, palette[src[x] & 15]);
            }
        }
        return ImageRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    const int dx0 = FirstCovering(col_hi_, x0), dx1 = LastCovering(col_lo_, x1);
    const int dy0 = FirstCovering(row_hi_, y0), dy1 = LastCovering(row_lo_, y1);
    for (int dy = dy0; dy <= dy1; ++dy) {
        std::uint8_t* dst = pixels + static_cast<std::size_t>(dy) * target_.pitch;
        for (int dx = dx0; dx <= dx1; ++dx)
            Put(dst, dx, palette[CoverColor(dx, dy)]);
    }
    if (dx1 < dx0 || dy1 < dy0)
        return {};
    return ImageRect{dx0, dy0, dx1 - dx0 + 1, dy1 - dy0 + 1};
}

// The colour of a window pixel of a scaled window: the most frequent colour
// other than BLACK among the canvas pixels it covers (on a tie the one that
// got there first, in reading order), BLACK only where all of them are
// BLACK. So a line one canvas pixel wide keeps its exact colour and never
// vanishes, where averaging would fade it to a third.
int Presenter::CoverColor(int dx, int dy) const
{
    constexpr int kBlack = 0;
    std::uint8_t count[16] = {};
    int best = kBlack, bestCount = 0;
    for (int sy = row_lo_[dy]; sy <= row_hi_[dy]; ++sy) {
        const std::uint8_t* src = CanvasRow(sy);
        for (int sx = col_lo_[dx]; sx <= col_hi_[dx]; ++sx) {
            const int c = src[sx] & 15;
            if (c == kBlack)
                continue;
            if (++count[c] > bestCount) {
                bestCount = count[c];
                best = c;
            }
        }
    }
    return best;
}

// First window pixel whose span reaches canvas coordinate c.
int Presenter::FirstCovering(const std::vector<int>& hi, int c)
{
    int d = 0;
    while (d < static_cast<int>(hi.size()) - 1 && hi[d] < c)
        ++d;
    return d;
}

// Last window pixel whose span starts at or before canvas coordinate c.
int Presenter::LastCovering(const std::vector<int>& lo, int c)
{
    int d = static_cast<int>(lo.size()) - 1;
    while (d > 0 && lo[d] > c)
        --d;
    return d;
}

}  // namespace kit
