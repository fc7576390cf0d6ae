// The headless variant: virtual clock, key script, call record, snapshots.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <stb_image.h>

#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/ExpectedCalls.h"
#include "tests/support/OutputCapture.h"

namespace {

// Every test starts from HeadlessReset, so the virtual clock, key script, call record, record
// limit, snapshot and canvas left by one test never reach the next.
class Headless : public ::testing::Test {
protected:
    void SetUp() override { kit::HeadlessReset(); }
};

TEST_F(Headless, DelayAdvancesTheVirtualClockOnly)
{
    // The clock starts at zero after a reset and moves only by delay; no real time passes.
    EXPECT_EQ(kit::Now(), 0);
    delay(17);
    delay(8000);
    // A negative delay leaves the clock alone, so the total is 17 + 8000 = 8017, not 8012.
    delay(-5);
    EXPECT_EQ(kit::Now(), 8017);
}

TEST_F(Headless, GetchReadsTheScriptThenEscapeWithoutWaiting)
{
    kit::SetKeyScript("bP");
    // AppendKeys adds raw codes after the script, so a zero followed by another code can be fed as
    // a pair; KeysLeft then counts all four codes.
    kit::AppendKeys({0, 72});
    EXPECT_EQ(kit::KeysLeft(), 4);
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), 'P');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    // Reading exactly the scripted keys is not yet a read past the script.
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    // An exhausted script returns kScriptEnd at once instead of blocking, and every such read is
    // counted by ReadsPastScript.
    EXPECT_EQ(getch(), kit::kScriptEnd);
    EXPECT_EQ(getch(), kit::kScriptEnd);
    EXPECT_EQ(kit::ReadsPastScript(), 2);
    EXPECT_EQ(kit::KeysLeft(), 0);
}

TEST_F(Headless, EveryCallIsRecordedWithArgumentsAndTime)
{
    // The two bool arguments are recorded as 0 and 1 after the four integers, and the title goes
    // into the text field.
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    setcolor(LIGHTRED);
    delay(100);
    moveto(3, 4);
    lineto(30, 4);
    // The module handle is not among the recorded arguments; the flags are recorded as one number,
    // their bitwise OR.
    PlaySoundA(".\\Lirenne.wav", nullptr, SND_FILENAME | SND_ASYNC);
    delay(50);
    // A null file name is recorded as empty text with flags 0.
    PlaySoundA(nullptr, nullptr, 0);
    kit::SetKeyScript(std::vector<int>{'m'});
    // getch records the key it returned as its one argument.
    getch();
    settextstyle(8, 0, 3);
    outtextxy(62, 12, "x\n");

    // Each entry holds the call name, its integer arguments, its text and the clock at the call;
    // delay(100) is stamped 0 because the time is taken before the delay moves the clock, and the
    // calls after it carry 100.
    EXPECT_TRUE(rec::AreAll(kit::Calls(), {
                                              {"initwindow", {1900, 1000, 0, 0, 0, 1}, "Windows BGI", 0},
                                              {"setcolor", {LIGHTRED}, "", 0},
                                              {"delay", {100}, "", 0},
                                              {"moveto", {3, 4}, "", 100},
                                              {"lineto", {30, 4}, "", 100},
                                              {"PlaySoundA", {0x20001}, ".\\Lirenne.wav", 100},
                                              {"delay", {50}, "", 100},
                                              {"PlaySoundA", {0}, "", 150},
                                              {"getch", {'m'}, "", 150},
                                              {"settextstyle", {8, 0, 3}, "", 150},
                                              {"outtextxy", {62, 12}, "x\n", 150},
                                          }));

    // The same calls picked by name.
    std::vector<kit::Call> sounds = kit::CallsNamed("PlaySoundA");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].text, ".\\Lirenne.wav");
    EXPECT_EQ(sounds[0].args, std::vector<long>{0x20001});
    EXPECT_EQ(sounds[0].time, 100);
    EXPECT_EQ(sounds[1].text, "");
    EXPECT_EQ(sounds[1].args, std::vector<long>{0});
    EXPECT_EQ(sounds[1].time, 150);

    kit::ClearCalls();
    EXPECT_TRUE(kit::Calls().empty());
}

TEST_F(Headless, ResetMakesRunsIndependent)
{
    initwindow(1900, 1000);
    setcolor(GREEN);
    setlinestyle(SOLID_LINE, 1, 2);
    setfillstyle(SOLID_FILL, BLACK);
    settextstyle(6, 0, 5);
    moveto(10, 10);
    lineto(100, 100);
    delay(40);
    kit::SetKeyScript("abc");
    getch();
    getch();
    getch();
    // The fourth read runs past the three-key script, so the reset below has a nonzero
    // ReadsPastScript to clear.
    getch();

    kit::HeadlessReset();
    // The reset leaves a 1900 by 1000 canvas that is black throughout, even though a line was
    // drawn on it.
    EXPECT_EQ(kit::CountPixels(BLACK), 1900L * 1000);
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(kit::Now(), 0);
    EXPECT_EQ(kit::KeysLeft(), 0);
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    // The drawing state returns to its defaults, whatever the test set before: colour WHITE,
    // thickness 1, fill colour WHITE, position (0, 0), font 0 and text size 1.
    EXPECT_EQ(kit::CurrentColor(), WHITE);
    EXPECT_EQ(kit::CurrentThickness(), 1);
    EXPECT_EQ(kit::CurrentFillColor(), WHITE);
    EXPECT_EQ(kit::CurrentX(), 0);
    EXPECT_EQ(kit::CurrentY(), 0);
    EXPECT_EQ(kit::CurrentFont(), 0);
    EXPECT_EQ(kit::CurrentTextSize(), 1);
}

TEST_F(Headless, PixelReadsOffCanvasAsMinusOne)
{
    // Coordinates outside the canvas read as -1 rather than failing; (1899, 999) is the last valid
    // pixel, so the canvas is 1900 by 1000 after a reset alone, with no initwindow.
    EXPECT_EQ(kit::Pixel(-1, 0), -1);
    EXPECT_EQ(kit::Pixel(0, 1000), -1);
    EXPECT_EQ(kit::Pixel(1899, 999), BLACK);
}

TEST_F(Headless, SnapshotIsAPngOfTheCanvasSize)
{
    setcolor(YELLOW);
    moveto(0, 0);
    lineto(1899, 999);
    const std::string path = ::testing::TempDir() + "kit_headless_snapshot.png";
    ASSERT_TRUE(kit::SavePng(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 33 bytes reach the end of the IHDR chunk: an 8-byte signature, a 4-byte length, the 4-byte
    // type, 13 bytes of header data and a 4-byte CRC, as the PNG standard lays them out.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // PNG stores integers big-endian, so be32 joins four bytes most significant first; the width
    // sits at offset 16 and the height at 20, after the signature, the chunk length and the chunk
    // type.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 1900u);
    EXPECT_EQ(be32(20), 1000u);
    // SavePng reports failure with false when the file cannot be written.
    EXPECT_FALSE(kit::SavePng("/nonexistent-dir/x.png"));
    std::remove(path.c_str());
}

// The record's capacity: calls past it are counted, not kept, and the
// first of them says so on stderr, once.
TEST_F(Headless, RecordKeepsAtMostItsLimitAndSaysSoOnce)
{
    kit::SetRecordLimit(10);
    EXPECT_EQ(kit::RecordLimit(), 10u);
    // Flushing before and after the capture keeps earlier buffered output out of it and puts the
    // warning into it before Finish reads it.
    capture::FlushAll();
    // Descriptor 2 is standard error.
    capture::Capture err(2);
    // Twenty-five calls against a limit of 10: the first 10 are kept and the other 15 are only
    // counted.
    for (int k = 0; k < 25; ++k)
        moveto(k, 7);
    capture::FlushAll();
    EXPECT_EQ(err.Finish(), "kit: the call record is full at 10 calls; later calls are not recorded\n");
    EXPECT_EQ(kit::CallCount(), 10u);
    EXPECT_EQ(kit::CallsNotRecorded(), 15);
    ASSERT_EQ(kit::Calls().size(), 10u);
    // The tenth kept call is the one made with k = 9, so the kept calls are the earliest ones.
    EXPECT_EQ(kit::Calls()[9].args, (std::vector<long>{9, 7}));
    EXPECT_EQ(kit::CurrentX(), 24) << "the calls themselves still act";

    kit::ClearCalls();
    // ClearCalls also resets the count of unrecorded calls and opens the record again.
    EXPECT_EQ(kit::CallsNotRecorded(), 0);
    lineto(30, 7);
    ASSERT_EQ(kit::Calls().size(), 1u);
    EXPECT_EQ(kit::Calls()[0].op, "lineto");
}

TEST_F(Headless, LimitOfZeroKeepsNothingAndTheRunGoesOn)
{
    // A limit of zero turns recording off entirely rather than marking the record full, so no
    // warning is printed.
    kit::SetRecordLimit(0);
    capture::FlushAll();
    capture::Capture err(2);
    initwindow(1900, 1000);
    setcolor(LIGHTGREEN);
    moveto(10, 10);
    lineto(20, 10);
    delay(5);
    outtextxy(100, 100, "a text of more than fifteen characters");
    kit::SetKeyScript("q");
    EXPECT_EQ(getch(), 'q');
    capture::FlushAll();
    EXPECT_EQ(err.Finish(), "");
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(kit::CallCount(), 0u);
    EXPECT_EQ(kit::CallsNotRecorded(), 0) << "nothing asked for, nothing missed";
    // (15, 10) lies on the line from (10, 10) to (20, 10), so drawing still happens with nothing
    // recorded.
    EXPECT_EQ(kit::Pixel(15, 10), LIGHTGREEN);
    EXPECT_EQ(kit::Now(), 5);

    kit::HeadlessReset();
    // A reset restores the default limit, so one test's SetRecordLimit does not carry over.
    EXPECT_EQ(kit::RecordLimit(), kit::kDefaultRecordLimit);
    setcolor(RED);
    EXPECT_EQ(kit::Calls().size(), 1u) << "the reset records again";
}

TEST_F(Headless, CallsIsBroughtUpToDateOnEachCallAndKeepsEveryValue)
{
    // The extreme int values survive the widening to long unchanged.
    moveto(INT_MIN, INT_MAX);
    ASSERT_EQ(kit::Calls().size(), 1u);
    EXPECT_EQ(kit::Calls()[0].args, (std::vector<long>{INT_MIN, INT_MAX}));
    char first[] = "the same text, in two buffers";
    char second[] = "the same text, in two buffers";
    outtextxy(1, 2, first);
    outtextxy(3, 4, second);
    // A null text is recorded as the empty string.
    outtextxy(5, 6, nullptr);
    first[0] = 'X';  // the record keeps its own copy
    EXPECT_TRUE(rec::AreAll(kit::Calls(), {
                                              {"moveto", {INT_MIN, INT_MAX}},
                                              {"outtextxy", {1, 2}, "the same text, in two buffers"},
                                              {"outtextxy", {3, 4}, "the same text, in two buffers"},
                                              {"outtextxy", {5, 6}, ""},
                                          }));
    // CallsNamed keeps all three outtextxy calls and returns an empty list for a name never
    // called.
    EXPECT_EQ(kit::CallsNamed("outtextxy").size(), 3u);
    EXPECT_TRUE(kit::CallsNamed("no such call").empty());
    kit::ClearCalls();
    EXPECT_TRUE(kit::Calls().empty());
    // After ClearCalls the next call lands at index 0.
    delay(3);
    ASSERT_EQ(kit::Calls().size(), 1u);
    EXPECT_EQ(kit::Calls()[0].op, "delay");
}

// Colour of a decoded RGB pixel as a palette number, or -1.
int DecodedColor(const unsigned char* rgb, int x, int y)
{
    // Sixteen RGB triples indexed by palette number; a pixel maps to a colour only when all three
    // channels match exactly.
    static const int kRgb[16][3] = {{0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
                                    {128, 0, 0},     {128, 0, 128},   {128, 128, 0},   {192, 192, 192},
                                    {128, 128, 128}, {128, 128, 255}, {128, 255, 128}, {128, 255, 255},
                                    {255, 128, 128}, {255, 128, 255}, {255, 255, 0},   {255, 255, 255}};
    // Three bytes per pixel and 1900 pixels per row: for (100, 15) the offset is 3 * (15 * 1900 +
    // 100) = 85800.
    const unsigned char* p = rgb + 3 * (static_cast<size_t>(y) * 1900 + x);
    for (int c = 0; c < 16; ++c)
        if (p[0] == kRgb[c][0] && p[1] == kRgb[c][1] && p[2] == kRgb[c][2])
            return c;
    return -1;
}

// The copy taken at the n-th key read holds what was drawn before that read
// and nothing drawn after it; both pictures decode to the palette colours.
TEST_F(Headless, SnapshotAtTheSecondReadKeepsTheCanvasOfThatMoment)
{
    const std::string path = ::testing::TempDir() + "kit_headless_at_read.png";
    // Before any copy is taken there is nothing to save, so SaveSnapshotPng fails.
    EXPECT_FALSE(kit::SaveSnapshotPng(path.c_str())) << "no copy yet";
    // Asks for the canvas copy to be taken at the second key read.
    kit::SnapshotAtRead(2);
    kit::SetKeyScript("ab");
    // Sixteen one-pixel vertical bars from y 10 to 19, 10 pixels apart from x 100, one per palette
    // colour; colour 0 draws black on black.
    for (int c = 0; c < 16; ++c) {
        setcolor(c);
        moveto(100 + 10 * c, 10);
        lineto(100 + 10 * c, 19);
    }
    getch();
    setcolor(WHITE);
    moveto(0, 20);
    lineto(1899, 20);
    // The first read does not take the copy.
    EXPECT_FALSE(kit::SnapshotTaken());
    getch();
    // The second read takes it, so the white line at y 20 drawn before it is in the copy.
    EXPECT_TRUE(kit::SnapshotTaken());
    moveto(0, 30);
    lineto(1899, 30);
    getch();  // past the script: no second copy

    // The copy shows the canvas at the second read while Pixel shows the canvas now: the line at y
    // 30 is only in the latter.
    EXPECT_EQ(kit::SnapshotPixel(500, 20), WHITE);
    EXPECT_EQ(kit::SnapshotPixel(500, 30), BLACK);
    EXPECT_EQ(kit::Pixel(500, 30), WHITE);
    // Off-canvas reads of the copy give -1, as Pixel does.
    EXPECT_EQ(kit::SnapshotPixel(1900, 0), -1);

    ASSERT_TRUE(kit::SaveSnapshotPng(path.c_str()));
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 1900);
    EXPECT_EQ(h, 1000);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(DecodedColor(rgb, 100 + 10 * c, 15), c) << "colour " << c;
    EXPECT_EQ(DecodedColor(rgb, 500, 20), WHITE);
    EXPECT_EQ(DecodedColor(rgb, 500, 30), BLACK);
    stbi_image_free(rgb);

    // SavePng writes the live canvas over the same file, not the copy.
    ASSERT_TRUE(kit::SavePng(path.c_str()));
    rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(DecodedColor(rgb, 500, 30), WHITE) << "the canvas as it stands now";
    EXPECT_EQ(DecodedColor(rgb, 1899, 999), BLACK);
    stbi_image_free(rgb);
    std::remove(path.c_str());

    kit::HeadlessReset();
    // A reset discards the copy; reading it then gives -1.
    EXPECT_FALSE(kit::SnapshotTaken());
    EXPECT_EQ(kit::SnapshotPixel(500, 20), -1);
}

}  // namespace
