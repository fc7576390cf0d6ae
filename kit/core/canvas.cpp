// The canvas of palette indices and its dirty rectangle, shared between the
// drawing thread and (in the window variant) the window thread.
#include <algorithm>
#include <cstring>

#include "kit/backend.h"

namespace kit {

namespace {
std::uint8_t gCanvas[kCanvasHeight][kCanvasWidth];
std::mutex gMutex;
bool gDirty = false;
int gX0 = 0, gY0 = 0, gX1 = 0, gY1 = 0;
}  // namespace

std::mutex& CanvasMutex()
{
    return gMutex;
}

std::uint8_t* CanvasRow(int y)
{
    return gCanvas[y];
}

void MarkDirty(int x0, int y0, int x1, int y1)
{
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kCanvasWidth - 1);
    y1 = std::min(y1, kCanvasHeight - 1);
    if (x0 > x1 || y0 > y1)
        return;
    if (!gDirty) {
        gX0 = x0, gY0 = y0, gX1 = x1, gY1 = y1;
        gDirty = true;
        return;
    }
    gX0 = std::min(gX0, x0);
    gY0 = std::min(gY0, y0);
    gX1 = std::max(gX1, x1);
    gY1 = std::max(gY1, y1);
}

bool TakeDirty(int& x0, int& y0, int& x1, int& y1)
{
    if (!gDirty)
        return false;
    x0 = gX0, y0 = gY0, x1 = gX1, y1 = gY1;
    gDirty = false;
    return true;
}

void ClearCanvas()
{
    std::lock_guard<std::mutex> lock(gMutex);
    std::memset(gCanvas, 0, sizeof gCanvas);
    MarkDirty(0, 0, kCanvasWidth - 1, kCanvasHeight - 1);
}

}  // namespace kit
