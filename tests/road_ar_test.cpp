// The road of one anticlockwise run: window, banner, sound, reading, the
// empty-input decisions and the stop of the sound. What the later phases draw
// is checked by their own tests.
#include "tests/support/BigPolygons.h"
#include "tests/support/ConsoleLineStop.h"
#include "tests/support/ExpectedCalls.h"
#include "tests/support/FifoRescue.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

#include "common/ResultDisplay.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using road::Point;

const std::vector<Point> kSquare = {{120, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}};

int Lines(const std::string& s)
{
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

// Index of the first call named `op` at or after `from`, or -1.
int Find(const std::vector<kit::Call>& calls, const std::string& op, size_t from = 0)
{
    for (size_t n = from; n < calls.size(); ++n)
        if (calls[n].op == op)
            return static_cast<int>(n);
    return -1;
}

// The part of every run up to the sound: the window, then the banner
// (texts drawn, 8000 ms, erased in BLACK, 1000 ms), then the sound at 9000 ms.
void ExpectWindowBannerSound(const std::vector<kit::Call>& calls)
{
    // The window, then the banner in LIGHTCYAN.
    EXPECT_TRUE(
        rec::Are(calls, 0, {{"initwindow", {1900, 1000, 0, 0, 0, 1}, "Windows BGI", 0}, {"setcolor", {LIGHTCYAN}}}));

    const int sound = Find(calls, "PlaySoundA");
    ASSERT_EQ(sound, 23) << "the banner's 22 calls lie between the window and the sound";
    int texts = 0;
    for (int n = 1; n < sound; ++n) {
        EXPECT_TRUE(calls[n].op == "setcolor" || calls[n].op == "settextstyle" || calls[n].op == "outtextxy" ||
                    calls[n].op == "delay")
            << calls[n].op;
        texts += calls[n].op == "outtextxy";
    }
    EXPECT_EQ(texts, 12);
    // 1000 ms of black, then the sound, played once and asynchronously.
    EXPECT_TRUE(rec::Are(calls, sound - 1, {{"delay", {1000}}, {"PlaySoundA", {0x20001}, ".\\Lirenne.wav", 9000}}));
}

void ExpectStopAtTheEnd(const road::RoadResult& r)
{
    EXPECT_EQ(r.exitCode, 0);
    const auto& calls = kit::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "PlaySoundA");
    EXPECT_EQ(calls.back().text, "") << "a null name stops the sound";
    EXPECT_EQ(calls.back().args, std::vector<long>{0});
    EXPECT_EQ(kit::CallsNamed("PlaySoundA").size(), 2u);
    EXPECT_EQ(kit::CallsNamed("initwindow").size(), 1u);
}

class RoadTest : public road::WorkDirTest {};

TEST_F(RoadTest, SquareRunsFromWindowToTheStopOfTheSound)
{
    const road::RoadResult r = road::RunRoad(road::PolygonFileText(kSquare), "x", dir_);
    ExpectWindowBannerSound(kit::Calls());
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J_ORIG, 4);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(RoadTest, RunLeavesTheWorkingDirectoryAsItWas)
{
    char before[4096], after[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    road::RunRoad(road::PolygonFileText(kSquare), "x", dir_);
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);
    // The program writes no files: only the polygon file is in the directory.
    std::remove((dir_ + "/DataPellorin-AR.txt").c_str());
    EXPECT_EQ(rmdir(dir_.c_str()), 0) << "the run left a file behind";
    mkdir(dir_.c_str(), 0700);
}

// No polygon: J ends 0, the console line is still written, no key is read.
TEST_F(RoadTest, EmptyInputEndsWithoutReadingAKey)
{
    struct Case {
        const char* what;
        std::optional<std::string> text;
        int J_ORIG;
        int errLines;
    } cases[] = {
        {"missing file", std::nullopt, 0, 1},
        {"first token not a number", std::string("none , 120 , 120"), 0, 1},
        {"empty file", std::string(""), 0, 1},
        {"count 0", std::string("0\n120 , 120\n"), 0, 1},  // the polygon has no edge
        {"negative count", std::string("-4\n120 , 120 , 240 , 120\n"), -4, 1},
        {"first point unreadable", std::string("4 x , y"), -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const road::RoadResult r = road::RunRoad(c.text, "bpmc", dir_);
        ExpectWindowBannerSound(kit::Calls());
        ExpectStopAtTheEnd(r);
        EXPECT_EQ(r.tables.J, 0);
        EXPECT_EQ(r.tables.J_ORIG, c.J_ORIG);
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(Lines(r.err), c.errLines) << r.err;
        if (c.errLines)
            EXPECT_EQ(r.err.rfind("DataPellorin-AR.txt: ", 0), 0u) << "the message names the file";
        EXPECT_TRUE(kit::CallsNamed("getch").empty());
        EXPECT_EQ(kit::KeysLeft(), 4);
    }
}

// The road's stdout is a full pipe here, so that the road stops in the write
// of the console line; another thread then looks at the call record and at
// the open polygon file in that moment. The file holds the count, 20,000
// blanks and the square, so that its points lie beyond the reader's first
// buffer.
TEST_F(RoadTest, ConsoleLineComesAfterTheSoundAndTheCountAndBeforeThePoints)
{
    const std::string text = "4\n" + std::string(20000, ' ') + road::PolygonFileText(kSquare).substr(2);
    const road::ConsoleLineMoment seen = road::RunUntilConsoleLine(road::kAR, text, "x", dir_);
    ASSERT_TRUE(seen.reached) << "the road never stood in the write of the console line";
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.calls, 24) << "window, the banner's 22 calls and the sound, nothing else";
    EXPECT_TRUE(seen.soundLast);
    EXPECT_GT(seen.filePos, 1) << "the file is open and its count read";
    EXPECT_LT(seen.filePos, static_cast<long>(text.size()) - 60) << "the points are not read yet";
    EXPECT_EQ(seen.stdoutAfter, "\n");
    EXPECT_EQ(seen.J_ORIG, 4);
    ExpectWindowBannerSound(kit::Calls());
}

// A FIFO as the polygon file would block a plain open until a writer comes:
// the road takes the empty-input road at once, with one line that says why.
// Should it wait after all, a helper opens the FIFO for writing after 5 s.
TEST_F(RoadTest, FifoAsThePolygonFileTakesTheEmptyInputRoad)
{
    road::FifoRescue fifo(dir_ + "/DataPellorin-AR.txt");
    ASSERT_TRUE(fifo.Made());
    const road::RoadResult r = road::RunRoadAsIs({'b', 'p', 'm', 'c'}, dir_);

    EXPECT_FALSE(fifo.Finish()) << "the road waited in open";
    ExpectWindowBannerSound(kit::Calls());
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J, 0);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "DataPellorin-AR.txt: not a regular file (a FIFO); no points read\n");
    EXPECT_TRUE(kit::CallsNamed("getch").empty());
    EXPECT_EQ(kit::KeysLeft(), 4);
}

// A count of 1 or more whose edges all fall away in the drawing: the run then
// ends as on empty input, without waiting for a key.
TEST_F(RoadTest, NoSurvivingEdgeEndsLikeEmptyInput)
{
    struct Case {
        const char* what;
        const char* text;
        bool conflict;  // an edge is drawn and rejected, not only left out
    } cases[] = {
        {"every edge oblique", "4 100 , 100 , 200 , 200 , 300 , 100 , 200 , 0 , 100 , 100", false},
        {"an oblique edge, then a repeated vertex", "2 100 , 100 , 200 , 200 , 200 , 200", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const road::RoadResult r = road::RunRoad(std::string(c.text), "bpmc", dir_);
        ExpectWindowBannerSound(kit::Calls());
        ExpectStopAtTheEnd(r);
        EXPECT_GE(r.tables.J_ORIG, 2);
        EXPECT_EQ(r.tables.J, 0);
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(kit::CallsNamed("getch").empty());
        EXPECT_EQ(kit::KeysLeft(), 4);

        int messages = 0, helpLines = 0, checkColours = 0;
        const auto& calls = kit::Calls();
        for (size_t n = Find(calls, "PlaySoundA") + 1; n < calls.size(); ++n) {  // after the banner
            const kit::Call& call = calls[n];
            messages += call.op == "outtextxy" && call.text == kEmptyInputMessage;
            helpLines += call.op == "outtextxy" && call.text == kHelpLine;
            checkColours += call.op == "setcolor" && (call.args[0] == GREEN || call.args[0] == LIGHTCYAN);
        }
        EXPECT_EQ(messages, 10) << "the message blinks twice, three showings and two erasings each";
        EXPECT_EQ(helpLines, 1);
        EXPECT_EQ(checkColours > 0, c.conflict);
    }
}

TEST_F(RoadTest, BadPointGivesOneMessageAndTheRoadStillEnds)
{
    const road::RoadResult r = road::RunRoad(std::string("4 120 , 120 , 240 , 120 , 240 , oops"), "x", dir_);
    ExpectWindowBannerSound(kit::Calls());
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J_ORIG, 1);
    EXPECT_EQ(
        r.err,
        "DataPellorin-AR.txt: reading stopped at point 2 (y is not a number: found \"oops\"); points 0 to 1 kept\n");
    EXPECT_EQ(r.out, "\n");
}

// 700 points far above the window, 11 million animation steps of 2 pixels:
// none of them can be seen, so the drawing takes no time, and one line on
// stderr says why nothing shows.
TEST_F(RoadTest, PolygonAboveTheWindowIsNotAnimated)
{
    const road::RoadResult r = road::RunRoad(road::PolygonFileText(bigpoly::ZigzagAboveWindow()), "bpmc", dir_);
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J_ORIG, 699);
    EXPECT_EQ(r.err,
              "DataPellorin-AR.txt: the polygon has points outside the 1900 x 1000 window; what lies "
              "outside is not drawn\n");
    EXPECT_EQ(kit::CallsNotRecorded(), 0) << "the record held the whole run";
    long animation = 0, total = 0;
    for (const kit::Call& c : kit::CallsNamed("delay")) {
        animation += c.args[0] == 17 || c.args[0] == 18 || c.args[0] == 21;
        total += c.args[0];
    }
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(kit::Now(), total);
    EXPECT_LT(total, 60000) << "banner, blinks and pauses only";
}

TEST_F(RoadTest, ShippedCombRunsToTheEnd)
{
    std::string root = __FILE__;
    root = root.substr(0, root.rfind('/'));
    root = root.substr(0, root.rfind('/'));
    std::ifstream f(root + "/examples/DataPellorin-AR.txt", std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const road::RoadResult r = road::RunRoad(text.str(), "bpmcx", dir_);
    ExpectWindowBannerSound(kit::Calls());
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J_ORIG, 104);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
}

// Two bars 12 pixels high that overlap by one grid step: the tooth point of
// the circuit lies one grid step from the polygon corner after it, but on no
// corner two away and in line with nothing after it, so the repair finds no
// other tooth index. The message is drawn in the middle of the road (after
// the offset polygon, before the circuit blinks) and the key typed then is
// taken by it and nothing else; the key loop reads the keys after it.
TEST_F(RoadTest, ToothMessageTakesOneKeyAndTheRunGoesOn)
{
    const std::string text = fixture::Text("tooth-message.txt");
    ASSERT_FALSE(text.empty());
    struct Case {
        const char* what;
        std::vector<int> keys;
        int messageKey;             // what the wait after the message reads
        std::vector<int> loopKeys;  // what the key loop reads after it
        bool mosaic;
    } cases[] = {
        {"a key that would end the key loop", {'x', 'm', 'q'}, 'x', {'m', 'q'}, true},
        {"a mode letter", {'m', 'q'}, 'm', {'q'}, false},
        {"an extended key's first value", {0, 'c', 'x'}, 0, {'c', 'x'}, false},
        {"no key left: the end of the script", {}, kit::kScriptEnd, {kit::kScriptEnd}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const road::RoadResult r = road::RunRoad(text, c.keys, dir_);
        ExpectWindowBannerSound(kit::Calls());
        ExpectStopAtTheEnd(r);
        EXPECT_EQ(r.out, "\n");
        // One console line at the stop, naming the tooth point and that a key goes on.
        EXPECT_EQ(r.err,
                  "ToothIndex not defined: the tooth point (900, 500) of the circuit has no second offset vertex; the "
                  "window shows the message and waits for a key: any key goes on\n");
        EXPECT_EQ(r.tables.J_ORIG, 8);
        EXPECT_EQ(r.tables.J, 8);

        const std::vector<kit::Call>& calls = kit::Calls();
        int message = -1, messages = 0;
        for (size_t n = 0; n < calls.size(); ++n)
            if (calls[n].op == "outtextxy" && calls[n].text == " ToothIndex not defined - Error occured\n") {
                message = message < 0 ? static_cast<int>(n) : message;
                ++messages;
            }
        ASSERT_EQ(messages, 1);
        EXPECT_EQ(calls[message].args, (std::vector<long>{62, 12}));

        // Drawn in the colour the offset polygon left, with nothing between
        // the message and the wait for the key.
        int colour = -1;
        for (int n = message - 1; n >= 0 && colour < 0; --n)
            if (calls[n].op == "setcolor")
                colour = static_cast<int>(calls[n].args[0]);
        EXPECT_EQ(colour, LIGHTCYAN);
        // The wait takes no delay of its own.
        EXPECT_TRUE(rec::Are(calls, message,
                             {{"outtextxy", {62, 12}, std::nullopt, calls[message].time},
                              {"getch", {c.messageKey}, std::nullopt, calls[message].time}}));

        // The middle of the road: the outlines are drawn before, the circuit blinks after.
        const int firstBlink = Find(calls, "delay", message);
        ASSERT_GE(firstBlink, 0);
        EXPECT_EQ(calls[firstBlink].args, std::vector<long>{600}) << "the next delay is the circuit's first showing";
        int help = -1;
        for (size_t n = message; n < calls.size() && help < 0; ++n)
            if (calls[n].op == "outtextxy" && calls[n].text == kHelpLine)
                help = static_cast<int>(n);
        ASSERT_GT(help, firstBlink);

        // The key loop reads the keys after the one the message took.
        std::vector<int> loopKeys;
        int mosaicFills = 0;
        for (size_t n = message + 2; n < calls.size(); ++n) {
            if (calls[n].op == "getch") {
                EXPECT_GT(static_cast<int>(n), help) << "no key is read between the message and the key loop";
                loopKeys.push_back(static_cast<int>(calls[n].args[0]));
            }
            mosaicFills += calls[n].op == "floodfill";
        }
        EXPECT_EQ(loopKeys, c.loopKeys);
        EXPECT_EQ(mosaicFills > 0, c.mosaic) << "only a mode letter read by the key loop selects a mode";
        EXPECT_EQ(kit::KeysLeft(), 0);
    }
}

// A sawtooth of some twenty teeth, ten times over (680 points, 4800 pixels
// wide, most of it right of the window): vertical edges up, oblique ones
// down (left out by the checks, so that the polygon keeps oblique edges), so
// that the circuit takes the offset vertices on both sides of nearly every
// tooth and needs more entries than the polygon has points. It is cut at the last entry, the run goes on
// to the result and the key loop, and every table index stays inside.
TEST_F(RoadTest, CircuitCutAtTheLastEntryAndTheRunGoesOn)
{
    const std::string text = fixture::Text("circuit-cut.txt");
    ASSERT_FALSE(text.empty());
    const road::RoadResult r = road::RunRoad(text, std::vector<int>{'p', 'c', 'x'}, dir_);
    ExpectWindowBannerSound(kit::Calls());
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.out, "\n");
    EXPECT_NE(r.err.find("circuit needs more than 700 points: cut at entry 699\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.tables.J_ORIG, 679);
    EXPECT_GE(r.tables.J, 400) << "most of the polygon survives the checks";
    EXPECT_GE(r.tables.W, 1);
    EXPECT_LE(r.tables.W, 699);
    EXPECT_LE(r.tables.WW, 699);
    for (int k = 0; k < 700; ++k) {
        ASSERT_GE(r.tables.I[k], -1) << k;
        ASSERT_LE(r.tables.I[k], 699) << k;
        ASSERT_GE(r.tables.K[k], -1) << k;
        ASSERT_LE(r.tables.K[k], 699) << k;
    }
    for (int k = 0; k <= r.tables.W; ++k)
        ASSERT_TRUE(r.tables.E[k] == 'b' || r.tables.E[k] == 'r') << "E[" << k << "] = " << int(r.tables.E[k]);

    // The result is shown and the key loop reads all three keys.
    int help = -1;
    const std::vector<kit::Call>& calls = kit::Calls();
    for (size_t n = 0; n < calls.size() && help < 0; ++n)
        if (calls[n].op == "outtextxy" && calls[n].text == kHelpLine)
            help = static_cast<int>(n);
    ASSERT_GE(help, 0);
    std::vector<int> keys;
    for (const kit::Call& call : kit::CallsNamed("getch"))
        keys.push_back(static_cast<int>(call.args[0]));
    EXPECT_EQ(keys, (std::vector<int>{'p', 'c', 'x'}));
    EXPECT_EQ(kit::KeysLeft(), 0);
}

}  // namespace
