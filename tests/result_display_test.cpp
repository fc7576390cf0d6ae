// The result display: outline redraw, circuit blink, help line and the
// empty-input road.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "common/Geometry.h"
#include "common/ResultDisplay.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"
#include "tests/support/DrawRecord.h"
#include "tests/support/RoadRunner.h"

namespace {

// These are the tables BlinkCircuit takes; XYmin, XYmax and Slope stay all zero here.
struct Circuit {
    short U[kTableSize][2] = {};
    char E[kTableSize] = {};
    int W = -1;
    short XYmin[kTableSize][2] = {}, XYmax[kTableSize][2] = {};
    double Slope[kTableSize] = {};

    Circuit(std::vector<std::pair<int, int>> points, const char* tags)
    {
        // Four points give W = 3; tags must hold at least W + 1 characters, one per point.
        W = static_cast<int>(points.size()) - 1;
        for (int s = 0; s <= W; s++) {
            U[s][0] = static_cast<short>(points[s].first);
            U[s][1] = static_cast<short>(points[s].second);
            E[s] = tags[s];
        }
    }
};

class ResultDisplay : public ::testing::Test {
protected:
    // Each test starts with empty pixels, an empty call record and the clock at 0.
    void SetUp() override { kit::HeadlessReset(); }
};

// Colour of the help line, read from its pixels: the one colour other than
// BLACK inside its text box (-1 when there are none or several).
int HelpLineColour()
{
    // The text is measured in the style the help line is drawn in (8, 0, 2), so the box matches
    // the drawn text.
    settextstyle(8, 0, 2);
    const int w = kit::TextWidth(kHelpLine), h = kit::TextHeight();
    int found = -1;
    // The box starts at (212, 912), the position the help line is written at.
    for (int y = 912; y < 912 + h; y++)
        for (int x = 212; x < 212 + w; x++) {
            const int p = kit::Pixel(x, y);
            if (p == BLACK)
                continue;
            // A second non-black colour makes the result ambiguous.
            if (found != -1 && found != p)
                return -1;
            found = p;
        }
    // This stays -1 when every pixel in the box is BLACK.
    return found;
}

struct HelpCase {
    const char* name;
    std::vector<std::pair<int, int>> points;
    const char* tags;
    // This is the colour the help line is expected to take, both as the current colour and in its
    // pixels.
    int colour;
};

class HelpLineColourTest : public ResultDisplay, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpLineColourTest, TakesTheColourTheBlinkLeftCurrent)
{
    const HelpCase& c = GetParam();
    Circuit circuit(c.points, c.tags);
    // BlinkCircuit runs before ShowHelpLine, which sets no colour of its own, so the help line
    // takes whatever colour the blink left current. For example, W = 3 with no special tags ends
    // on segment 3, LIGHTBLUE; W = 2 ends on LIGHTRED.
    BlinkCircuit(circuit.U, circuit.E, circuit.W, circuit.XYmin, circuit.XYmax, circuit.Slope, ar::kResultDisplay);
    ShowHelpLine(ar::kResultDisplay);

    const std::vector<kit::Call> texts = kit::CallsNamed("outtextxy");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args, (std::vector<long>{212, 912}));
    EXPECT_EQ(texts[0].text, kHelpLine);
    EXPECT_EQ(kit::CurrentColor(), c.colour);
    EXPECT_EQ(HelpLineColour(), c.colour);
}

// East then south is a right turn on screen (y grows downward).
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLineColourTest,
    ::testing::Values(
        HelpCase{"RightTurnAtBorderPoint", {{100, 100}, {200, 100}, {200, 200}, {300, 200}}, "rbrr", YELLOW},
        HelpCase{"OverlapOnly", {{100, 100}, {300, 100}, {200, 100}}, "rrr", WHITE},
        HelpCase{"NeitherOddW", {{100, 100}, {200, 100}, {200, 200}, {300, 200}}, "rrrr", LIGHTBLUE},
        HelpCase{"NeitherEvenW", {{100, 100}, {200, 100}, {200, 200}}, "rrr", LIGHTRED},
        HelpCase{"ToothPointOnRightTurnIsNoBorderPoint",
                 {{100, 100}, {200, 100}, {200, 200}, {300, 200}},
                 "rfrr",
                 LIGHTBLUE},
        HelpCase{"VertexToothPointOnRightTurnIsNoBorderPoint",
                 {{100, 100}, {200, 100}, {200, 200}, {300, 200}},
                 "rcrr",
                 LIGHTBLUE}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST_F(ResultDisplay, RightTurnAtBorderPointDrawsTheNextSegmentYellow)
{
    // This checks the precondition first: the corner at (200, 100) must count as a right turn, or
    // the yellow case below would test something else.
    ASSERT_EQ(FunGeAngle2(100, 100, 200, 100, 200, 200), kRightTurn);
    Circuit circuit({{100, 100}, {200, 100}, {200, 200}, {300, 200}}, "rbrr");
    BlinkCircuit(circuit.U, circuit.E, circuit.W, circuit.XYmin, circuit.XYmax, circuit.Slope, ar::kResultDisplay);
    // These are the midpoints of segments 1 to 3. Only segment 2, which starts at the 'b' point,
    // turns YELLOW instead of LIGHTRED.
    EXPECT_EQ(kit::Pixel(150, 100), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(200, 150), YELLOW);
    EXPECT_EQ(kit::Pixel(250, 200), LIGHTBLUE);

    // The same corner tagged 'f' keeps its segment colour.
    kit::HeadlessReset();
    Circuit tooth({{100, 100}, {200, 100}, {200, 200}, {300, 200}}, "rfrr");
    BlinkCircuit(tooth.U, tooth.E, tooth.W, tooth.XYmin, tooth.XYmax, tooth.Slope, ar::kResultDisplay);
    // With the tag 'f' at the same corner, segment 2 keeps its alternating LIGHTRED.
    EXPECT_EQ(kit::Pixel(200, 150), LIGHTRED);
}

TEST_F(ResultDisplay, SegmentsAlternateStartingLightBlue)
{
    Circuit circuit({{100, 100}, {200, 100}, {200, 200}, {300, 200}, {300, 300}, {400, 300}}, "rrrrrr");
    BlinkCircuit(circuit.U, circuit.E, circuit.W, circuit.XYmin, circuit.XYmax, circuit.Slope, ar::kResultDisplay);
    const int expected[5] = {LIGHTBLUE, LIGHTRED, LIGHTBLUE, LIGHTRED, LIGHTBLUE};
    for (int s = 1; s <= 5; s++) {
        // This is the midpoint of segment s; for s = 2, the midpoint of (200, 100) and (200, 200)
        // is (200, 150).
        const int mx = (circuit.U[s - 1][0] + circuit.U[s][0]) / 2, my = (circuit.U[s - 1][1] + circuit.U[s][1]) / 2;
        EXPECT_EQ(kit::Pixel(mx, my), expected[s - 1]) << "segment " << s;
    }
    // Each segment's colour is set right before it is drawn.
    const std::vector<kit::Call>& calls = kit::Calls();
    // One moveto plus a setcolor/lineto pair for each of the five segments makes 11 calls; the
    // assert guards the indexing below.
    ASSERT_GE(calls.size(), 11u);
    EXPECT_EQ(calls[0].op, "moveto");
    EXPECT_EQ(calls[0].args, (std::vector<long>{100, 100}));
    for (int s = 1; s <= 5; s++) {
        // Segment s puts its setcolor at call 2s-1 and its lineto at call 2s; for s = 1, these are
        // calls 1 and 2.
        EXPECT_EQ(calls[2 * s - 1].op, "setcolor");
        EXPECT_EQ(calls[2 * s - 1].args[0], expected[s - 1]);
        EXPECT_EQ(calls[2 * s].op, "lineto");
        EXPECT_EQ(calls[2 * s].args, (std::vector<long>{circuit.U[s][0], circuit.U[s][1]}));
    }
}

TEST_F(ResultDisplay, CircuitBlinksThreeTimesAndHelpLineFollowsAfterTwoSeconds)
{
    Circuit circuit({{100, 100}, {200, 100}, {200, 200}, {300, 200}}, "rrrr");
    BlinkCircuit(circuit.U, circuit.E, circuit.W, circuit.XYmin, circuit.XYmax, circuit.Slope, ar::kResultDisplay);
    ShowHelpLine(ar::kResultDisplay);

    std::vector<long> times;
    std::vector<int> colours;
    for (const draw::Stroke& s : draw::Strokes()) {
        // Only the strokes of segment 1, from (100, 100) to (200, 100), are kept.
        if (s.x0 == 100 && s.y0 == 100 && s.x1 == 200 && s.y1 == 100) {
            times.push_back(s.time);
            colours.push_back(s.color);
        }
    }
    // Three showings in LIGHTBLUE with two BLACK erasings between them, each 600 ms after the one
    // before.
    EXPECT_EQ(times, (std::vector<long>{0, 600, 1200, 1800, 2400}));
    EXPECT_EQ(colours, (std::vector<int>{LIGHTBLUE, BLACK, LIGHTBLUE, BLACK, LIGHTBLUE}));

    std::vector<long> delays;
    for (const kit::Call& c : kit::CallsNamed("delay"))
        delays.push_back(c.args[0]);
    // Four 600 ms waits separate the five drawings, then 2000 ms precede the help line: 4 × 600 +
    // 2000 = 4400, the time checked next.
    EXPECT_EQ(delays, (std::vector<long>{600, 600, 600, 600, 2000}));
    const std::vector<kit::Call> texts = kit::CallsNamed("outtextxy");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].time, 4400);
    const std::vector<kit::Call> styles = kit::CallsNamed("settextstyle");
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles[0].args, (std::vector<long>{8, 0, 2}));

    // The third showing stays.
    EXPECT_EQ(kit::Pixel(150, 100), LIGHTBLUE);
    EXPECT_EQ(kit::Pixel(200, 150), LIGHTRED);
    EXPECT_EQ(kit::Pixel(250, 200), LIGHTBLUE);
}

TEST_F(ResultDisplay, OverlapsAreYellowInEveryShowing)
{
    // Segment 2 runs back along y = 100 from 300 to 200, over part of segment 1. The point (250,
    // 100) lies on both segments and is YELLOW; (150, 100) lies on segment 1 only and stays
    // LIGHTBLUE.
    Circuit circuit({{100, 100}, {300, 100}, {200, 100}}, "rrr");
    BlinkCircuit(circuit.U, circuit.E, circuit.W, circuit.XYmin, circuit.XYmax, circuit.Slope, ar::kResultDisplay);
    std::vector<long> yellowTimes;
    for (const draw::Stroke& s : draw::Strokes())
        if (s.color == YELLOW)
            yellowTimes.push_back(s.time);
    // Yellow appears at the three showings (0, 1200 and 2400 ms) and at neither erasing.
    EXPECT_EQ(yellowTimes, (std::vector<long>{0, 1200, 2400}));
    EXPECT_EQ(kit::Pixel(250, 100), YELLOW);
    EXPECT_EQ(kit::Pixel(150, 100), LIGHTBLUE);
}

TEST_F(ResultDisplay, OutlinesAreErasedAndRedrawnInOrder)
{
    // The inner square VERTEX0 lies 12 pixels inside the outer square VERTEX on every side; both
    // are closed, since entry 4 repeats entry 0.
    const short VERTEX[5][2] = {{100, 100}, {100, 0}, {0, 0}, {0, 100}, {100, 100}};
    const short VERTEX0[5][2] = {{88, 88}, {12, 88}, {12, 12}, {88, 12}, {88, 88}};
    RedrawOutlines(VERTEX, VERTEX0, 4);

    struct Expect {
        const char* op;
        std::vector<long> args;
    };
    std::vector<Expect> want;
    // This appends a lineto for entries first to 4. First = 1 matches a plain polyline after its
    // moveto; first = 0 matches a traced one, whose first lineto returns to its start point.
    auto polyline = [&want](const short P[5][2], int first) {
        for (int k = first; k <= 4; k++)
            want.push_back({"lineto", {P[k][0], P[k][1]}});
    };
    // The expected order: both outlines are erased in BLACK (move, then colour), then the inner
    // one is traced in LIGHTCYAN (colour, then move), then the outer one is drawn in WHITE (move,
    // then colour).
    want.push_back({"moveto", {100, 100}});
    want.push_back({"setcolor", {BLACK}});
    polyline(VERTEX, 1);
    want.push_back({"moveto", {88, 88}});
    want.push_back({"setcolor", {BLACK}});
    polyline(VERTEX0, 1);
    want.push_back({"setcolor", {LIGHTCYAN}});
    want.push_back({"moveto", {88, 88}});
    polyline(VERTEX0, 0);
    want.push_back({"moveto", {100, 100}});
    want.push_back({"setcolor", {WHITE}});
    polyline(VERTEX, 1);

    const std::vector<kit::Call>& calls = kit::Calls();
    // Equal sizes keep both indexings in the loop within range.
    ASSERT_EQ(calls.size(), want.size());
    for (std::size_t i = 0; i < want.size(); i++) {
        EXPECT_EQ(calls[i].op, want[i].op) << "call " << i;
        EXPECT_EQ(calls[i].args, want[i].args) << "call " << i;
    }
    // (100, 50) and (50, 0) lie on the outer square, (88, 50) and (50, 12) on the inner one.
    EXPECT_EQ(kit::Pixel(100, 50), WHITE);
    EXPECT_EQ(kit::Pixel(88, 50), LIGHTCYAN);
    EXPECT_EQ(kit::Pixel(50, 12), LIGHTCYAN);
    EXPECT_EQ(kit::Pixel(50, 0), WHITE);
    // The clock still reads 0, so redrawing the outlines waits nowhere.
    EXPECT_EQ(kit::Now(), 0);
}

TEST(EmptyInputRoad, MessageBlinksAroundTheHelpLineAndNoKeyIsRead)
{
    const std::string dir = road::MakeTempDir();
    // The polygon file holds only the count 0; the two keys "bb" are scripted, and all of them
    // must still be left unread at the end.
    const road::RoadResult r = road::RunRoad(std::string("0\n"), std::string("bb"), dir);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(kit::CallsNamed("getch").empty());
    EXPECT_EQ(kit::KeysLeft(), 2);

    // Each text with the colour and text style set right before it.
    const std::vector<kit::Call>& calls = kit::Calls();
    std::vector<long> times;
    std::vector<int> colours;
    std::vector<std::string> texts;
    // WHITE and -1 stand until the first setcolor or settextstyle seen in the record.
    int colour = WHITE;
    long style = -1;
    for (const kit::Call& c : calls) {
        if (c.op == "setcolor")
            colour = static_cast<int>(c.args[0]);
        if (c.op == "settextstyle")
            style = c.args[0] * 100 + c.args[1] * 10 + c.args[2];
        if (c.op == "outtextxy" && (c.text == kEmptyInputMessage || c.text == kHelpLine)) {
            times.push_back(c.time);
            colours.push_back(colour);
            texts.push_back(c.text == kHelpLine ? "help" : "msg");
            EXPECT_EQ(style, 802);
            EXPECT_EQ(c.args, c.text == kHelpLine ? (std::vector<long>{212, 912}) : (std::vector<long>{62, 12}));
        }
    }
    ASSERT_EQ(texts.size(), 11u);
    // T is the time of the first message, taken as the reference for every offset below.
    const long T = times[0];
    EXPECT_EQ(T, 9000);  // right after the banner
    EXPECT_EQ(texts,
              (std::vector<std::string>{"msg", "msg", "msg", "msg", "msg", "help", "msg", "msg", "msg", "msg", "msg"}));
    // The message blinks every 300 ms from 0 to 1200. At 3500, the help line and the start of the
    // second blink share one time.
    const std::vector<long> offsets = {0, 300, 600, 900, 1200, 3500, 3500, 3800, 4100, 4400, 4700};
    for (std::size_t i = 0; i < offsets.size(); i++)
        EXPECT_EQ(times[i] - T, offsets[i]) << "text " << i;
    EXPECT_EQ(colours,
              (std::vector<int>{YELLOW, BLACK, YELLOW, BLACK, YELLOW, YELLOW, YELLOW, BLACK, YELLOW, BLACK, YELLOW}));

    // Nothing but the two texts is drawn after the banner; the sound stops at the end.
    for (const draw::Stroke& s : draw::Strokes())
        EXPECT_LT(s.time, T) << "line drawn on the empty-input road";
    const std::vector<kit::Call> sounds = kit::CallsNamed("PlaySoundA");
    ASSERT_EQ(sounds.size(), 2u);
    // The second PlaySoundA has an empty name and comes 5000 ms after T, at the end of the second
    // blink.
    EXPECT_EQ(sounds[1].text, "");
    EXPECT_EQ(sounds[1].time - T, 5000);
    EXPECT_EQ(HelpLineColour(), YELLOW);
    settextstyle(8, 0, 2);
    // Some YELLOW must remain inside the message's text box at (62, 12).
    EXPECT_GT(draw::CountIn(YELLOW, 62, 12, 62 + kit::TextWidth(kEmptyInputMessage), 12 + kit::TextHeight()), 0);
}

}  // namespace
