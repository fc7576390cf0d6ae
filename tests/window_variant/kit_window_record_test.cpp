// The window variant keeps no call record: a drawing call builds no argument
// list and allocates nothing. Counted here by replacing operator new; no
// window is opened, so the calls only draw on the canvas.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "kit/bgikit.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// What the programs draw, once over: lines, rectangles, fills, texts.
void DrawingRound(int k)
{
    setcolor(k % 16);
    setlinestyle(SOLID_LINE, 1, 1 + k % 2);
    moveto(100 + k, 100);
    lineto(102 + k, 100);
    lineto(102 + k, 300);
    rectangle(400, 400, 500, 450);
    setfillstyle(SOLID_FILL, k % 2 ? WHITE : BLACK);
    floodfill(450, 425, getcolor());
    settextstyle(8, HORIZ_DIR, 3);
    outtextxy(62, 12, " The Contact with other edge identified. This is not allowed. \n");
    delay(0);
}

TEST(WindowVariant, DrawingCallsAllocateNothing)
{
    DrawingRound(0);  // fonts and fill buffers are set up on first use
    DrawingRound(1);
    const long before = gAllocations.load();
    for (int k = 0; k < 2000; ++k)
        DrawingRound(k);
    EXPECT_EQ(gAllocations.load() - before, 0) << "allocations in 2000 rounds of drawing calls";
}

}  // namespace
