// The key loop: retagging, the tile rule, each display mode's picture, the
// Mosaic erase and how the loop ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/KeyLoop.h"
#include "common/ResultDisplay.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/DrawRecord.h"
#include "tests/support/ExpectedCalls.h"
#include "tools/CanvasReplay.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// Holds every table the key loop and its helpers take, sized kTableSize and zeroed, so each test
// builds its polygon, offset polygon and circuit in one place.
struct Tables {
    short VERTEX[kTableSize][2] = {}, VERTEX0[kTableSize][2] = {}, U[kTableSize][2] = {};
    char E[kTableSize] = {};
    int J = 0, W = 0;
    short XYmin[kTableSize][2] = {}, XYmax[kTableSize][2] = {};
    double Slope[kTableSize] = {};

    // Copies the pairs into the table as shorts. Rows past from.size() keep their earlier
    // contents.
    static void Fill(short to[][2], const Points& from)
    {
        for (std::size_t k = 0; k < from.size(); k++) {
            to[k][0] = static_cast<short>(from[k].first);
            to[k][1] = static_cast<short>(from[k].second);
        }
    }
    // J is the index of the last vertex. A closed polygon repeats its first point, so J also
    // counts the edges: kSquare gives J = 4.
    void Polygon(const Points& vertex, const Points& offset)
    {
        Fill(VERTEX, vertex);
        Fill(VERTEX0, offset);
        J = static_cast<int>(vertex.size()) - 1;
    }
    // W is the index of the last circuit point. tags must hold at least W + 1 characters, one per
    // point.
    void Circuit(const Points& u, const char* tags)
    {
        Fill(U, u);
        W = static_cast<int>(u.size()) - 1;
        for (int s = 0; s <= W; s++)
            E[s] = tags[s];
    }
    // The anticlockwise program's loop: a tile along every edge but the last.
    void Run() { RunKeyLoop(VERTEX, VERTEX0, J, U, E, W, XYmin, XYmax, Slope, ar::kKeyLoop); }
};

// The square with its inner offset polygon, held reversed.
const Points kSquare = {{100, 100}, {100, 0}, {0, 0}, {0, 100}, {100, 100}};
// Each offset corner lies 12 pixels inside a corner of the square on both axes.
const Points kSquareOffset = {{88, 88}, {12, 88}, {12, 12}, {88, 12}, {88, 88}};
// A circuit inside the square, away from the tiles; its last edge runs back
// over the one before it, so (40, 70) lies on an overlap.
const Points kInnerCircuit = {{30, 50}, {70, 50}, {70, 70}, {30, 70}, {50, 70}};

// The square's three tiles, as Mosaic mode draws them: outline and fill point.
struct Tile {
    // rectangle holds the four arguments of the rectangle() call. fill holds the floodfill()
    // arguments: the seed point and the border colour.
    std::vector<long> rectangle, fill;
};
// Each tile is a 12-pixel strip along one edge, from VERTEX[k] to an offset corner, and it is
// seeded one pixel inside from VERTEX[k]. For example, tile 0 runs from (100, 100) to (88, 12) and
// is seeded at (99, 99). The ar loop gives the last edge no tile, so there are three.
const Tile kTiles[] = {
    {{100, 100, 88, 12}, {99, 99, LIGHTMAGENTA}},
    {{100, 0, 12, 12}, {99, 1, LIGHTMAGENTA}},
    {{0, 0, 12, 88}, {1, 1, LIGHTMAGENTA}},
};

class KeyLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from a blank canvas and an empty call record.
        kit::HeadlessReset();
        t.Polygon(kSquare, kSquareOffset);
        t.Circuit(kInnerCircuit, "brbrb");
    }
    // As the result display leaves the window: outlines and the circuit.
    void DrawResult()
    {
        // The result display's calls are cleared afterwards, so the recorded calls begin with the
        // key loop.
        RedrawOutlines(t.VERTEX, t.VERTEX0, t.J);
        BlinkCircuit(t.U, t.E, t.W, t.XYmin, t.XYmax, t.Slope, ar::kResultDisplay);
        kit::ClearCalls();
    }
    // Runs the loop over `keys` (then Escape) and returns what it printed.
    std::string RunKeys(const std::vector<int>& keys)
    {
        // The script supplies the keys, and stdout is captured so a test can check any error text
        // that Mosaic mode writes.
        kit::SetKeyScript(keys);
        testing::internal::CaptureStdout();
        t.Run();
        return testing::internal::GetCapturedStdout();
    }
    Tables t;
};

// SettleTags turns a tag into 'b' when its point is a polygon vertex. Off the vertices 'b' stays
// 'b' and every other tag becomes 'r', so only 'b' and 'r' remain.
TEST(SettleTags, LeavesOnlyBorderAndOffsetTags)
{
    Tables t;
    t.Polygon(kSquare, kSquareOffset);
    t.Circuit({{100, 0}, {50, 50}, {0, 0}, {88, 88}, {0, 100}, {20, 20}}, "fcbrrb");
    SettleTags(t.VERTEX, t.J, t.U, t.E, t.W);
    // 'f' on a vertex, 'c' off any, 'b' kept, 'r' off any, 'r' on a vertex, 'b' off any.
    EXPECT_EQ(std::string(t.E, 6), "brbrbb");
}

// Every point of an open chain is a polygon vertex, its last one too (a
// closed polygon repeats its first point there).
TEST(SettleTags, TheLastPointOfAnOpenChainIsAVertex)
{
    Tables t;
    // This polygon is open: it does not repeat (100, 100) at the end, so J = 3 and (0, 100) is the
    // last vertex.
    t.Polygon({{100, 100}, {100, 0}, {0, 0}, {0, 100}}, {{88, 88}, {12, 88}, {12, 12}, {12, 100}});
    t.Circuit({{0, 100}, {100, 100}, {12, 12}, {0, 100}}, "frcc");
    SettleTags(t.VERTEX, t.J, t.U, t.E, t.W);
    // 'f' on the last point, 'r' on the first, 'c' off any, 'c' on the last.
    EXPECT_EQ(std::string(t.E, 4), "bbrb");
}

// MosaicTile returns 0 when it sets both fill coordinates. In these cases tile k's corner (xd, yd)
// is VERTEX0[J-1-k], because the offset polygon is held reversed. The fill point is one pixel from
// VERTEX[k] towards that corner.
TEST(MosaicTile, SquareGivesThreeTilesWithTheirFillPoints)
{
    Tables t;
    t.Polygon(kSquare, kSquareOffset);
    struct Want {
        short xd, yd;
        int xf, yf;
    };
    const Want want[3] = {{88, 12, 99, 99}, {12, 12, 99, 1}, {12, 88, 1, 1}};
    for (int k = 0; k < 3; k++) {
        short xd = -1, yd = -1;
        int xf = -1, yf = -1;
        EXPECT_EQ(MosaicTile(t.VERTEX, t.VERTEX0, t.J, k, xd, yd, xf, yf), 0) << "tile " << k;
        EXPECT_EQ(xd, want[k].xd) << "tile " << k;
        EXPECT_EQ(yd, want[k].yd) << "tile " << k;
        EXPECT_EQ(xf, want[k].xf) << "tile " << k;
        EXPECT_EQ(yf, want[k].yf) << "tile " << k;
    }
}

// The expected outcome of one tile whose offset corner shares an axis with its vertex.
struct FallbackCase {
    Points vertex;
    int unset;
    short xd, yd;
    int xf, yf;  // -1: not set (left as it was)
};

class MosaicFallback : public ::testing::TestWithParam<FallbackCase> {};

// Tile 0 has vertex (100, 0) and corner VERTEX0[1] = (100, 12), so the tile would be a vertical
// line. MosaicTile then takes VERTEX[2] as the corner. The return value counts the fill
// coordinates left unset: 0, 1 when the new corner still shares x or y with the vertex, and 2 when
// it equals the vertex.
TEST_P(MosaicFallback, LineTileTakesTheVertexAfterNext)
{
    const FallbackCase& c = GetParam();
    Tables t;
    // The offset corner of vertex 1 lies straight below vertex 0.
    t.Polygon(c.vertex, {{0, 0}, {100, 12}, {0, 0}});
    short xd = 0, yd = 0;
    int xf = -1, yf = -1;
    EXPECT_EQ(MosaicTile(t.VERTEX, t.VERTEX0, t.J, 0, xd, yd, xf, yf), c.unset);
    EXPECT_EQ(xd, c.xd);
    EXPECT_EQ(yd, c.yd);
    EXPECT_EQ(xf, c.xf);
    EXPECT_EQ(yf, c.yf);
}

// (112, 50) gives the fill point (101, 1). (100, 50) shares x, so xf stays at -1. (60, 0) shares
// y, so xf = 99 and yf is unset. (100, 0) leaves both unset.
INSTANTIATE_TEST_SUITE_P(Cases, MosaicFallback,
                         ::testing::Values(FallbackCase{{{100, 0}, {150, 0}, {112, 50}}, 0, 112, 50, 101, 1},
                                           FallbackCase{{{100, 0}, {150, 0}, {100, 50}}, 1, 100, 50, -1, 1},
                                           FallbackCase{{{100, 0}, {150, 0}, {60, 0}}, 1, 60, 0, 99, -1},
                                           FallbackCase{{{100, 0}, {150, 0}, {100, 0}}, 2, 100, 0, -1, -1}));

TEST(MosaicTile, LastTileOfEveryEdgeWrapsRoundTheClosedPolygon)
{
    // The clockwise program tiles the last edge too; its fallback corner is
    // the point after the closing vertex.
    Tables t;
    // Tile 3 has vertex (240, 120) and corner VERTEX0[0] = (240, 252), which share x. The vertex
    // after next, index 5, is past J = 4, so it wraps round to VERTEX[1] = (120, 240). The fill
    // point is then (239, 121).
    t.Polygon({{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}},
              {{240, 252}, {252, 108}, {108, 108}, {108, 252}, {252, 252}});
    short xd = 0, yd = 0;
    int xf = 0, yf = 0;
    EXPECT_EQ(MosaicTile(t.VERTEX, t.VERTEX0, t.J, 3, xd, yd, xf, yf), 0);
    EXPECT_EQ(xd, 120);
    EXPECT_EQ(yd, 240);
    EXPECT_EQ(xf, 239);
    EXPECT_EQ(yf, 121);
}

// The script gives 'm' and then ends, so the loop reads a key twice. Everything between the two
// reads is the Mosaic pass.
TEST_F(KeyLoop, MosaicOutlinesFillsAndReoutlinesEachTile)
{
    DrawResult();
    const std::string out = RunKeys({'m'});
    EXPECT_EQ(out, "");

    // Per tile: LIGHTMAGENTA outline, WHITE fill from inside, LIGHTGRAY
    // outline, and nothing else fills or outlines.
    const std::vector<kit::Call>& calls = kit::Calls();
    // Each entry is a position in kit::Calls() of a getch call.
    const std::vector<std::size_t> reads = draw::IndicesOf("getch");
    ASSERT_EQ(reads.size(), 2u);
    std::size_t from = reads[0];
    for (const Tile& tile : kTiles) {
        const std::vector<rec::Expected> rows = {
            {"setcolor", {LIGHTMAGENTA}}, {"rectangle", tile.rectangle}, {"setfillstyle", {SOLID_FILL, WHITE}},
            {"floodfill", tile.fill},     {"setcolor", {LIGHTGRAY}},     {"rectangle", tile.rectangle},
        };
        // The search starts past the previous tile's run, so the tiles must appear in kTiles
        // order.
        const long at = rec::FindRun(calls, rows, from);
        ASSERT_GE(at, 0) << "tile from " << tile.rectangle[0] << ", " << tile.rectangle[1];
        EXPECT_LT(at, static_cast<long>(reads[1]));
        from = static_cast<std::size_t>(at) + rows.size();
    }
    // Three fills and six rectangles in all rule out any extra outline or fill in the pass.
    int fills = 0, rectangles = 0;
    for (std::size_t i = reads[0]; i < reads[1]; i++) {
        fills += calls[i].op == "floodfill";
        rectangles += calls[i].op == "rectangle";
    }
    EXPECT_EQ(fills, 3);
    EXPECT_EQ(rectangles, 6);
}

// What each mode leaves on the window, read at the moment the loop asks for
// the next key.
struct ModeCase {
    // Each field is the colour expected at a sample pixel in that mode. circuitWidth is the number
    // of pixels the circuit covers across its line.
    int key;
    int polygon, offset, tile, pinB, pinR, circuitWidth;
};

class ModePicture : public KeyLoop, public ::testing::WithParamInterface<ModeCase> {};

// ReplayUntilRead(2) rebuilds the canvas up to the second key read, which is the picture left by
// the mode key. The pin samples lie 6 pixels above the 'b' point (30, 50) and the 'r' point (70,
// 50). (40, 70) is where the last segment runs back over the one before it. (50, 94) lies in the
// strip of the last edge, which has no tile.
TEST_P(ModePicture, ShowsWhatTheModeMust)
{
    const ModeCase& c = GetParam();
    DrawResult();
    RunKeys({c.key});
    replay::ReplayUntilRead(2);

    EXPECT_EQ(kit::Pixel(50, 100), c.polygon) << "polygon, bottom edge";
    EXPECT_EQ(kit::Pixel(50, 88), c.offset) << "offset polygon, bottom edge";
    EXPECT_EQ(kit::Pixel(94, 50), c.tile) << "inside tile 0";
    EXPECT_EQ(kit::Pixel(50, 6), c.tile) << "inside tile 1";
    EXPECT_EQ(kit::Pixel(6, 50), c.tile) << "inside tile 2";
    EXPECT_EQ(kit::Pixel(50, 94), BLACK) << "the last edge has no tile";
    EXPECT_EQ(kit::Pixel(30, 44), c.pinB) << "upper arm of the cross on a 'b' point";
    EXPECT_EQ(kit::Pixel(70, 44), c.pinR) << "upper arm of the cross on an 'r' point";
    EXPECT_EQ(kit::Pixel(50, 50), LIGHTBLUE) << "first segment";
    EXPECT_EQ(kit::Pixel(70, 60), LIGHTRED) << "second segment";
    EXPECT_EQ(kit::Pixel(40, 70), YELLOW) << "overlap";
    // Width of the circuit and of its overlap, across the line.
    EXPECT_EQ(draw::CountIn(LIGHTBLUE, 50, 45, 50, 55), c.circuitWidth);
    EXPECT_EQ(draw::CountIn(YELLOW, 40, 65, 40, 75), c.circuitWidth);
    // LIGHTGRAY appears exactly when the tiles are shown, from their second outline.
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY) > 0, c.tile == WHITE);
}

// Border mode shows the polygon WHITE and the offset polygon LIGHTCYAN. Pin mode marks 'b' points
// LIGHTMAGENTA and 'r' points LIGHTCYAN. Mosaic mode fills the tiles WHITE and draws the circuit 2
// pixels wide. Circuit mode shows only the circuit. Upper and lower case give the same picture.
INSTANTIATE_TEST_SUITE_P(Keys, ModePicture,
                         ::testing::Values(ModeCase{'B', WHITE, LIGHTCYAN, BLACK, BLACK, BLACK, 1},
                                           ModeCase{'b', WHITE, LIGHTCYAN, BLACK, BLACK, BLACK, 1},
                                           ModeCase{'P', BLACK, BLACK, BLACK, LIGHTMAGENTA, LIGHTCYAN, 1},
                                           ModeCase{'p', BLACK, BLACK, BLACK, LIGHTMAGENTA, LIGHTCYAN, 1},
                                           ModeCase{'M', BLACK, BLACK, WHITE, BLACK, BLACK, 2},
                                           ModeCase{'m', BLACK, BLACK, WHITE, BLACK, BLACK, 2},
                                           ModeCase{'C', BLACK, BLACK, BLACK, BLACK, BLACK, 1},
                                           ModeCase{'c', BLACK, BLACK, BLACK, BLACK, BLACK, 1}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             // Builds test names such as "m_lower" and "M_upper".
                             return std::string(1, static_cast<char>(info.param.key)) +
                                    (info.param.key >= 'a' ? "_lower" : "_upper");
                         });

// A second Mosaic key while Mosaic is showing does not erase first: there is no BLACK fill. It
// redraws the three WHITE tiles and the 2-pixel circuit.
TEST_F(KeyLoop, MosaicTwiceDrawsTheTilesOverThemselves)
{
    DrawResult();
    RunKeys({'m', 'M'});
    const std::vector<std::size_t> reads = draw::IndicesOf("getch");
    ASSERT_EQ(reads.size(), 3u);
    const std::vector<kit::Call>& calls = kit::Calls();
    int whiteFills = 0;
    for (std::size_t i = reads[1]; i < reads[2]; i++) {
        EXPECT_FALSE(calls[i].op == "setfillstyle" && calls[i].args[1] == BLACK) << "no Mosaic erase";
        whiteFills += calls[i].op == "setfillstyle" && calls[i].args[1] == WHITE;
    }
    EXPECT_EQ(whiteFills, 3);
    for (const draw::Stroke& s : draw::Strokes(reads[1], reads[2], 0, 1))
        if (s.color == LIGHTBLUE || s.color == LIGHTRED)
            EXPECT_EQ(s.thickness, 2);

    // Replaying up to each read compares the canvas after the first Mosaic pass with the canvas
    // after the second.
    std::vector<kit::Call> record = kit::Calls();
    replay::ReplayCalls(record, reads[1]);
    const std::vector<unsigned char> once = draw::Canvas();
    replay::ReplayCalls(record, reads[2]);
    EXPECT_TRUE(draw::Canvas() == once) << "the second pass changes nothing";
}

// Leaving Mosaic mode for another mode starts the next pass with an erase. The erase retraces the
// circuit through every point of U with the 2-pixel pen in BLACK. Each tile is then outlined
// LIGHTMAGENTA, so that floodfill has its border, filled BLACK, and outlined BLACK.
TEST_F(KeyLoop, LeavingMosaicErasesTilesAndThickCircuit)
{
    DrawResult();
    RunKeys({'m', 'b'});
    const std::vector<std::size_t> reads = draw::IndicesOf("getch");
    ASSERT_EQ(reads.size(), 3u);
    const std::vector<kit::Call>& calls = kit::Calls();

    // The erase opens the pass: the 2-pixel circuit in BLACK, then each tile
    // outlined LIGHTMAGENTA, filled BLACK and outlined BLACK.
    std::vector<rec::Expected> erase = {
        {"setlinestyle", {0, 1, 2}}, {"setcolor", {BLACK}}, {"moveto", {30, 50}}, {"lineto", {70, 50}},
        {"lineto", {70, 70}},        {"lineto", {30, 70}},  {"lineto", {50, 70}},
    };
    for (const Tile& tile : kTiles) {
        const std::vector<rec::Expected> rows = {
            {"setlinestyle", {0, 1, 1}},   {"setcolor", {LIGHTMAGENTA}},
            {"rectangle", tile.rectangle}, {"setfillstyle", {SOLID_FILL, BLACK}},
            {"floodfill", tile.fill},      {"setlinestyle", {0, 1, 1}},
            {"setcolor", {BLACK}},         {"rectangle", tile.rectangle},
        };
        erase.insert(erase.end(), rows.begin(), rows.end());
    }
    // The erase must start at the call right after the second key read.
    EXPECT_TRUE(rec::Are(calls, reads[1] + 1, erase));

    // Afterwards the picture is Border mode's, as if Mosaic mode had never been.
    std::vector<kit::Call> record = kit::Calls();
    replay::ReplayCalls(record, reads[2]);
    const std::vector<unsigned char> afterMosaic = draw::Canvas();
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY), 0);
    // A fresh run of Border mode alone must leave the same canvas as Mosaic followed by Border.
    kit::HeadlessReset();
    DrawResult();
    RunKeys({'b'});
    replay::ReplayUntilRead(2);
    EXPECT_TRUE(draw::Canvas() == afterMosaic);
}

// With cr::kKeyLoop the square's four edges all get tiles. The circuit erase begins with setcolor,
// keeping the 2-pixel pen from Mosaic mode. Each tile's BLACK outline uses the 2-pixel pen.
TEST_F(KeyLoop, WideEraseVariantKeepsThePenAndErasesTileOutlinesThick)
{
    // The clockwise program: a tile along every edge, no pen change before the
    // thick circuit is erased, 2-pixel BLACK tile outlines.
    t.Polygon({{240, 240}, {120, 240}, {120, 120}, {240, 120}, {240, 240}},
              {{252, 252}, {252, 108}, {108, 108}, {108, 252}, {252, 252}});
    t.Circuit({{150, 150}, {200, 150}, {200, 200}}, "brb");
    kit::SetKeyScript(std::vector<int>{'m', 'c'});
    RunKeyLoop(t.VERTEX, t.VERTEX0, t.J, t.U, t.E, t.W, t.XYmin, t.XYmax, t.Slope, cr::kKeyLoop);

    const std::vector<std::size_t> reads = draw::IndicesOf("getch");
    ASSERT_EQ(reads.size(), 3u);
    const std::vector<kit::Call>& calls = kit::Calls();
    int tilesFilled = 0;
    for (std::size_t i = reads[0]; i < reads[1]; i++)
        tilesFilled += calls[i].op == "floodfill";
    EXPECT_EQ(tilesFilled, 4);
    EXPECT_EQ(calls[reads[1] + 1].op, "setcolor") << "no setlinestyle before the circuit erase";
    std::vector<long> outlinePens;
    int pen = 0;
    // pen follows the thickness argument of the latest setlinestyle, so each rectangle is paired
    // with the pen it was drawn with.
    for (std::size_t i = reads[1]; i < reads[2]; i++) {
        if (calls[i].op == "setlinestyle")
            pen = static_cast<int>(calls[i].args[2]);
        if (calls[i].op == "rectangle")
            outlinePens.push_back(pen);
    }
    // For each of the four tiles there is a 1-pixel LIGHTMAGENTA outline and then a 2-pixel BLACK
    // one.
    EXPECT_EQ(outlinePens, (std::vector<long>{1, 2, 1, 2, 1, 2, 1, 2}));
    // The ring round the square is gone again, its fourth tile included.
    EXPECT_EQ(kit::CountPixels(WHITE), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY), 0);
    // (246, 180) lies in the tile along the edge x = 240, which is the fourth edge.
    EXPECT_EQ(kit::Pixel(246, 180), BLACK);
}

struct EndCase {
    const char* name;
    std::vector<int> keys;
};

class EndingKey : public KeyLoop, public ::testing::WithParamInterface<EndCase> {};

// Any key that is not a mode key ends the loop after drawing Circuit mode once. A 0 prefix ends it
// too, and the code after the 0 is not read. The extra 'm' is added only to show that no further
// key is read: KeysLeft counts everything after the first key.
TEST_P(EndingKey, GivesCircuitModeOnceAndEnds)
{
    DrawResult();
    std::vector<int> keys = GetParam().keys;
    keys.push_back('m');
    RunKeys(keys);

    const std::vector<kit::Call> reads = kit::CallsNamed("getch");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].args[0], GetParam().keys[0]);
    EXPECT_EQ(kit::KeysLeft(), static_cast<int>(keys.size()) - 1);
    EXPECT_TRUE(kit::CallsNamed("rectangle").empty());
    EXPECT_EQ(kit::CountPixels(WHITE), 0) << "polygon erased";
    EXPECT_EQ(kit::CountPixels(LIGHTCYAN), 0) << "offset polygon erased";
    EXPECT_EQ(kit::CountPixels(LIGHTMAGENTA), 0);
    EXPECT_EQ(kit::Pixel(50, 50), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(70, 60), LIGHTRED);
    EXPECT_EQ(kit::Pixel(40, 70), YELLOW);
}

INSTANTIATE_TEST_SUITE_P(Keys, EndingKey,
                         ::testing::Values(EndCase{"Escape", {27}}, EndCase{"Enter", {13}}, EndCase{"Digit", {'5'}},
                                           EndCase{"ArrowWithCodeOfM", {0, 'M'}},
                                           EndCase{"ArrowWithCodeOfP", {0, 'P'}}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(KeyLoop, AnyKeyAfterMosaicErasesItBeforeEnding)
{
    DrawResult();
    // The 0 read after Mosaic erases the tiles and the thick circuit before the loop ends, and it
    // leaves 'M' unread.
    RunKeys({'m', 0, 'M'});
    EXPECT_EQ(kit::CallsNamed("getch").size(), 2u);
    EXPECT_EQ(kit::KeysLeft(), 1);
    EXPECT_EQ(kit::CountPixels(WHITE), 0);
    EXPECT_EQ(kit::CountPixels(LIGHTGRAY), 0);
    // After the erase the circuit is back to 1 pixel across.
    EXPECT_EQ(draw::CountIn(LIGHTBLUE, 50, 45, 50, 55), 1);
}

// The result display and the help line do not consume scripted keys. The loop then serves 'p' and
// 'm' in order, and then the value the script gives when it is empty.
TEST_F(KeyLoop, KeysTypedDuringTheDisplayAreServedFirstInOrder)
{
    kit::SetKeyScript(std::string("pm"));
    RedrawOutlines(t.VERTEX, t.VERTEX0, t.J);
    BlinkCircuit(t.U, t.E, t.W, t.XYmin, t.XYmax, t.Slope, ar::kResultDisplay);
    ShowHelpLine(ar::kResultDisplay);
    EXPECT_EQ(kit::KeysLeft(), 2);
    testing::internal::CaptureStdout();
    t.Run();
    testing::internal::GetCapturedStdout();

    std::vector<long> keys;
    for (const kit::Call& c : kit::CallsNamed("getch"))
        keys.push_back(c.args[0]);
    EXPECT_EQ(keys, (std::vector<long>{'p', 'm', kit::kScriptEnd}));
    const std::vector<std::size_t> reads = draw::IndicesOf("getch");
    bool pinsInFirstPass = false;
    // The pins drawn in the first pass show that 'p' was the first key served.
    for (const draw::Stroke& s : draw::Strokes(reads[0], reads[1]))
        pinsInFirstPass |= s.color == LIGHTMAGENTA;
    EXPECT_TRUE(pinsInFirstPass);
}

TEST_F(KeyLoop, PinColoursFollowTheSettledTags)
{
    // 'f' on a vertex, 'c' on none, 'b' on none, 'r' on a vertex.
    t.Polygon({{100, 100}, {100, 50}, {0, 50}, {0, 100}, {100, 100}},
              {{88, 88}, {12, 88}, {12, 62}, {88, 62}, {88, 88}});
    t.Circuit({{100, 50}, {60, 50}, {40, 50}, {0, 50}}, "fcbr");
    SettleTags(t.VERTEX, t.J, t.U, t.E, t.W);
    ASSERT_EQ(std::string(t.E, 4), "brbb");
    RunKeys({'p'});
    replay::ReplayUntilRead(2);
    EXPECT_EQ(kit::Pixel(100, 44), LIGHTMAGENTA);
    EXPECT_EQ(kit::Pixel(60, 44), LIGHTCYAN);
    EXPECT_EQ(kit::Pixel(40, 44), LIGHTMAGENTA);
    EXPECT_EQ(kit::Pixel(0, 44), LIGHTMAGENTA);
    // The loop leaves the current drawing colour WHITE.
    EXPECT_EQ(kit::CurrentColor(), WHITE);
}

TEST_F(KeyLoop, FallbackCornerTileIsFilledWithoutError)
{
    // This is the MosaicFallback case with corner (112, 50): the tile is seeded at (101, 1), and
    // the circuit lies well away from it.
    t.Polygon({{100, 0}, {150, 0}, {112, 50}}, {{0, 0}, {100, 12}, {0, 0}});
    t.Circuit({{300, 300}, {400, 300}}, "rr");
    const std::string out = RunKeys({'m'});
    EXPECT_EQ(out, "");
    // Filled in Mosaic mode and again, in BLACK, by the erase that follows.
    const std::vector<kit::Call> fills = kit::CallsNamed("floodfill");
    ASSERT_EQ(fills.size(), 2u);
    for (const kit::Call& c : fills)
        EXPECT_EQ(c.args, (std::vector<long>{101, 1, LIGHTMAGENTA}));
    for (const kit::Call& c : kit::CallsNamed("rectangle"))
        EXPECT_EQ(c.args, (std::vector<long>{100, 0, 112, 50}));
}

struct ErrorCase {
    Points vertex;
    std::string console;
};

class TileWithoutFillPoint : public KeyLoop, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TileWithoutFillPoint, WritesErrorAndIsOutlinedButNotFilled)
{
    // Each unset fill coordinate makes Mosaic mode write "error\n": once for the shared x, twice
    // for the vertex that is repeated.
    t.Polygon(GetParam().vertex, {{0, 0}, {100, 12}, {0, 0}});
    t.Circuit({{300, 300}, {400, 300}}, "rr");
    // Mosaic mode twice, then the erase: only Mosaic mode writes.
    const std::string out = RunKeys({'m', 'm', 'c'});
    EXPECT_EQ(out, GetParam().console + GetParam().console);
    EXPECT_TRUE(kit::CallsNamed("floodfill").empty());
    // There are two outlines per Mosaic pass, and the erase draws two more, a LIGHTMAGENTA one and
    // a BLACK one.
    EXPECT_EQ(kit::CallsNamed("rectangle").size(), 6u);
    EXPECT_EQ(kit::CountPixels(WHITE), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TileWithoutFillPoint,
                         ::testing::Values(ErrorCase{{{100, 0}, {150, 0}, {100, 50}}, "error\n"},
                                           ErrorCase{{{100, 0}, {150, 0}, {100, 0}}, "error\nerror\n"}));

// With one edge, J = 1, and because the last edge gets no tile, no tile exists at all. The circuit
// is still drawn 1 pixel across after Circuit mode.
TEST_F(KeyLoop, SingleEdgeHasNoTile)
{
    t.Polygon({{100, 0}, {200, 0}}, {{188, 12}, {112, 12}});
    t.Circuit({{100, 0}, {200, 0}}, "bb");
    RunKeys({'m', 'c'});
    EXPECT_TRUE(kit::CallsNamed("rectangle").empty());
    EXPECT_TRUE(kit::CallsNamed("floodfill").empty());
    EXPECT_EQ(draw::CountIn(LIGHTBLUE, 150, 0, 150, 10), 1);
}

}  // namespace
