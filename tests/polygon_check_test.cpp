// The check of a polygon file before a run: the programs' reader and edge
// checks on the headless kit, reported line by line.
#include "tools/PolygonCheck.h"

#include "common/EdgeChecks.h"
#include "kit/headless.h"
#include "tests/support/PolygonGenerators.h"
#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using road::Point;

struct CheckResult {
    int lines = -1;
    std::vector<std::string> report;
};

const CheckedProgram kPrograms[] = {CheckedProgram::kAnticlockwise, CheckedProgram::kClockwise};
const char* ProgramName(CheckedProgram p)
{
    return p == CheckedProgram::kClockwise ? "DemoTavrin-CR" : "DemoTavrin-AR";
}

class PolygonCheckTest : public road::WorkDirTest {
protected:
    void TearDown() override
    {
        std::remove(Path().c_str());
        road::WorkDirTest::TearDown();
    }
    std::string Path() const { return dir_ + "/my-polygon.txt"; }

    CheckResult Check(const std::string& text, CheckedProgram program)
    {
        {
            std::ofstream f(Path(), std::ios::binary);
            f << text;
        }
        CheckResult r;
        std::FILE* report = std::tmpfile();
        EXPECT_NE(report, nullptr);
        if (!report)
            return r;
        r.lines = CheckPolygonFile(Path().c_str(), program, report);
        std::rewind(report);
        std::string line;
        int c;
        while ((c = std::getc(report)) != EOF) {
            if (c == '\n') {
                r.report.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        EXPECT_EQ(line, "") << "the report ends with a line feed";
        std::fclose(report);
        return r;
    }

    // The report's lines without the file name in front (which each must have).
    std::vector<std::string> Bare(const CheckResult& r) const
    {
        std::vector<std::string> bare;
        const std::string prefix = Path() + ": ";
        for (const std::string& line : r.report) {
            EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
            bare.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
        }
        return bare;
    }
};

// Polygons with one edge that each check rejects, worked out by hand: the
// first check that reports a conflict for the edge, at the running number
// that finds it, and the earlier element it meets.
struct Fault {
    const char* what;
    std::vector<Point> points;
    std::vector<std::string> report;  // without the file name
    const char* const* message;       // what the run blinks for it (DemoTavrin-AR)
};

const std::vector<Fault>& Faults()
{
    static const std::vector<Fault> faults = {
        {"a crossing",
         {{120, 120}, {360, 120}, {360, 360}, {240, 360}, {240, 48}, {120, 48}, {120, 120}},
         {"the edge from point 3 (240, 360) to point 4 (240, 48) is rejected: it crosses the edge from point 0 "
          "(120, 120) to point 1 (360, 120) (EdgeIntersection); point 5 (120, 48) is dropped with it, the drawing "
          "goes on from there",
          "the polygon is closed (point 6 repeats point 0)"},
         &kCrossedEdgeMessage},
        {"a shared stretch",
         {{120, 120}, {360, 120}, {240, 120}, {360, 240}, {120, 240}, {120, 120}},
         {"the edge from point 1 (360, 120) to point 2 (240, 120) is rejected: it runs along the edge from point 0 "
          "(120, 120) to point 1 (360, 120) for a stretch (SharedEdge); point 3 (360, 240) is dropped with it, the "
          "drawing goes on from there",
          "the polygon is closed (point 5 repeats point 0)"},
         &kSharedEdgeMessage},
        {"an end point on an earlier edge",
         {{120, 120}, {360, 120}, {360, 360}, {240, 360}, {240, 120}, {120, 240}, {120, 120}},
         {"the edge from point 3 (240, 360) to point 4 (240, 120) is rejected: an end point of one lies inside the "
          "other: it touches the edge from point 0 (120, 120) to point 1 (360, 120) (TouchedEdge); point 5 (120, "
          "240) is dropped with it, the drawing goes on from there",
          "the polygon is closed (point 6 repeats point 0)"},
         &kTouchedEdgeMessage},
        {"a repeated vertex",
         {{120, 120}, {240, 120}, {240, 240}, {360, 240}, {360, 360}, {240, 360}, {240, 240}, {120, 240}, {120, 120}},
         {"the edge from point 5 (240, 360) to point 6 (240, 240) is rejected: its end point repeats point 2 (240, "
          "240) (OverlapVertex); point 7 (120, 240) is dropped with it, the drawing goes on from there",
          "the polygon is closed (point 8 repeats point 0)"},
         &kOverlapVertexMessage},
    };
    return faults;
}

// Each program's own checks reject these edges (their geometry is shared;
// the shared stretch here runs back the opposite way, which DemoTavrin-CR
// erases without a message).
TEST_F(PolygonCheckTest, NamesTheRejectedEdgeTheCheckAndTheEarlierEdge)
{
    for (CheckedProgram program : kPrograms)
        for (const Fault& f : Faults()) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + f.what);
            std::vector<std::string> expected = f.report;
            const std::string shared = " for a stretch (SharedEdge)";
            if (program == CheckedProgram::kClockwise && expected[0].find(shared) != std::string::npos)
                expected[0].replace(expected[0].find(shared), shared.size(),
                                    " for a stretch (SharedEdge; the window erases it without a message)");
            const CheckResult r = Check(road::PolygonFileText(f.points), program);
            EXPECT_EQ(Bare(r), expected);
            EXPECT_EQ(r.lines, static_cast<int>(expected.size()));
        }
}

// A shared stretch blinks its message by each program's own rule: the
// anticlockwise one for edges running opposite ways, the clockwise one for
// edges running the same way; the other is erased without a message, which
// the check says. The runs agree. An earlier edge that the run does not keep
// (here one rejected for a crossing) is named as such.
TEST_F(PolygonCheckTest, SaysWhichSharedStretchTheWindowShowsNoMessageFor)
{
    struct Case {
        const char* what;
        std::vector<Point> points;
        bool blinksInAR;
        int againstUnkept;  // lines naming an earlier edge the run does not keep
    } cases[] = {
        {"back the opposite way", {{120, 120}, {360, 120}, {240, 120}, {360, 240}, {120, 240}, {120, 120}}, true, 0},
        {"on the same way, over an earlier edge",
         {{120, 120},
          {360, 120},
          {360, 240},
          {240, 240},
          {240, 48},
          {120, 48},
          {120, 108},
          {240, 108},
          {240, 120},
          {300, 120},
          {300, 48}},
         false,
         1},
    };
    const char* const kSilent = "; the window erases it without a message";
    for (const Case& c : cases)
        for (CheckedProgram program : kPrograms) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            const CheckResult r = Check(road::PolygonFileText(c.points), program);
            const bool blinks = program == CheckedProgram::kAnticlockwise ? c.blinksInAR : !c.blinksInAR;
            int sharedLines = 0, silent = 0, againstUnkept = 0;
            for (const std::string& line : r.report) {
                sharedLines += line.find("(SharedEdge") != std::string::npos;
                silent += line.find(kSilent) != std::string::npos;
                againstUnkept += line.find(
                                     "point 4 (240, 48), which the run does not keep but still checks against "
                                     "(TouchedEdge)") != std::string::npos;
            }
            EXPECT_EQ(againstUnkept, c.againstUnkept) << ::testing::PrintToString(r.report);
            EXPECT_EQ(sharedLines, 1) << ::testing::PrintToString(r.report);
            EXPECT_EQ(silent, blinks ? 0 : 1) << ::testing::PrintToString(r.report);

            const road::RoadResult run = road::RunRoad(program == CheckedProgram::kClockwise ? road::kCR : road::kAR,
                                                       road::PolygonFileText(c.points), "", dir_);
            int shown = 0;
            for (const kit::Call& call : kit::CallsNamed("outtextxy"))
                shown += call.text == kSharedEdgeMessage;
            EXPECT_EQ(shown > 0, blinks) << "the run's window";
        }
}

// What the check names is what the run shows: the anticlockwise program's
// road on the same file blinks that check's message, and no other.
TEST_F(PolygonCheckTest, TheRunBlinksTheMessageOfTheCheckNamed)
{
    const char* const* all[] = {&kCrossedEdgeMessage, &kSharedEdgeMessage, &kTouchedEdgeMessage,
                                &kOverlapVertexMessage};
    for (const Fault& f : Faults()) {
        SCOPED_TRACE(f.what);
        const road::RoadResult run = road::RunRoad(road::kAR, road::PolygonFileText(f.points), "", dir_);
        EXPECT_EQ(run.exitCode, 0);
        for (const char* const* message : all) {
            int shown = 0;
            for (const kit::Call& call : kit::CallsNamed("outtextxy"))
                shown += call.text == *message && call.args.size() >= 2 && call.args[0] == 62;
            if (message == f.message)
                EXPECT_GE(shown, 3) << "three showings: " << *message;
            else
                EXPECT_EQ(shown, 0) << *message;
        }
    }
}

TEST_F(PolygonCheckTest, CleanClosedFilesPrintNothing)
{
    const char* examples[] = {"DataPellorin-AR.txt", "DataPellorin-CR.txt", "square/DataPellorin-AR.txt",
                              "tooth/DataPellorin-AR.txt", "tooth/DataPellorin-CR.txt"};
    std::string root = __FILE__;
    root = root.substr(0, root.rfind('/'));
    root = root.substr(0, root.rfind('/'));
    for (CheckedProgram program : kPrograms)
        for (const char* example : examples) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + example);
            std::ifstream in(root + "/examples/" + example, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_FALSE(text.str().empty());
            const CheckResult r = Check(text.str(), program);
            EXPECT_EQ(r.lines, 0);
            EXPECT_TRUE(r.report.empty()) << r.report.front();
        }
}

// Generated outlines up to 700 points, every edge horizontal or vertical and
// none meeting another: nothing to say, for either program, but the
// reader's note on a large one that runs past the window (and then, as after
// any line, that the polygon is closed).
TEST_F(PolygonCheckTest, GeneratedCleanOutlinesPrintNothing)
{
    std::mt19937 rng(20);
    std::vector<std::vector<polygen::Pt>> outlines;
    while (outlines.size() < 12) {
        std::vector<polygen::Pt> p =
            outlines.size() % 3 == 2 ? polygen::ToothedRectangle(rng, 700) : polygen::RandomBlob(rng);
        if (!p.empty())
            outlines.push_back(p);
    }
    size_t largest = 0;
    for (const auto& outline : outlines)
        largest = std::max(largest, outline.size());
    EXPECT_GE(largest, 500u) << "the generators give large outlines too";
    for (CheckedProgram program : kPrograms)
        for (const auto& outline : outlines) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + std::to_string(outline.size()) + " points");
            bool outside = false;
            for (const auto& [x, y] : outline)
                outside = outside || x < 0 || x >= 1900 || y < 0 || y >= 1000;
            std::vector<Point> points(outline.begin(), outline.end());
            const CheckResult r = Check(road::PolygonFileText(points), program);
            std::vector<std::string> expected;
            if (outside) {
                expected.push_back(
                    "the polygon has points outside the 1900 x 1000 window; what lies outside is not "
                    "drawn");
                expected.push_back("the polygon is closed (point " + std::to_string(outline.size() - 1) +
                                   " repeats point 0)");
            }
            EXPECT_EQ(Bare(r), expected);
        }
}

TEST_F(PolygonCheckTest, ObliqueEdgesOpenPolygonsAndPolygonsWithoutAnEdge)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> report;
    } cases[] = {
        {"an oblique closing edge",
         "3 120 , 120 , 240 , 120 , 240 , 240 , 120 , 120",
         {"the edge from point 2 (240, 240) to point 3 (120, 120) is neither horizontal nor vertical: the run leaves "
          "it out (not drawn, not tested) and does not keep point 3",
          "the polygon is closed, but the points the run keeps end at (240, 240), not at the first: the run works on "
          "an open chain"}},
        {"an oblique edge inside",
         "5 120 , 120 , 240 , 120 , 252 , 240 , 252 , 360 , 120 , 360 , 120 , 120",
         {"the edge from point 1 (240, 120) to point 2 (252, 240) is neither horizontal nor vertical: the run leaves "
          "it out (not drawn, not tested) and does not keep point 2",
          "the polygon is closed (point 5 repeats point 0)"}},
        {"an open chain",
         "3 120 , 120 , 240 , 120 , 240 , 240 , 120 , 240",
         {"the polygon is not closed: its last point, point 3 (120, 240), is not its first (120, 120); the run works "
          "on the open chain"}},
        {"the edge into the last but one point rejected: the last point goes with it",
         "3 120 , 120 , 240 , 120 , 180 , 120 , 180 , 240",
         {"the edge from point 1 (240, 120) to point 2 (180, 120) is rejected: it runs along the edge from point 0 "
          "(120, 120) to point 1 (240, 120) for a stretch (SharedEdge%s); point 3 (180, 240) is dropped with it",
          "the polygon is not closed: its last point, point 3 (180, 240), is not its first (120, 120); the run works "
          "on the open chain"}},
        {"one oblique edge, nothing kept",
         "1 120 , 120 , 240 , 240",
         {"the edge from point 0 (120, 120) to point 1 (240, 240) is neither horizontal nor vertical: the run leaves "
          "it out (not drawn, not tested) and does not keep point 1",
          "the polygon is not closed: its last point, point 1 (240, 240), is not its first (120, 120); the run works "
          "on the open chain",
          "no edge is kept, so the run shows the empty-input message"}},
    };
    for (CheckedProgram program : kPrograms)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            // %s: what DemoTavrin-CR adds to a shared stretch back the opposite way.
            std::vector<std::string> expected = c.report;
            for (std::string& line : expected)
                if (line.find("%s") != std::string::npos)
                    line.replace(
                        line.find("%s"), 2,
                        program == CheckedProgram::kClockwise ? "; the window erases it without a message" : "");
            const CheckResult r = Check(c.text, program);
            EXPECT_EQ(Bare(r), expected);
            EXPECT_EQ(r.lines, static_cast<int>(expected.size()));
        }
}

// The reader's own lines come first, naming the file checked; a file with
// no edge says so and no more.
TEST_F(PolygonCheckTest, ReaderLinesComeFirst)
{
    const CheckResult glued = Check("4\n120,120,240,120,240,240,120,240,120,120\n", CheckedProgram::kAnticlockwise);
    ASSERT_EQ(glued.report.size(), 1u);
    EXPECT_NE(Bare(glued)[0].find("reading stopped at point 0 (the separator \",120,240"), std::string::npos)
        << glued.report[0];

    const CheckResult zero = Check("0\n120 , 120\n", CheckedProgram::kClockwise);
    ASSERT_EQ(zero.report.size(), 1u);
    EXPECT_NE(Bare(zero)[0].find("the index of the last point is 0, so the polygon has no edge"), std::string::npos)
        << zero.report[0];

    // Reading stops at point 3: the three points read are checked, an open chain.
    const CheckResult part = Check("4 120 , 120 , 240 , 120 , 240 , 240 , 12O , 240", CheckedProgram::kAnticlockwise);
    ASSERT_EQ(part.report.size(), 2u);
    EXPECT_NE(Bare(part)[0].find("\"12O\" is a number with letters glued to it"), std::string::npos) << part.report[0];
    EXPECT_EQ(Bare(part)[1].rfind("the polygon is not closed: its last point, point 2 (240, 240)", 0), 0u)
        << part.report[1];

    const CheckResult missing = Check("", CheckedProgram::kAnticlockwise);
    EXPECT_EQ(Bare(missing), std::vector<std::string>{"the file is empty; no points read"});
}

}  // namespace
