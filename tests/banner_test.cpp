// The start-up banners of both programs, each from the program's own routine.
#include "common/Banner.h"
#include "anticlockwise/InitScreen.h"
#include "anticlockwise/SettingsAR.h"
#include "clockwise/InitScreen.h"
#include "clockwise/SettingsCR.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/DrawRecord.h"
#include "tools/CanvasReplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What differs between the two banners, typed out here as the programs must show it.
struct Banner {
    // Passed to SCOPED_TRACE, so a failure names the banner it came from.
    const char* program;
    // The routine under test; it is called with no arguments and must return 0.
    int (*InitScreen)();
    // Colour of the title, rotation and author lines; the song and performer lines use LIGHTRED
    // and the dateline uses WHITE.
    int upperColour;
    std::string rotation;
    // The x position of the rotation line; it differs between the two programs (552 and 572) while
    // its y stays at 152.
    int rotationX;
    std::string song;
    int songX;
    const char* dateline;
};

// Every banner test except the dateline ones loops over both entries, so one expectation covers
// both programs.
const Banner kBanners[] = {
    {"DemoTavrin-AR", ar::InitScreen, LIGHTCYAN, " - anticlockwise rotation - \n", 552,
     " Song : Lirenne ( adapted solo version )\n", 362, ar::kDateline},
    {"DemoTavrin-CR", cr::InitScreen, LIGHTBLUE, " - clockwise rotation - \n", 572,
     " Song : Ostravel ( adapted solo version )\n", 312, cr::kDateline},
};

// One recorded drawing call: its name, its numeric arguments, any text, and the virtual clock
// value when it was made.
struct Expected {
    std::string op;
    std::vector<long> args;
    std::string text;
    long time;
};

// The banner's calls, in order, with the virtual time of each.
std::vector<Expected> ExpectedBannerCalls(const Banner& b)
{
    const std::string title = " Tavrin \n";
    const std::string& rotation = b.rotation;
    const std::string& song = b.song;
    const long rx = b.rotationX, sx = b.songX;
    const std::string author = kBannerAuthorCredit, performer = kBannerPerformerCredit, date = b.dateline;
    // The drawing half runs at time 0 and is followed by an 8000 wait. Then the same six lines are
    // drawn again in BLACK at time 8000, with each text size set again, followed by a 1000 wait.
    // The clock therefore ends at 9000. The erase half has no LIGHTRED or WHITE switch because
    // everything is redrawn in black.
    return {
        {"setcolor", {b.upperColour}, "", 0},
        {"settextstyle", {6, 0, 5}, "", 0},
        {"outtextxy", {462, 112}, title, 0},
        {"outtextxy", {rx, 152}, rotation, 0},
        {"outtextxy", {572, 232}, author, 0},
        {"setcolor", {LIGHTRED}, "", 0},
        {"outtextxy", {sx, 362}, song, 0},
        {"outtextxy", {162, 442}, performer, 0},
        {"setcolor", {WHITE}, "", 0},
        {"settextstyle", {6, 0, 4}, "", 0},
        {"outtextxy", {1262, 912}, date, 0},
        {"delay", {8000}, "", 0},
        {"setcolor", {BLACK}, "", 8000},
        {"settextstyle", {6, 0, 5}, "", 8000},
        {"outtextxy", {462, 112}, title, 8000},
        {"outtextxy", {rx, 152}, rotation, 8000},
        {"outtextxy", {572, 232}, author, 8000},
        {"outtextxy", {sx, 362}, song, 8000},
        {"outtextxy", {162, 442}, performer, 8000},
        {"settextstyle", {6, 0, 4}, "", 8000},
        {"outtextxy", {1262, 912}, date, 8000},
        {"delay", {1000}, "", 8000},
    };
}

// Runs each banner on a fresh 1900×1000 headless window and compares every recorded call, its
// arguments, text and virtual time, with the expected list. It then checks that the erase left the
// canvas fully black and which drawing state the banner leaves behind.
TEST(BannerTest, DrawsSixLinesWaitsErasesThemInBlackAndWaits)
{
    for (const Banner& b : kBanners) {
        SCOPED_TRACE(b.program);
        // The state is reset and the recorded calls are cleared after initwindow, so calls[0] is
        // the banner's own first call and lines up with expected[0].
        kit::HeadlessReset();
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        kit::ClearCalls();
        EXPECT_EQ(b.InitScreen(), 0);

        const std::vector<Expected> expected = ExpectedBannerCalls(b);
        const auto& calls = kit::Calls();
        // This check is fatal, so the loop below never indexes past the end of either list.
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t n = 0; n < expected.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(calls[n].op, expected[n].op);
            EXPECT_EQ(calls[n].args, expected[n].args);
            EXPECT_EQ(calls[n].text, expected[n].text);
            EXPECT_EQ(calls[n].time, expected[n].time);
        }
        // 8000 + 1000 from the two delays; nothing else may advance the clock.
        EXPECT_EQ(kit::Now(), 9000);

        // Every one of the 1900 × 1000 = 1,900,000 pixels must be black after the erase.
        EXPECT_EQ(kit::CountPixels(BLACK), 1900L * 1000L) << "nothing of the banner stays, the dateline included";
        // The banner leaves the colour black and the text style at font 6, size 4, from its final
        // settextstyle.
        EXPECT_EQ(kit::CurrentColor(), BLACK);
        EXPECT_EQ(kit::CurrentFont(), 6);
        EXPECT_EQ(kit::CurrentTextSize(), 4);
    }
}

// Both banners credit the same author and performer; the clockwise dateline
// names the same place, with an earlier month and year.
TEST(BannerTest, ClockwiseDatelineIsTheSamePlaceEarlier)
{
    EXPECT_STREQ(ar::kDateline, " Linz, December 2026 \n");
    EXPECT_STREQ(cr::kDateline, " Linz, March 2025 \n");
}

// A dateline " PLACE, MONTH YEAR \n" taken apart.
struct Dateline {
    std::string place;
    int month = 0;  // 1 .. 12, 0 when the name is not a month
    int year = 0;
};

// Splits at the first comma. The place keeps its leading space and the month word and year are
// read after the comma. For example, " Linz, March 2025 \n" gives place " Linz", month 3 and year
// 2025.
Dateline ParseDateline(const std::string& line)
{
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    Dateline d;
    const size_t comma = line.find(',');
    if (comma == std::string::npos)
        return d;
    d.place = line.substr(0, comma);
    char month[16] = "";
    // If the month word or the year cannot be read, the place is still set but month and year stay
    // 0.
    if (std::sscanf(line.c_str() + comma + 1, " %15s %d", month, &d.year) != 2)
        return d;
    // An unrecognised month name leaves month at 0, which the callers treat as a failure.
    for (int m = 0; m < 12; ++m)
        if (std::string(month) == kMonths[m])
            d.month = m + 1;
    return d;
}

// Both parts earlier: a month of the same year would not do.
TEST(BannerTest, ClockwiseDatelineHasAnEarlierMonthAndAnEarlierYear)
{
    const Dateline a = ParseDateline(ar::kDateline), c = ParseDateline(cr::kDateline);
    // A month of 0 means parsing failed, so the comparisons below would be meaningless; the test
    // stops there.
    ASSERT_NE(a.month, 0) << ar::kDateline;
    ASSERT_NE(c.month, 0) << cr::kDateline;
    EXPECT_EQ(c.place, a.place);
    EXPECT_LT(c.year, a.year);
    // With the current strings: 2025 < 2026 and March (3) < December (12).
    EXPECT_LT(c.month, a.month);
}

// Each line, measured in the text size it is drawn with (5 for the credits and the song, 4 for the
// dateline), must end inside the 1900-pixel width.
TEST(BannerTest, OurOwnLinesAreShortAndFitTheWindow)
{
    kit::HeadlessReset();
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    settextstyle(6, 0, 5);
    EXPECT_LE(572 + kit::TextWidth(kBannerAuthorCredit), 1900);
    EXPECT_LE(162 + kit::TextWidth(kBannerPerformerCredit), 1900);
    settextstyle(6, 0, 4);
    EXPECT_LE(1262 + kit::TextWidth(ar::kDateline), 1900);
    EXPECT_LE(1262 + kit::TextWidth(cr::kDateline), 1900);
    settextstyle(6, 0, 5);
    EXPECT_LE(312 + kit::TextWidth(cr::kSongLine), 1900);
    // Each line must be longer than three characters and end in '\n', like the banner lines typed
    // out above.
    for (const char* line : {kBannerAuthorCredit, kBannerPerformerCredit, ar::kDateline, cr::kDateline}) {
        ASSERT_GT(std::string(line).size(), 3u);
        EXPECT_EQ(std::string(line).back(), '\n') << "like the other banner lines";
    }
}

TEST(BannerTest, DrawnTextIsVisibleBeforeTheErasing)
{
    // The program's own banner, its drawing half replayed on a fresh canvas:
    // every line leaves pixels of its colour inside its own text box.
    for (const Banner& b : kBanners) {
        SCOPED_TRACE(b.program);
        kit::HeadlessReset();
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        b.InitScreen();
        const std::vector<kit::Call> calls = kit::Calls();
        // This test does not clear the recorded calls, so calls[0] is initwindow and the search
        // starts from there.
        size_t firstDelay = 0;
        while (firstDelay < calls.size() && calls[firstDelay].op != "delay")
            ++firstDelay;
        ASSERT_LT(firstDelay, calls.size()) << "the banner waits before it is erased";

        // calls[0] is initwindow; the drawing half follows it up to the first delay.
        const std::vector<Expected> expected = ExpectedBannerCalls(b);
        // Index 12 is initwindow plus the 11 drawing calls, so calls[n] is compared with
        // expected[n - 1].
        ASSERT_EQ(firstDelay, 12u);
        for (size_t n = 1; n < firstDelay; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(calls[n].op, expected[n - 1].op);
            EXPECT_EQ(calls[n].args, expected[n - 1].args);
            EXPECT_EQ(calls[n].text, expected[n - 1].text);
        }

        replay::ReplayCalls(calls, firstDelay);
        // Tracks the colour and text style as each call sets them. It starts from WHITE, font 0,
        // size 1 until the first setcolor or settextstyle.
        int colour = WHITE, font = 0, size = 1, lines = 0;
        for (size_t n = 0; n < firstDelay; ++n) {
            const kit::Call& c = calls[n];
            if (c.op == "setcolor")
                colour = static_cast<int>(c.args[0]);
            else if (c.op == "settextstyle") {
                font = static_cast<int>(c.args[0]);
                size = static_cast<int>(c.args[2]);
            }
            if (c.op != "outtextxy")
                continue;
            SCOPED_TRACE(c.text);
            ++lines;
            // Restores the line's own style, so TextWidth and TextHeight measure the box it was
            // drawn in.
            settextstyle(font, 0, size);
            const int x = static_cast<int>(c.args[0]), y = static_cast<int>(c.args[1]);
            // The box is inclusive at both ends, hence the -1. A line at x 462 that is 100 pixels
            // wide ends at 561.
            const int right = x + kit::TextWidth(c.text.c_str()) - 1, bottom = y + kit::TextHeight() - 1;
            EXPECT_GT(draw::CountIn(colour, x, y, right, bottom), 0);
        }
        // Title, rotation, author, song, performer and dateline.
        EXPECT_EQ(lines, 6);
        EXPECT_GT(kit::CountPixels(b.upperColour), 0);
        EXPECT_GT(kit::CountPixels(LIGHTRED), 0);
        EXPECT_GT(kit::CountPixels(WHITE), 0);
    }
}

// Only one key, "b", is scripted. If no getch is recorded and the key is still unread, the banner
// waits by delay alone.
TEST(BannerTest, ReadsNoKey)
{
    for (const Banner& b : kBanners) {
        SCOPED_TRACE(b.program);
        kit::HeadlessReset();
        kit::SetKeyScript("b");
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        b.InitScreen();
        EXPECT_TRUE(kit::CallsNamed("getch").empty());
        EXPECT_EQ(kit::KeysLeft(), 1);
    }
}

}  // namespace
