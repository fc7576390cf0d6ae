// The headless variant: virtual clock, key script, call record, snapshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "kit/bgikit.h"
#include "kit/headless.h"

namespace {

class Headless : public ::testing::Test {
protected:
    void SetUp() override { kit::HeadlessReset(); }
};

TEST_F(Headless, DelayAdvancesTheVirtualClockOnly) {
    EXPECT_EQ(kit::Now(), 0);
    delay(17);
    delay(8000);
    delay(-5);
    EXPECT_EQ(kit::Now(), 8017);
}

TEST_F(Headless, GetchReadsTheScriptThenEscapeWithoutWaiting) {
    kit::SetKeyScript("bP");
    kit::AppendKeys({0, 72});
    EXPECT_EQ(kit::KeysLeft(), 4);
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(getch(), 'P');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    EXPECT_EQ(getch(), kit::kScriptEnd);
    EXPECT_EQ(getch(), kit::kScriptEnd);
    EXPECT_EQ(kit::ReadsPastScript(), 2);
    EXPECT_EQ(kit::KeysLeft(), 0);
}

TEST_F(Headless, EveryCallIsRecordedWithArgumentsAndTime) {
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    setcolor(LIGHTRED);
    delay(100);
    moveto(3, 4);
    lineto(30, 4);
    PlaySoundA(".\\Lirenne.wav", nullptr, SND_FILENAME | SND_ASYNC);
    delay(50);
    PlaySoundA(nullptr, nullptr, 0);
    kit::SetKeyScript(std::vector<int>{'m'});
    getch();
    settextstyle(8, 0, 3);
    outtextxy(62, 12, "x\n");

    const std::vector<kit::Call>& calls = kit::Calls();
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].op, "initwindow");
    EXPECT_EQ(calls[0].args, (std::vector<long>{1900, 1000, 0, 0, 0, 1}));
    EXPECT_EQ(calls[0].text, "Windows BGI");
    EXPECT_EQ(calls[1].op, "setcolor");
    EXPECT_EQ(calls[1].args, std::vector<long>{LIGHTRED});
    EXPECT_EQ(calls[2].time, 0);
    EXPECT_EQ(calls[3].op, "moveto");
    EXPECT_EQ(calls[3].time, 100);
    EXPECT_EQ(calls[4].args, (std::vector<long>{30, 4}));

    std::vector<kit::Call> sounds = kit::CallsNamed("PlaySoundA");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].text, ".\\Lirenne.wav");
    EXPECT_EQ(sounds[0].args, std::vector<long>{0x20001});
    EXPECT_EQ(sounds[0].time, 100);
    EXPECT_EQ(sounds[1].text, "");
    EXPECT_EQ(sounds[1].args, std::vector<long>{0});
    EXPECT_EQ(sounds[1].time, 150);

    EXPECT_EQ(calls[8].op, "getch");
    EXPECT_EQ(calls[8].args, std::vector<long>{'m'});
    EXPECT_EQ(calls[10].op, "outtextxy");
    EXPECT_EQ(calls[10].args, (std::vector<long>{62, 12}));
    EXPECT_EQ(calls[10].text, "x\n");

    kit::ClearCalls();
    EXPECT_TRUE(kit::Calls().empty());
}

TEST_F(Headless, ResetMakesRunsIndependent) {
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
    getch();

    kit::HeadlessReset();
    EXPECT_EQ(kit::CountPixels(BLACK), 1900L * 1000);
    EXPECT_TRUE(kit::Calls().empty());
    EXPECT_EQ(kit::Now(), 0);
    EXPECT_EQ(kit::KeysLeft(), 0);
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    EXPECT_EQ(kit::CurrentColor(), WHITE);
    EXPECT_EQ(kit::CurrentThickness(), 1);
    EXPECT_EQ(kit::CurrentFillColor(), WHITE);
    EXPECT_EQ(kit::CurrentX(), 0);
    EXPECT_EQ(kit::CurrentY(), 0);
    EXPECT_EQ(kit::CurrentFont(), 0);
    EXPECT_EQ(kit::CurrentTextSize(), 1);
}

TEST_F(Headless, PixelReadsOffCanvasAsMinusOne) {
    EXPECT_EQ(kit::Pixel(-1, 0), -1);
    EXPECT_EQ(kit::Pixel(0, 1000), -1);
    EXPECT_EQ(kit::Pixel(1899, 999), BLACK);
}

TEST_F(Headless, SnapshotIsAPngOfTheCanvasSize) {
    setcolor(YELLOW);
    moveto(0, 0);
    lineto(1899, 999);
    const std::string path = ::testing::TempDir() + "kit_headless_snapshot.png";
    ASSERT_TRUE(kit::SavePng(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(16), 1900u);
    EXPECT_EQ(be32(20), 1000u);
    EXPECT_FALSE(kit::SavePng("/nonexistent-dir/x.png"));
    std::remove(path.c_str());
}

}  // namespace
