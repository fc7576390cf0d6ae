// The road of one clockwise run: window, banner, sound, reading, the
// empty-input road, the final tables of worked polygons, the display
// settings of this program, and the bundled example through every mode.
#include "tests/support/ConsoleLineStop.h"
#include "tests/support/DrawRecord.h"
#include "tests/support/ExpectedCalls.h"
#include "tests/support/FifoRescue.h"
#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

#include "anticlockwise/CircuitCompletion.h"
#include "clockwise/CircuitStep.h"
#include "clockwise/InitScreen.h"
#include "clockwise/SettingsCR.h"
#include "common/Normalisation.h"
#include "common/OffsetPolygon.h"
#include "common/ResultDisplay.h"
#include "common/RunTables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tools/CanvasReplay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using road::Point;

const std::vector<Point> kSquare = {{120, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}};

std::string Example(const char* relative)
{
    const std::filesystem::path file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / relative;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Find(const std::vector<kit::Call>& calls, const std::string& op, size_t from = 0)
{
    for (size_t n = from; n < calls.size(); ++n)
        if (calls[n].op == op)
            return static_cast<int>(n);
    return -1;
}

int Lines(const std::string& s)
{
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

// The calls the program's own banner routine makes, recorded on a fresh kit.
std::vector<kit::Call> OwnBannerCalls()
{
    kit::HeadlessReset();
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    kit::ClearCalls();
    cr::InitScreen();
    return kit::Calls();
}

// Window, then the banner exactly as cr::InitScreen draws it, then the sound
// ".\Ostravel.wav" at 9000 ms, played once and asynchronously.
void ExpectWindowBannerSound(const std::vector<kit::Call>& calls, const std::vector<kit::Call>& banner)
{
    ASSERT_EQ(banner.size(), 22u);
    EXPECT_TRUE(rec::Are(banner, 0, {{"setcolor", {LIGHTBLUE}}})) << "the clockwise banner starts in LIGHTBLUE";
    std::vector<rec::Expected> opening = {{"initwindow", {1900, 1000, 0, 0, 0, 1}, "Windows BGI", 0}};
    for (const rec::Expected& row : rec::Rows(banner))
        opening.push_back(row);
    // After the banner's 8000 ms and its 1000 ms of black.
    opening.push_back({"PlaySoundA", {0x20001}, ".\\Ostravel.wav", 9000});
    EXPECT_TRUE(rec::Are(calls, 0, opening));
}

void ExpectStopAtTheEnd(const road::RoadResult& r)
{
    EXPECT_EQ(r.exitCode, 0);
    const auto& calls = kit::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "PlaySoundA");
    EXPECT_EQ(calls.back().text, "") << "a null name stops the sound";
    EXPECT_EQ(kit::CallsNamed("PlaySoundA").size(), 2u);
    EXPECT_EQ(kit::CallsNamed("initwindow").size(), 1u);
}

class RoadCR : public road::WorkDirTest {
protected:
    road::RoadResult Run(const std::optional<std::string>& text, const std::string& keys)
    {
        banner_ = OwnBannerCalls();
        return road::RunRoad(road::kCR, text, keys, dir_);
    }
    std::vector<kit::Call> banner_;
};

TEST_F(RoadCR, SquareRunsFromWindowToTheStopOfTheSound)
{
    const road::RoadResult r = Run(road::PolygonFileText(kSquare), "x");
    ExpectWindowBannerSound(kit::Calls(), banner_);
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(kit::Now(), 9000 + 120 * 3 + 120 * 4 + 4 * 600 + 2000) << "banner, drawing, blink and pause";
}

// The square's tables at the end of the road: the polygon in the clockwise
// order it was given (never reversed), the offset polygon 12 pixels outside
// and held reversed, and the circuit: the polygon itself, run backwards.
TEST_F(RoadCR, SquareEndsWithItsClockwiseTables)
{
    struct Case {
        const char* what;
        std::vector<Point> input;
    } cases[] = {
        {"given clockwise", kSquare},
        {"given anticlockwise", {{120, 120}, {120, 240}, {240, 240}, {240, 120}, {120, 120}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const road::RoadResult r = Run(road::PolygonFileText(c.input), "x");
        ExpectStopAtTheEnd(r);
        const RunTables& t = r.tables;
        ASSERT_EQ(t.J, 4);
        EXPECT_EQ(road::Points(t.VERTEX, 4),
                  (std::vector<Point>{{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}}));
        EXPECT_EQ(road::Points(t.VERTEX0, 4),
                  (std::vector<Point>{{252, 252}, {252, 108}, {108, 108}, {108, 252}, {252, 252}}));
        ASSERT_EQ(t.W, 4);
        EXPECT_EQ(road::Points(t.U, 4),
                  (std::vector<Point>{{240, 240}, {240, 120}, {120, 120}, {120, 240}, {240, 240}}));
        EXPECT_EQ(std::string(t.E, 5), "bbbbb");
    }
}

// The offset polygon is first drawn by the result display: the only LIGHTCYAN
// lines before the circuit blinks are the four sides of the outline redraw.
TEST_F(RoadCR, OffsetPolygonFirstShowsInTheOutlineRedraw)
{
    Run(road::PolygonFileText(kSquare), "x");
    const auto& calls = kit::Calls();
    int blinkAt = -1;
    for (size_t n = 24; n < calls.size() && blinkAt < 0; ++n)
        if (calls[n].op == "delay" && calls[n].args[0] == 600)
            blinkAt = static_cast<int>(n);
    ASSERT_GT(blinkAt, 0);
    std::vector<draw::Stroke> cyan;
    for (const draw::Stroke& s : draw::Strokes(24, blinkAt))
        if (s.color == LIGHTCYAN && (s.x0 != s.x1 || s.y0 != s.y1))
            cyan.push_back(s);
    ASSERT_EQ(cyan.size(), 4u);
    // The offset polygon as the road holds it then, reversed.
    EXPECT_EQ(cyan[0].x0, 252);
    EXPECT_EQ(cyan[0].y0, 252);
    EXPECT_EQ(cyan[0].x1, 252);
    EXPECT_EQ(cyan[0].y1, 108);
}

// Mosaic mode and its erase in this program: a tile along every edge (J
// tiles), fill points inside each; leaving Mosaic mode erases the thick
// circuit with the pen as it stands (no setlinestyle first) and each tile
// with a 2-pixel BLACK outline.
TEST_F(RoadCR, MosaicHasATileAlongEveryEdgeAndItsEraseDrawsTwoPixelOutlines)
{
    const road::RoadResult r = Run(road::PolygonFileText(kSquare), "mx");
    ExpectStopAtTheEnd(r);
    const auto& calls = kit::Calls();
    const int readM = Find(calls, "getch");
    ASSERT_GT(readM, 0);
    const int readX = Find(calls, "getch", readM + 1);
    ASSERT_GT(readX, readM);

    std::vector<std::vector<long>> fills;
    for (int n = readM; n < readX; ++n)
        if (calls[n].op == "floodfill")
            fills.push_back(calls[n].args);
    EXPECT_EQ(
        fills,
        (std::vector<std::vector<long>>{
            {239, 241, LIGHTMAGENTA}, {119, 239, LIGHTMAGENTA}, {121, 119, LIGHTMAGENTA}, {241, 121, LIGHTMAGENTA}}))
        << "four tiles; the fourth, along the last edge, is the one the anticlockwise program leaves out";

    // The erase after 'x': the circuit in BLACK with the pen Mosaic mode left.
    ASSERT_LT(static_cast<size_t>(readX + 1), calls.size());
    EXPECT_EQ(calls[readX + 1].op, "setcolor");
    EXPECT_EQ(calls[readX + 1].args, std::vector<long>{BLACK});
    int width = 1, color = WHITE, blackTiles = 0, thinOutlines = 0, blackFills = 0;
    for (int n = 0; n < readX; ++n)  // the pen as Mosaic mode left it
        if (calls[n].op == "setlinestyle")
            width = static_cast<int>(calls[n].args[2]);
    EXPECT_EQ(width, 2);
    bool circuitErased = false;
    for (size_t n = readX + 1; n < calls.size(); ++n) {
        const kit::Call& c = calls[n];
        if (c.op == "setlinestyle")
            width = static_cast<int>(c.args[2]);
        else if (c.op == "setcolor")
            color = static_cast<int>(c.args[0]);
        else if (c.op == "rectangle" && color == BLACK) {
            ++blackTiles;
            EXPECT_EQ(width, 2) << "BLACK tile outline " << blackTiles;
        } else if (c.op == "rectangle" && color == LIGHTMAGENTA) {
            ++thinOutlines;
            EXPECT_EQ(width, 1);
        } else if (c.op == "floodfill")
            ++blackFills;
        if (c.op == "lineto" && !circuitErased && blackTiles == 0) {
            EXPECT_EQ(width, 2) << "the thick circuit is erased with the 2-pixel pen";
            circuitErased = true;
        }
    }
    EXPECT_TRUE(circuitErased);
    EXPECT_EQ(blackTiles, 4);
    EXPECT_EQ(thinOutlines, 4);
    EXPECT_EQ(blackFills, 4);
    EXPECT_EQ(draw::CountIn(WHITE, 108, 108, 252, 252), kit::CountPixels(WHITE)) << "nothing outside the ring";
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY), 0) << "every tile erased";
}

// A single edge (J = 1): one tile, between VERTEX[0] and VERTEX0[0], where
// the anticlockwise program draws none.
TEST_F(RoadCR, SingleEdgeHasOneTile)
{
    const std::string edge = "1\n120 , 120 , 240 , 120\n";
    struct Case {
        const road::Program* program;
        size_t tiles;
    } cases[] = {{&road::kCR, 1}, {&road::kAR, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program->name);
        const road::RoadResult r = road::RunRoad(*c.program, edge, "mx", dir_);
        std::remove((dir_ + "/" + c.program->polygonFile).c_str());
        ExpectStopAtTheEnd(r);
        ASSERT_EQ(r.tables.J, 1);
        const auto& calls = kit::Calls();
        const int readM = Find(calls, "getch"), readX = Find(calls, "getch", readM + 1);
        ASSERT_GT(readX, readM);
        std::vector<std::vector<long>> outlines;
        for (int n = readM; n < readX; ++n)
            if (calls[n].op == "rectangle")
                outlines.push_back(calls[n].args);
        ASSERT_EQ(outlines.size(), 2 * c.tiles) << "LIGHTMAGENTA and LIGHTGRAY outline of each tile";
        if (c.tiles == 1) {
            const long x0 = r.tables.VERTEX[0][0], y0 = r.tables.VERTEX[0][1];
            const long x1 = r.tables.VERTEX0[0][0], y1 = r.tables.VERTEX0[0][1];
            EXPECT_EQ(outlines[0], (std::vector<long>{x0, y0, x1, y1}));
        }
    }
}

// The road's final circuit is the completion's, point for point: there is no
// fixed edit of points 68 to 70, also for a circuit of more than 70 points.
TEST_F(RoadCR, NoFixedEditOfTheLongCircuit)
{
    const std::string comb = Example("DataPellorin-AR.txt");  // 105 points, 25 slots
    ASSERT_FALSE(comb.empty());
    const road::RoadResult r = Run(comb, "x");
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.err, "");
    ASSERT_GE(r.tables.W, 70);

    // The same phases on the same polygon, every edge of which is accepted.
    auto store = std::make_unique<RunTableStore>();
    RunTables T = store->Tables();
    std::istringstream in(comb);
    in >> T.J;
    std::string comma;
    for (int k = 0; k <= T.J; ++k) {
        in >> T.WERTEX[k][0] >> comma >> T.WERTEX[k][1];
        if (k < T.J)
            in >> comma;
    }
    kit::HeadlessReset();
    NormalisePolygon(T.VERTEX, T.WERTEX, T.XYmin, T.XYmax, T.Slope, T.J, kChainCollected, cr::kRotationSense);
    OffsetPolygon(T.VERTEX, T.Slope, T.VERTEX0, T.H, T.J, cr::kOffset, cr::kOffsetDrawnAtOnce);
    cr::BuildCircuit(T, nullptr);

    ASSERT_EQ(r.tables.W, T.W);
    std::vector<Point> expected;
    for (int k = 0; k <= T.W; ++k)
        expected.push_back({T.U[k][0], T.U[k][1]});
    EXPECT_EQ(road::Points(r.tables.U, r.tables.W), expected);

    // The anticlockwise program's edit would have moved these points.
    int W = T.W;
    ar::ApplyFixedEdit(T.U, T.E, W);
    EXPECT_EQ(W, T.W - 1);
}

// No polygon: the console line, the empty-input message twice with the help
// line between, no key read; a bad file gets the anticlockwise program's
// handling and messages, with this program's file name.
TEST_F(RoadCR, EmptyInputEndsWithoutReadingAKeyAndNamesTheFile)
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
        {"every edge oblique", std::string("4 100 , 100 , 200 , 200 , 300 , 100 , 200 , 0 , 100 , 100"), 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const road::RoadResult r = Run(c.text, "bpmc");
        ExpectWindowBannerSound(kit::Calls(), banner_);
        ExpectStopAtTheEnd(r);
        EXPECT_EQ(r.tables.J, 0);
        EXPECT_EQ(r.tables.J_ORIG, c.J_ORIG);
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(Lines(r.err), c.errLines) << r.err;
        EXPECT_TRUE(kit::CallsNamed("getch").empty());
        EXPECT_EQ(kit::KeysLeft(), 4);
        int messages = 0, helpLines = 0;
        for (const kit::Call& call : kit::Calls()) {
            messages += call.op == "outtextxy" && call.text == kEmptyInputMessage;
            helpLines += call.op == "outtextxy" && call.text == kHelpLine;
        }
        EXPECT_EQ(messages, 10) << "the message blinks twice, three showings and two erasings each";
        EXPECT_EQ(helpLines, 1);

        // The same file read by the anticlockwise program: the same messages.
        const std::string crErr = r.err;
        const road::RoadResult a = road::RunRoad(road::kAR, c.text, "bpmc", dir_);
        std::remove((dir_ + "/DataPellorin-AR.txt").c_str());
        std::string expected = a.err;
        for (size_t at = expected.find("DataPellorin-AR.txt"); at != std::string::npos;
             at = expected.find("DataPellorin-AR.txt", at))
            expected.replace(at, 19, "DataPellorin-CR.txt");
        EXPECT_EQ(crErr, expected);
        if (c.errLines)
            EXPECT_EQ(crErr.rfind("DataPellorin-CR.txt: ", 0), 0u) << "the message names the file";
    }
}

// The road's stdout is a full pipe here, so that the road stops in the write
// of the console line and another thread sees what it has done by then; the
// points of the file lie beyond the reader's first buffer.
TEST_F(RoadCR, ConsoleLineComesAfterTheSoundAndTheCountAndBeforeThePoints)
{
    banner_ = OwnBannerCalls();
    const std::string text = "4\n" + std::string(20000, ' ') + road::PolygonFileText(kSquare).substr(2);
    const road::ConsoleLineMoment seen = road::RunUntilConsoleLine(road::kCR, text, "x", dir_);
    ASSERT_TRUE(seen.reached) << "the road never stood in the write of the console line";
    EXPECT_EQ(seen.exitCode, 0);
    EXPECT_EQ(seen.calls, 24) << "window, the banner's 22 calls and the sound, nothing else";
    EXPECT_TRUE(seen.soundLast);
    EXPECT_GT(seen.filePos, 1) << "the file is open and its count read";
    EXPECT_LT(seen.filePos, static_cast<long>(text.size()) - 60) << "the points are not read yet";
    EXPECT_EQ(seen.stdoutAfter, "\n");
    EXPECT_EQ(seen.J_ORIG, 4);
    ExpectWindowBannerSound(kit::Calls(), banner_);
}

// A FIFO as the polygon file is refused at once (a plain open would wait for
// a writer): the empty-input road, with one line that says why. Should the
// road wait after all, a helper opens the FIFO for writing after 5 s.
TEST_F(RoadCR, FifoAsThePolygonFileTakesTheEmptyInputRoad)
{
    banner_ = OwnBannerCalls();
    road::FifoRescue fifo(dir_ + "/DataPellorin-CR.txt");
    ASSERT_TRUE(fifo.Made());
    const road::RoadResult r = road::RunRoadAsIs(road::kCR, {'b', 'p', 'm', 'c'}, dir_);

    EXPECT_FALSE(fifo.Finish()) << "the road waited in open";
    ExpectWindowBannerSound(kit::Calls(), banner_);
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.tables.J, 0);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "DataPellorin-CR.txt: not a regular file (a FIFO); no points read\n");
    EXPECT_TRUE(kit::CallsNamed("getch").empty());
    EXPECT_EQ(kit::KeysLeft(), 4);
}

// The program writes no file: its dump writer is called by no step.
TEST_F(RoadCR, RunLeavesOnlyThePolygonFile)
{
    Run(Example("DataPellorin-CR.txt"), "bpmcx");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"DataPellorin-CR.txt"});
}

// The bundled example from end to end on the headless kit: "bpmc" and then
// Escape, every key read, the picture after each mode key as the loop waited
// for the next.
TEST_F(RoadCR, BundledExampleThroughEveryModeEndsWithExitCodeZero)
{
    const std::string polygon = Example("DataPellorin-CR.txt");
    ASSERT_FALSE(polygon.empty()) << "examples/DataPellorin-CR.txt is missing";
    banner_ = OwnBannerCalls();
    const road::RoadResult r = road::RunRoad(road::kCR, polygon, std::vector<int>{'b', 'p', 'm', 'c', 27}, dir_);
    ExpectWindowBannerSound(kit::Calls(), banner_);
    ExpectStopAtTheEnd(r);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.tables.J, r.tables.J_ORIG) << "every edge of the example is accepted";
    EXPECT_LT(kit::Now(), 30000) << "a short run: banner, drawing, blink and pause";
    EXPECT_EQ(road::Points(r.tables.VERTEX, 0), (std::vector<Point>{{1260, 660}}))
        << "started at the vertex of largest x, largest y";

    std::vector<long> keys;
    for (const kit::Call& c : kit::CallsNamed("getch"))
        keys.push_back(c.args[0]);
    EXPECT_EQ(keys, (std::vector<long>{'b', 'p', 'm', 'c', 27}));
    EXPECT_EQ(kit::ReadsPastScript(), 0);
    const std::vector<unsigned char> finalCanvas = draw::Canvas();

    const std::vector<kit::Call> record = kit::Calls();
    struct Seen {
        long white, lightGray, lightCyan, lightMagenta, circuit;
        int lastEdgeTile;  // pixel in the band beside the last edge, (1260, 444) -> (1260, 660)
    };
    std::vector<Seen> after;
    for (int read = 2; read <= 5; read++) {
        replay::ReplayCalls(record, replay::IndexOfRead(record, read));
        after.push_back({kit::CountPixels(WHITE), kit::CountPixels(LIGHTGRAY), kit::CountPixels(LIGHTCYAN),
                         kit::CountPixels(LIGHTMAGENTA), kit::CountPixels(LIGHTBLUE) + kit::CountPixels(LIGHTRED),
                         kit::Pixel(1266, 550)});
    }
    const Seen& border = after[0];
    const Seen& pins = after[1];
    const Seen& mosaic = after[2];
    const Seen& circuit = after[3];
    EXPECT_GT(border.lightCyan, circuit.lightCyan) << "the offset polygon outside";
    EXPECT_GT(border.white, circuit.white);
    EXPECT_GT(pins.lightMagenta, 0) << "crosses on border points";
    EXPECT_GT(pins.lightCyan, circuit.lightCyan) << "crosses on offset points";
    EXPECT_GT(mosaic.lightGray, 0);
    EXPECT_GT(mosaic.white, border.white) << "tiles filled WHITE";
    EXPECT_EQ(mosaic.lastEdgeTile, WHITE) << "a tile along the last edge too";
    EXPECT_EQ(border.lastEdgeTile, BLACK);
    EXPECT_EQ(circuit.lightGray, 0) << "the tiles are erased again";
    EXPECT_EQ(circuit.lightMagenta, 0);
    EXPECT_GT(circuit.circuit, 0);
    EXPECT_TRUE(finalCanvas == draw::Canvas()) << "Escape gives Circuit mode once more";
}

}  // namespace
