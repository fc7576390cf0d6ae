// Text: cell sizes of the four styles the programs use, the opaque box, and
// erasing by drawing the same text in BLACK.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/bgikit.h"
#include "kit/headless.h"

namespace {

// Every test starts from a reset canvas and text style.
class KitText : public ::testing::Test {
protected:
    void SetUp() override { kit::HeadlessReset(); }
};

// A text style as font and size, with the cell height and the average character width it must
// give, in pixels.
struct CellCase {
    int font, size, height, width;
};

class KitTextCell : public KitText, public ::testing::WithParamInterface<CellCase> {};

// Lower-case letters and spaces in the proportions of typical text (per
// thousand): their mean width is the style's average character width.
std::string TypicalText()
{
    // The 27 weights sum to 1000, the last being the space; the length assertion in the test
    // checks that sum.
    const int weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                             56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    std::string s;
    for (int i = 0; i < 27; ++i)
        s.append(weights[i], i < 26 ? static_cast<char>('a' + i) : ' ');
    return s;
}

TEST_P(KitTextCell, CellHeightAndAverageWidthAreTheStylesOwn)
{
    const CellCase c = GetParam();
    settextstyle(c.font, HORIZ_DIR, c.size);
    EXPECT_EQ(kit::CurrentFont(), c.font);
    EXPECT_EQ(kit::CurrentTextSize(), c.size);
    EXPECT_EQ(kit::TextHeight(), c.height);
    const std::string typical = TypicalText();
    ASSERT_EQ(typical.size(), 1000u);
    // Since the weights total 1000, the whole string must measure 1000 times the average width,
    // e.g. 25000 pixels for font 6 at size 5.
    EXPECT_EQ(kit::TextWidth(typical.c_str()), 1000 * c.width);
}

// The four styles with their expected cell height and average width.
INSTANTIATE_TEST_SUITE_P(ProgramStyles, KitTextCell,
                         ::testing::Values(CellCase{6, 5, 42, 25}, CellCase{6, 4, 32, 19}, CellCase{8, 3, 24, 14},
                                           CellCase{8, 2, 21, 12}));

TEST_F(KitText, FixedPitchCharactersAllHaveTheAverageWidth)
{
    settextstyle(8, HORIZ_DIR, 3);
    EXPECT_EQ(kit::TextWidth("W"), 14);
    EXPECT_EQ(kit::TextWidth("i"), 14);
    // The line has 39 visible characters and a trailing newline that takes no width, so it
    // measures 39 * 14 = 546.
    EXPECT_EQ(kit::TextWidth(" ToothIndex not defined - Error occured\n"), 39 * 14);
}

TEST_F(KitText, SerifLineIsAsWideAsWithTheOriginalFont)
{
    settextstyle(6, HORIZ_DIR, 5);
    const int w = kit::TextWidth(" - anticlockwise rotation - \n");
    // A 13-pixel band for the serif style's width rather than an exact value.
    EXPECT_GE(w, 650);
    EXPECT_LE(w, 662);
    // Proportional: a narrow letter measures less than a wide one.
    EXPECT_LT(kit::TextWidth("i"), kit::TextWidth("W"));
}

TEST_F(KitText, ControlCharactersTakeNoRoomAndDrawNothing)
{
    settextstyle(6, HORIZ_DIR, 5);
    EXPECT_EQ(kit::TextWidth("ab\n"), kit::TextWidth("ab"));
    EXPECT_EQ(kit::TextWidth("\n\t\r"), 0);
    setfillstyle(SOLID_FILL, RED);
    // No WHITE border exists on the black canvas, so the fill turns the whole canvas red and any
    // pixel the text writes would show.
    floodfill(0, 0, WHITE);
    // A string of control characters alone has width 0 and draws no box at all.
    outtextxy(100, 100, "\n");
    EXPECT_EQ(kit::CountPixels(RED), 1900L * 1000);
}

TEST_F(KitText, TextSitsOnAnOpaqueBlackBoxAndDoesNotMoveThePosition)
{
    setfillstyle(SOLID_FILL, RED);
    floodfill(0, 0, WHITE);
    moveto(5, 6);
    setcolor(LIGHTCYAN);
    settextstyle(6, HORIZ_DIR, 5);
    const char* text = " Tavrin \n";
    outtextxy(462, 112, text);
    const int w = kit::TextWidth(text), h = kit::TextHeight();
    long black = 0, ink = 0;
    for (int y = 112; y < 112 + h; ++y)
        for (int x = 462; x < 462 + w; ++x) {
            black += kit::Pixel(x, y) == BLACK;
            ink += kit::Pixel(x, y) == LIGHTCYAN;
        }
    // Every pixel inside the w by h box is either box black or glyph ink.
    EXPECT_EQ(black + ink, long{w} * h);
    EXPECT_GT(ink, 200);
    // The box covers exactly w * h pixels and nothing outside it changes.
    EXPECT_EQ(kit::CountPixels(RED), 1900L * 1000 - long{w} * h);
    // outtextxy leaves the current position set by moveto where it was.
    EXPECT_EQ(kit::CurrentX(), 5);
    EXPECT_EQ(kit::CurrentY(), 6);
}

// Glyphs take the drawing colour, whichever of the fifteen colours it is.
TEST_F(KitText, EveryColourButBlackInksTheGlyphs)
{
    settextstyle(8, HORIZ_DIR, 3);
    for (int colour = BLUE; colour <= WHITE; ++colour) {
        SCOPED_TRACE(colour);
        // A reset per colour starts each round on an all-black canvas, so CountPixels counts only
        // this colour's glyph.
        kit::HeadlessReset();
        settextstyle(8, HORIZ_DIR, 3);
        setcolor(colour);
        outtextxy(100, 100, "H");
        EXPECT_GT(kit::CountPixels(colour), 20);
    }
}

// A glyph that fills its cell inks the box from its first column to its last.
TEST_F(KitText, InkReachesTheFirstAndTheLastColumnOfTheBox)
{
    settextstyle(8, HORIZ_DIR, 3);
    // Underscores run across their cells, so ink should reach both edge columns of the box.
    outtextxy(100, 100, "__");
    const int w = kit::TextWidth("__");
    bool first = false, last = false;
    for (int y = 100; y < 100 + kit::TextHeight(); ++y) {
        first = first || kit::Pixel(100, y) == WHITE;
        last = last || kit::Pixel(100 + w - 1, y) == WHITE;
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
}

TEST_F(KitText, CapitalsStandOnTheBaseline34PixelsBelowTheTop)
{
    settextstyle(6, HORIZ_DIR, 5);
    outtextxy(100, 200, "H");
    int lowest = -1, highest = -1;
    // Rows 200 to 241 are the 42-row cell of font 6 at size 5.
    for (int y = 200; y < 242; ++y)
        for (int x = 100; x < 100 + kit::TextWidth("H"); ++x)
            if (kit::Pixel(x, y) == WHITE) {
                if (highest < 0)
                    highest = y;
                lowest = y;
            }
    // The lowest ink row of a capital is row 33 of the cell, just above a baseline at 34.
    EXPECT_EQ(lowest, 200 + 33);
    EXPECT_GE(highest, 200 + 34 - 29);  // cap height about 0.66 em
    EXPECT_LE(highest, 200 + 34 - 22);
}

struct EraseCase {
    int font, size, x, y;
    const char* text;
};

class KitTextErase : public KitText, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(KitTextErase, SameTextInBlackLeavesOnlyBlack)
{
    const EraseCase c = GetParam();
    settextstyle(c.font, HORIZ_DIR, c.size);
    setcolor(YELLOW);
    outtextxy(c.x, c.y, c.text);
    outtextxy(c.x, c.y, c.text);  // from the glyph cache
    EXPECT_GT(kit::CountPixels(YELLOW), 0);
    setcolor(BLACK);
    outtextxy(c.x, c.y, c.text);
    // Black glyphs on the black box restore an all-black canvas, for the clipped cases and the
    // styles outside the measured four as well.
    EXPECT_EQ(kit::CountPixels(BLACK), 1900L * 1000);
}

// The last four cases run off the bottom-right corner, start left of and above the origin, and use
// styles other than the four measured above.
INSTANTIATE_TEST_SUITE_P(Styles, KitTextErase,
                         ::testing::Values(EraseCase{6, 5, 552, 152, " - anticlockwise rotation - \n"},
                                           EraseCase{6, 4, 1262, 912, " Written in 2024 \n"},
                                           EraseCase{8, 3, 62, 12, " Edges intersect each other \n"},
                                           EraseCase{8, 2, 212, 912, " You can use B/b resp. P/p to switch \n"},
                                           EraseCase{6, 5, 1800, 980, "clipped at the canvas corner"},
                                           EraseCase{6, 5, -30, -10, "clipped at the origin"},
                                           EraseCase{0, 1, 10, 10, "default style"},
                                           EraseCase{3, 9, 10, 500, "other font, other size"}));

TEST_F(KitText, TextFarOffCanvasDrawsNothing)
{
    settextstyle(6, HORIZ_DIR, 5);
    // Coordinates near the int limits must not wrap back onto the canvas.
    outtextxy(2000000000, 10, "far right");
    outtextxy(10, -2000000000, "far above");
    outtextxy(-2000000000, 10, "far left");
    EXPECT_EQ(kit::CountPixels(BLACK), 1900L * 1000);
}

TEST_F(KitText, OtherSizesGrowWithTheSize)
{
    int last = 0;
    for (int size = 1; size <= 10; ++size) {
        settextstyle(6, HORIZ_DIR, size);
        // Heights grow strictly for sizes 1 to 10.
        EXPECT_GT(kit::TextHeight(), last) << size;
        last = kit::TextHeight();
    }
    // Size 0 still gives a positive height.
    settextstyle(8, HORIZ_DIR, 0);
    EXPECT_GT(kit::TextHeight(), 0);
}

// Runs in a fresh process that sees no fonts at all.
TEST(KitTextDeathTest, MissingFontGivesOneLineAndStillDrawsTheBoxes)
{
    // The threadsafe style runs the statement in a freshly started process, so the environment
    // change below stays out of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string conf = ::testing::TempDir() + "kit_no_fonts.conf";
    // A fontconfig file with no entries makes no font findable.
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    // Both text lines must still get boxes of the style's cell size: width 3 * 25 = 75 without the
    // newline, height 42, so the black count is 2 * 75 * 42 = 6300; the child's stderr must carry
    // the missing-font line.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
            kit::HeadlessReset();
            setfillstyle(SOLID_FILL, RED);
            floodfill(0, 0, WHITE);
            settextstyle(6, HORIZ_DIR, 5);
            outtextxy(10, 10, "abc\n");
            outtextxy(10, 100, "abc\n");
            const bool ok = kit::TextWidth("abc\n") == 3 * 25 && kit::CountPixels(BLACK) == 2L * 3 * 25 * 42;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kit: font Liberation Serif not found");
}

}  // namespace
