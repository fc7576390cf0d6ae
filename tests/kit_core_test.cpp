// Drawing operations of the kit core, checked on the headless canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "kit/bgikit.h"
#include "kit/headless.h"

namespace {

// Every test begins on a fresh headless canvas opened at the kit's full size.
class KitCore : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::HeadlessReset();
        initwindow(kit::kCanvasWidth, kit::kCanvasHeight, "Windows BGI", 0, 0, false, true);
    }
    // Counts the pixels that are not BLACK, as the canvas area minus the BLACK count.
    long NonBlack() const { return long{kit::kCanvasWidth} * kit::kCanvasHeight - kit::CountPixels(BLACK); }
};

// A second initwindow undoes everything set before it: the red line, the colour and the 2-pixel
// pen. The canvas is black again, the current point is the origin, the colour is WHITE and lines
// are 1 pixel thick.
TEST_F(KitCore, InitwindowGivesBlackCanvasWhiteColourThinLinesAtOrigin)
{
    setcolor(RED);
    moveto(5, 5);
    lineto(50, 50);
    setlinestyle(SOLID_LINE, 1, 2);
    initwindow(1900, 1000);
    EXPECT_EQ(NonBlack(), 0);
    EXPECT_EQ(kit::CurrentColor(), WHITE);
    EXPECT_EQ(kit::CurrentThickness(), 1);
    EXPECT_EQ(kit::CurrentX(), 0);
    EXPECT_EQ(kit::CurrentY(), 0);
}

struct LineCase {
    int x0, y0, x1, y1;
};

// Every octant, both axes, steep and shallow slopes, a single point, and
// lines that leave the canvas.
const LineCase kLines[] = {
    {100, 100, 400, 100}, {400, 100, 100, 100},  {100, 100, 100, 400}, {100, 400, 100, 100}, {100, 100, 400, 213},
    {100, 100, 213, 400}, {400, 100, 100, 213},  {400, 100, 287, 400}, {100, 400, 400, 287}, {100, 400, 213, 100},
    {400, 400, 100, 287}, {400, 400, 287, 100},  {100, 100, 401, 400}, {100, 100, 104, 101}, {300, 300, 300, 300},
    {-50, 20, 2000, 990}, {1870, -40, 1930, 60}, {10, 999, 30, 1001},
};

// Each case pairs a pen thickness (1 or 2) with one line from kLines.
class KitLine : public KitCore, public ::testing::WithParamInterface<std::tuple<int, LineCase>> {};

// Drawing the line again in BLACK must leave no pixel set, whether it is redrawn from the start or
// traced back from the end. So a line must cover the same pixels in either direction. The end
// point is lit only when it lies on the 1900 x 1000 canvas, and lineto moves the current point to
// the end even when the end is off the canvas.
TEST_P(KitLine, BlackRedrawInEitherDirectionErasesTheLine)
{
    const auto [thickness, c] = GetParam();
    for (bool reversed : {false, true}) {
        setlinestyle(SOLID_LINE, 1, thickness);
        setcolor(WHITE);
        moveto(c.x0, c.y0);
        lineto(c.x1, c.y1);
        ASSERT_GT(kit::CountPixels(WHITE), 0);
        EXPECT_EQ(kit::Pixel(std::clamp(c.x1, 0, 1899), std::clamp(c.y1, 0, 999)) == WHITE,
                  c.x1 >= 0 && c.x1 < 1900 && c.y1 >= 0 && c.y1 < 1000);
        EXPECT_EQ(kit::CurrentX(), c.x1);
        EXPECT_EQ(kit::CurrentY(), c.y1);
        setcolor(BLACK);
        if (reversed) {
            lineto(c.x0, c.y0);
        } else {
            moveto(c.x0, c.y0);
            lineto(c.x1, c.y1);
        }
        EXPECT_EQ(NonBlack(), 0) << "reversed=" << reversed;
    }
}

// 18 lines times 2 thicknesses gives 36 cases.
INSTANTIATE_TEST_SUITE_P(BothWidths, KitLine, ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kLines)));

TEST_F(KitCore, LineCoversBothEndPointsAndThickLineIsTwoPixelsWide)
{
    moveto(10, 10);
    lineto(20, 10);
    // Both end points are drawn: 10 to 20 inclusive is 11 pixels.
    EXPECT_EQ(kit::CountPixels(WHITE), 11);
    EXPECT_EQ(kit::Pixel(10, 10), WHITE);
    EXPECT_EQ(kit::Pixel(20, 10), WHITE);
    setlinestyle(SOLID_LINE, 1, 2);
    setcolor(YELLOW);
    moveto(10, 50);
    lineto(10, 60);
    // The 2 x 2 pen reaches one pixel right of and below each line pixel.
    EXPECT_EQ(kit::CountPixels(YELLOW), 2 * 12);
    EXPECT_EQ(kit::Pixel(11, 55), YELLOW);
    EXPECT_EQ(kit::Pixel(12, 55), BLACK);
    EXPECT_EQ(kit::Pixel(9, 55), BLACK);
    EXPECT_EQ(kit::Pixel(10, 61), YELLOW);
}

// Coordinates of ±2e9 are clipped to the canvas: the horizontal line covers exactly the 1900
// columns of row 500.
TEST_F(KitCore, FarOffCoordinatesAreClippedQuickly)
{
    moveto(-2000000000, 500);
    lineto(2000000000, 500);
    EXPECT_EQ(kit::CountPixels(WHITE), 1900);
    moveto(-2000000000, -2000000000);
    lineto(2000000000, 2000000000);
    EXPECT_GT(kit::CountPixels(WHITE), 1900);
}

}  // namespace

namespace {

// Pixels of the given colour inside [x0, x1] x [y0, y1].
long CountIn(int color, int x0, int y0, int x1, int y1)
{
    // Counts the pixels of the given colour in the rectangle, with both ends included on each
    // axis.
    long n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += kit::Pixel(x, y) == color;
    return n;
}

// Corners given in any order draw the same outline. It has two sides of 21 pixels (10 to 30) and
// two of 19 (the corners not counted twice), which gives 80. The 19 x 19 interior stays BLACK, and
// the current point (7, 8) does not move.
TEST_F(KitCore, RectangleOutlineIsTheSameWhicheverCornersComeFirst)
{
    const int corners[][4] = {{10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40}, {10, 40, 30, 20}};
    for (const auto& c : corners) {
        kit::HeadlessReset();
        moveto(7, 8);
        setcolor(LIGHTMAGENTA);
        rectangle(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), 2 * 21 + 2 * 19);
        for (int x = 10; x <= 30; ++x) {
            EXPECT_EQ(kit::Pixel(x, 20), LIGHTMAGENTA);
            EXPECT_EQ(kit::Pixel(x, 40), LIGHTMAGENTA);
        }
        for (int y = 20; y <= 40; ++y) {
            EXPECT_EQ(kit::Pixel(10, y), LIGHTMAGENTA);
            EXPECT_EQ(kit::Pixel(30, y), LIGHTMAGENTA);
        }
        EXPECT_EQ(CountIn(BLACK, 11, 21, 29, 39), 19 * 19);
        EXPECT_EQ(kit::CurrentX(), 7);
        EXPECT_EQ(kit::CurrentY(), 8);
    }
}

TEST_F(KitCore, ThickRectangleAndItsBlackRedrawLeaveBlack)
{
    setlinestyle(SOLID_LINE, 1, 2);
    setcolor(WHITE);
    rectangle(300, 200, 100, 100);
    // With the 2-pixel pen, the far corner (300, 200) also sets (301, 201).
    EXPECT_EQ(kit::Pixel(301, 201), WHITE);  // the pen's far corner
    EXPECT_EQ(kit::Pixel(102, 102), BLACK);
    setcolor(BLACK);
    // Giving the same corners in another order in BLACK erases the thick outline completely.
    rectangle(100, 200, 300, 100);
    EXPECT_EQ(NonBlack(), 0);
}

// The fill runs over anything that is not LIGHTMAGENTA, including the GREEN line. The interior is
// 101..199 by 101..149, which is 99 * 49 pixels. The LIGHTGRAY square outside keeps its 4 * 100
// outline pixels.
TEST_F(KitCore, FloodfillFillsInsideTheBorderColourOnly)
{
    setcolor(LIGHTMAGENTA);
    rectangle(100, 100, 200, 150);
    setcolor(GREEN);  // not the border colour: the fill runs over it
    moveto(120, 110);
    lineto(180, 140);
    setcolor(LIGHTGRAY);
    rectangle(300, 300, 400, 400);  // outside: untouched
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(150, 120, LIGHTMAGENTA);
    EXPECT_EQ(kit::CountPixels(WHITE), 99L * 49);
    EXPECT_EQ(kit::CountPixels(GREEN), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), 2 * 101 + 2 * 49);
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY), 4 * 100);
}

// The filled count must fall between these two areas, and the border keeps every pixel. (250, 250)
// lies beyond the diagonal and must stay BLACK.
TEST_F(KitCore, FloodfillDoesNotLeakThroughADiagonalBorder)
{
    setcolor(LIGHTMAGENTA);
    moveto(100, 100);
    lineto(300, 100);
    lineto(100, 300);
    lineto(100, 100);
    const long border = kit::CountPixels(LIGHTMAGENTA);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(120, 120, LIGHTMAGENTA);
    const long filled = kit::CountPixels(WHITE);
    EXPECT_GT(filled, 150L * 150 / 2);
    EXPECT_LT(filled, 200L * 200 / 2);
    EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), border);
    EXPECT_EQ(kit::Pixel(250, 250), BLACK);
}

// A seed on a border pixel does nothing, and so does a seed at x = -1, y = 1000 or x = 1900, just
// past the canvas. The outline keeps 2 * 101 + 2 * 49 = 300 pixels.
TEST_F(KitCore, FloodfillOnTheBorderColourOrOffCanvasDoesNothing)
{
    setcolor(LIGHTMAGENTA);
    rectangle(100, 100, 200, 150);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(100, 120, LIGHTMAGENTA);
    floodfill(-1, 5, LIGHTMAGENTA);
    floodfill(5, 1000, LIGHTMAGENTA);
    floodfill(1900, 5, LIGHTMAGENTA);
    EXPECT_EQ(kit::CountPixels(WHITE), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), 300);
}

// The region is closed only by the line and the canvas edges. It covers x from 0 to 299 and y from
// 501 to 999, which is 300 * 499 pixels.
TEST_F(KitCore, FloodfillOfAnOpenRegionStopsAtTheCanvasEdge)
{
    setcolor(LIGHTMAGENTA);
    moveto(0, 500);
    lineto(300, 500);
    lineto(300, 999);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(10, 990, LIGHTMAGENTA);
    EXPECT_EQ(kit::CountPixels(WHITE), 300L * 499);
    EXPECT_EQ(kit::Pixel(0, 999), WHITE);
    EXPECT_EQ(kit::Pixel(301, 999), BLACK);
}

// No LIGHTMAGENTA exists, so the fill spreads over the whole canvas, including pixels that are
// already WHITE. The BLACK fill that follows brings back the blank canvas.
TEST_F(KitCore, FullCanvasFloodfillCoversEverythingEvenOverItsOwnColour)
{
    setcolor(WHITE);
    rectangle(50, 50, 60, 60);  // fill colour already inside the region
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(1000, 500, LIGHTMAGENTA);
    EXPECT_EQ(kit::CountPixels(WHITE), 1900L * 1000);
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(0, 0, LIGHTMAGENTA);
    EXPECT_EQ(NonBlack(), 0);
}

}  // namespace
