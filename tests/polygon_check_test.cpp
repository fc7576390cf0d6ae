// The check of a polygon file before a run: the programs' reader and edge
// checks on the headless kit, reported line by line.
#include "tools/PolygonCheck.h"

#include "common/EdgeChecks.h"
#include "kit/headless.h"
#include "tests/support/Fixtures.h"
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

// lines holds what CheckPolygonFile returns and stays -1 when no report file could be opened, so a
// test comparing it with an expected count then fails. report holds the report split at line
// feeds, with the feeds removed.
struct CheckResult {
    int lines = -1;
    std::vector<std::string> report;
};

// Loops over this run each case once per program, the anticlockwise one first.
const CheckedProgram kPrograms[] = {CheckedProgram::kAnticlockwise, CheckedProgram::kClockwise};
// Gives the program name used in trace messages; any value other than kClockwise gets the
// anticlockwise name.
const char* ProgramName(CheckedProgram p)
{
    return p == CheckedProgram::kClockwise ? "DemoTavrin-CR" : "DemoTavrin-AR";
}

// Every check writes the same file, my-polygon.txt, in the fixture's work directory dir_. That
// gives every report line the same file-name prefix, which Bare strips.
class PolygonCheckTest : public road::WorkDirTest {
protected:
    // The polygon file is removed before the base class's TearDown runs.
    void TearDown() override
    {
        std::remove(Path().c_str());
        road::WorkDirTest::TearDown();
    }
    std::string Path() const { return dir_ + "/my-polygon.txt"; }

    // Writes text as the polygon file and runs the checker on it, with a temporary file as the
    // report sink. The report is then read back and split into lines. The file is written in
    // binary mode so the checker sees exactly the bytes given, NUL bytes and line ends included.
    CheckResult Check(const std::string& text, CheckedProgram program)
    {
        {
            // The stream lives in its own block so it is flushed and closed before
            // CheckPolygonFile opens the same path.
            std::ofstream f(Path(), std::ios::binary);
            f << text;
        }
        CheckResult r;
        std::FILE* report = std::tmpfile();
        // EXPECT is used rather than ASSERT because this function returns a value. On failure it
        // returns r with lines -1 and an empty report.
        EXPECT_NE(report, nullptr);
        if (!report)
            return r;
        r.lines = CheckPolygonFile(Path().c_str(), program, report);
        // The checker leaves the position at the end of what it wrote, so the report must be
        // rewound before it is read back.
        std::rewind(report);
        std::string line;
        int c;
        // Bytes are read one at a time rather than by getline. This keeps every byte and leaves
        // any unterminated tail in line for the check below.
        while ((c = std::getc(report)) != EOF) {
            if (c == '\n') {
                r.report.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        // Text after the last feed is a line the checker did not end with a line feed. It is not
        // added to report.
        EXPECT_EQ(line, "") << "the report ends with a line feed";
        // A file from std::tmpfile is deleted when it is closed.
        std::fclose(report);
        return r;
    }

    // The report's lines without the file name in front (which each must have).
    std::vector<std::string> Bare(const CheckResult& r) const
    {
        // Strips the prefix from each line, so "<dir>/my-polygon.txt: the polygon is closed ..."
        // becomes "the polygon is closed ...".
        std::vector<std::string> bare;
        const std::string prefix = Path() + ": ";
        for (const std::string& line : r.report) {
            // rfind(prefix, 0) returns 0 only when the line starts with prefix. A line without it
            // is flagged here and kept whole, so the comparison still shows it.
            EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
            bare.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
        }
        return bare;
    }
};

// Polygons with one edge that each check rejects, worked out by hand: the
// first check that reports a conflict for the edge, at the running number
// that finds it, and the earlier element it meets; the drop leaves an edge
// that is neither horizontal nor vertical in the chain the run keeps, which
// still closes.
struct Fault {
    // Names the fault in trace messages.
    const char* what;
    std::vector<Point> points;
    // The expected report lines, in order, compared whole after Bare.
    std::vector<std::string> report;  // without the file name
    // Points at the message constant itself; TheRunBlinksTheMessageOfTheCheckNamed compares these
    // addresses and dereferences the one that matches.
    const char* const* message;       // what the run blinks for it (DemoTavrin-AR)
};

const std::vector<Fault>& Faults()
{
    // Built once on first call and shared by two tests. Worked through the crossing: edge 3→4 runs
    // down x = 240 from y = 360 to 48. Edge 0→1 runs along y = 120 from x = 120 to 360, so the two
    // meet at (240, 120). Point 5 goes with the rejected edge, which leaves (240, 360)→(120, 120),
    // an oblique edge. Point 6 equals point 0, so the polygon is closed.
    static const std::vector<Fault> faults = {
        {"a crossing",
         {{120, 120}, {360, 120}, {360, 360}, {240, 360}, {240, 48}, {120, 48}, {120, 120}},
         {"the edge from point 3 (240, 360) to point 4 (240, 48) is rejected: it crosses the edge from point 0 "
          "(120, 120) to point 1 (360, 120) (EdgeIntersection); point 5 (120, 48) is dropped with it, the drawing "
          "goes on from there",
          "after the drops the chain the run keeps goes from point 3 (240, 360) straight to point 6 (120, 120), an edge that is "
          "neither horizontal nor vertical and that no check tested: the run keeps it in its polygon and builds the "
          "offset polygon and the circuit with it",
          "the polygon is closed (point 6 repeats point 0), and so is the chain the run keeps"},
         &kCrossedEdgeMessage},
        {"a shared stretch",
         {{120, 120}, {360, 120}, {240, 120}, {360, 240}, {120, 240}, {120, 120}},
         {"the edge from point 1 (360, 120) to point 2 (240, 120) is rejected: it runs along the edge from point 0 "
          "(120, 120) to point 1 (360, 120) for a stretch (SharedEdge); point 3 (360, 240) is dropped with it, the "
          "drawing goes on from there",
          "after the drops the chain the run keeps goes from point 1 (360, 120) straight to point 4 (120, 240), an edge that is "
          "neither horizontal nor vertical and that no check tested: the run keeps it in its polygon and builds the "
          "offset polygon and the circuit with it",
          "the polygon is closed (point 5 repeats point 0), and so is the chain the run keeps"},
         &kSharedEdgeMessage},
        {"an end point on an earlier edge",
         {{120, 120}, {360, 120}, {360, 360}, {240, 360}, {240, 120}, {120, 240}, {120, 120}},
         {"the edge from point 3 (240, 360) to point 4 (240, 120) is rejected: an end point of one lies inside the "
          "other: it touches the edge from point 0 (120, 120) to point 1 (360, 120) (TouchedEdge); point 5 (120, "
          "240) is dropped with it, the drawing goes on from there",
          "after the drops the chain the run keeps goes from point 3 (240, 360) straight to point 6 (120, 120), an edge that is "
          "neither horizontal nor vertical and that no check tested: the run keeps it in its polygon and builds the "
          "offset polygon and the circuit with it",
          "the polygon is closed (point 6 repeats point 0), and so is the chain the run keeps"},
         &kTouchedEdgeMessage},
        {"a repeated vertex",
         {{120, 120}, {240, 120}, {240, 240}, {360, 240}, {360, 360}, {240, 360}, {240, 240}, {120, 240}, {120, 120}},
         {"the edge from point 5 (240, 360) to point 6 (240, 240) is rejected: its end point repeats point 2 (240, "
          "240) (OverlapVertex); point 7 (120, 240) is dropped with it, the drawing goes on from there",
          "after the drops the chain the run keeps goes from point 5 (240, 360) straight to point 8 (120, 120), an edge that is "
          "neither horizontal nor vertical and that no check tested: the run keeps it in its polygon and builds the "
          "offset polygon and the circuit with it",
          "the polygon is closed (point 8 repeats point 0), and so is the chain the run keeps"},
         &kOverlapVertexMessage},
    };
    return faults;
}

// Each program's own checks reject these edges (their geometry is shared;
// the shared stretch here runs back the opposite way, which DemoTavrin-CR
// erases without a message).
TEST_F(PolygonCheckTest, NamesTheRejectedEdgeTheCheckAndTheEarlierEdge)
{
    // Two programs times four faults gives eight checks, each with its own trace.
    for (CheckedProgram program : kPrograms)
        for (const Fault& f : Faults()) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + f.what);
            // The expectations are copied because Faults() is const and shared across both
            // programs.
            std::vector<std::string> expected = f.report;
            const std::string shared = " for a stretch (SharedEdge)";
            // Only for the clockwise program, the shared-stretch line gets its remark inside the
            // parentheses: "(SharedEdge)" becomes "(SharedEdge; the window erases it without a
            // message)".
            if (program == CheckedProgram::kClockwise && expected[0].find(shared) != std::string::npos)
                expected[0].replace(expected[0].find(shared), shared.size(),
                                    " for a stretch (SharedEdge; the window erases it without a message)");
            const CheckResult r = Check(road::PolygonFileText(f.points), program);
            EXPECT_EQ(Bare(r), expected);
            // The count CheckPolygonFile returns must equal the number of report lines.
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
    // blinksInAR says whether the anticlockwise program shows the shared-edge message; the
    // clockwise one is expected to do the opposite.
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
    // The remark the check appends to a shared stretch that the window erases silently.
    const char* const kSilent = "; the window erases it without a message";
    for (const Case& c : cases)
        for (CheckedProgram program : kPrograms) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            const CheckResult r = Check(road::PolygonFileText(c.points), program);
            // For kAnticlockwise, blinks follows the case's flag; for kClockwise it is the flag
            // negated. In the first case, edge 1→2 runs left from (360, 120) to (240, 120), back
            // along rightward edge 0→1. In the second, edge 8→9 runs right from (240, 120) to
            // (300, 120), the same way as 0→1. In that case, edge 3→4 down x = 240 crosses 0→1 at
            // (240, 120).
            const bool blinks = program == CheckedProgram::kAnticlockwise ? c.blinksInAR : !c.blinksInAR;
            int sharedLines = 0, silent = 0, againstUnkept = 0;
            for (const std::string& line : r.report) {
                // Each match adds one through bool-to-int conversion. "(SharedEdge" without its
                // closing parenthesis matches the line with or without the silent remark.
                sharedLines += line.find("(SharedEdge") != std::string::npos;
                silent += line.find(kSilent) != std::string::npos;
                againstUnkept += line.find(
                                     "point 4 (240, 48), which the run does not keep but still checks against "
                                     "(TouchedEdge)") != std::string::npos;
            }
            EXPECT_EQ(againstUnkept, c.againstUnkept) << ::testing::PrintToString(r.report);
            // Exactly one shared-stretch line is expected per case and program. With blinks, none
            // of the lines may carry the silent remark; without it, exactly one must.
            EXPECT_EQ(sharedLines, 1) << ::testing::PrintToString(r.report);
            EXPECT_EQ(silent, blinks ? 0 : 1) << ::testing::PrintToString(r.report);

            // The real program then runs on the same text on the headless kit, and the text calls
            // it made to outtextxy are counted.
            const road::RoadResult run = road::RunRoad(program == CheckedProgram::kClockwise ? road::kCR : road::kAR,
                                                       road::PolygonFileText(c.points), "", dir_);
            int shown = 0;
            for (const kit::Call& call : kit::CallsNamed("outtextxy"))
                shown += call.text == kSharedEdgeMessage;
            // Only whether the message appeared at all is compared, not how often.
            EXPECT_EQ(shown > 0, blinks) << "the run's window";
        }
}

// What the check names is what the run shows: the anticlockwise program's
// road on the same file blinks that check's message, and no other.
TEST_F(PolygonCheckTest, TheRunBlinksTheMessageOfTheCheckNamed)
{
    // The addresses of all four message constants, so each can be compared with Fault::message by
    // pointer.
    const char* const* all[] = {&kCrossedEdgeMessage, &kSharedEdgeMessage, &kTouchedEdgeMessage,
                                &kOverlapVertexMessage};
    for (const Fault& f : Faults()) {
        SCOPED_TRACE(f.what);
        // Only the anticlockwise program is run, since Fault::message names that program's
        // message.
        const road::RoadResult run = road::RunRoad(road::kAR, road::PolygonFileText(f.points), "", dir_);
        EXPECT_EQ(run.exitCode, 0);
        for (const char* const* message : all) {
            int shown = 0;
            for (const kit::Call& call : kit::CallsNamed("outtextxy"))
                shown += call.text == *message && call.args.size() >= 2 && call.args[0] == 62;
            // The fault's own message must show at least three times, and each of the other three
            // never.
            if (message == f.message)
                EXPECT_GE(shown, 3) << "three showings: " << *message;
            else
                EXPECT_EQ(shown, 0) << *message;
        }
    }
}

TEST_F(PolygonCheckTest, CleanClosedFilesPrintNothing)
{
    // Sample files under examples/ at the top of the source tree, some of them in subdirectories.
    const char* examples[] = {"DataPellorin-AR.txt", "DataPellorin-CR.txt", "square/DataPellorin-AR.txt",
                              "tooth/DataPellorin-AR.txt", "tooth/DataPellorin-CR.txt"};
    // The root is found by cutting two path components off __FILE__:
    // ".../tests/polygon_check_test.cpp" becomes ".../tests" and then "...". If rfind finds no
    // '/', substr(0, npos) leaves the string whole.
    std::string root = __FILE__;
    root = root.substr(0, root.rfind('/'));
    root = root.substr(0, root.rfind('/'));
    for (CheckedProgram program : kPrograms)
        for (const char* example : examples) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + example);
            std::ifstream in(root + "/examples/" + example, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // A file that failed to open leaves text empty, so this stops the case instead of
            // checking an empty file.
            ASSERT_FALSE(text.str().empty());
            const CheckResult r = Check(text.str(), program);
            // Both a zero count and an empty report are required for every sample and both
            // programs.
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
    // The fixed seed gives the same twelve outlines on every run.
    std::mt19937 rng(20);
    std::vector<std::vector<polygen::Pt>> outlines;
    // Empty outlines are thrown away and drawn again. Because size() only grows when one is kept,
    // the 3rd, 6th, 9th and 12th kept outlines are always toothed rectangles.
    while (outlines.size() < 12) {
        std::vector<polygen::Pt> p =
            outlines.size() % 3 == 2 ? polygen::ToothedRectangle(rng, 700) : polygen::RandomBlob(rng);
        if (!p.empty())
            outlines.push_back(p);
    }
    size_t largest = 0;
    for (const auto& outline : outlines)
        largest = std::max(largest, outline.size());
    // Guards that this test really covers large outlines and not just small blobs.
    EXPECT_GE(largest, 500u) << "the generators give large outlines too";
    for (CheckedProgram program : kPrograms)
        for (const auto& outline : outlines) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + std::to_string(outline.size()) + " points");
            bool outside = false;
            // An outline is outside as soon as any coordinate leaves x in [0, 1900) or y in [0,
            // 1000).
            for (const auto& [x, y] : outline)
                outside = outside || x < 0 || x >= 1900 || y < 0 || y >= 1000;
            // Converts the generator's points to the Point type PolygonFileText takes.
            std::vector<Point> points(outline.begin(), outline.end());
            const CheckResult r = Check(road::PolygonFileText(points), program);
            std::vector<std::string> expected;
            // An outline inside the window expects an empty report. One outside it expects the
            // reader's note plus the closing line, whose index is size() - 1: for 600 points that
            // is "point 599 repeats point 0". This takes the generated outline's last point to
            // repeat its first.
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
    // Each text starts with the index of the last point, so "3 ..." holds four points, 0 to 3. In
    // the first case, edge 2→3 from (240, 240) to (120, 120) is oblique. Point 3 is not kept, so
    // the kept points end at (240, 240) while the file still closes.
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
            // Only the shared-stretch case holds "%s". It becomes the silent remark for the
            // clockwise program and nothing for the anticlockwise one.
            for (std::string& line : expected)
                if (line.find("%s") != std::string::npos)
                    line.replace(
                        line.find("%s"), 2,
                        program == CheckedProgram::kClockwise ? "; the window erases it without a message" : "");
            const CheckResult r = Check(c.text, program);
            EXPECT_EQ(Bare(r), expected);
            // The returned count must match the expected lines, not just the report, so missing
            // and extra lines both fail.
            EXPECT_EQ(r.lines, static_cast<int>(expected.size()));
        }
}

// The reader's own lines come first, naming the file checked; a file with
// no edge says so and no more.
TEST_F(PolygonCheckTest, ReaderLinesComeFirst)
{
    // Without spaces around the commas, the reader stops at point 0, and that one line is the
    // whole report.
    const CheckResult glued = Check("4\n120,120,240,120,240,240,120,240,120,120\n", CheckedProgram::kAnticlockwise);
    ASSERT_EQ(glued.report.size(), 1u);
    EXPECT_NE(Bare(glued)[0].find("reading stopped at point 0 (the separator \",120,240"), std::string::npos)
        << glued.report[0];

    // Index 0 means a single point, so the file has no edge and one line says so.
    const CheckResult zero = Check("0\n120 , 120\n", CheckedProgram::kClockwise);
    ASSERT_EQ(zero.report.size(), 1u);
    EXPECT_NE(Bare(zero)[0].find("the index of the last point is 0, so the polygon has no edge"), std::string::npos)
        << zero.report[0];

    // Reading stops at point 3: the three points read are checked, an open chain.
    const CheckResult part = Check("4 120 , 120 , 240 , 120 , 240 , 240 , 12O , 240", CheckedProgram::kAnticlockwise);
    // Three points, 0 to 2, are read, so the second line names point 2 as the open chain's end.
    ASSERT_EQ(part.report.size(), 2u);
    EXPECT_NE(Bare(part)[0].find("\"12O\" is a number with letters glued to it"), std::string::npos) << part.report[0];
    EXPECT_EQ(Bare(part)[1].rfind("the polygon is not closed: its last point, point 2 (240, 240)", 0), 0u)
        << part.report[1];

    const CheckResult missing = Check("", CheckedProgram::kAnticlockwise);
    // An empty file yields exactly one line.
    EXPECT_EQ(Bare(missing), std::vector<std::string>{"the file is empty; no points read"});
}

// The words a report line must hold, in order of the lines: a report holds
// the expected lines as a subsequence (each expected line matched by the
// first report line after the previous match that holds all its words), and,
// with allLines, no other line.
struct ExpectedLines {
    // One entry per expected report line, each a list of substrings that line must all contain.
    std::vector<std::vector<std::string>> words;
    // When true, the report must hold no line beyond the expected ones.
    bool allLines;
};

// The words may appear in any order within the line. An empty list holds for every line.
bool Holds(const std::string& line, const std::vector<std::string>& words)
{
    for (const std::string& w : words)
        if (line.find(w) == std::string::npos)
            return false;
    return true;
}

// Matching is greedy: each report line either matches the next expected entry or is skipped. With
// expected [A, B] and report [A, x, B], the check passes when allLines is false. With allLines it
// fails twice: on the size, 3 against 2, and on the extra line x.
void ExpectReportLines(const std::vector<std::string>& report, const ExpectedLines& expected)
{
    // The size check and the per-line failures below report the same surplus in two ways.
    if (expected.allLines)
        EXPECT_EQ(report.size(), expected.words.size()) << ::testing::PrintToString(report);
    std::size_t next = 0;
    for (const std::string& line : report) {
        if (next < expected.words.size() && Holds(line, expected.words[next]))
            ++next;
        else if (expected.allLines)
            ADD_FAILURE() << "a line more than expected: " << line;
    }
    // Only the first expected entry left unmatched is reported; the ones after it are not named.
    if (next < expected.words.size())
        ADD_FAILURE() << "no line holds " << ::testing::PrintToString(expected.words[next]) << " (in order) in "
                      << ::testing::PrintToString(report);
}

// Program lists for the cases below, naming which programs a case is checked for.
const std::vector<CheckedProgram> kBoth = {CheckedProgram::kAnticlockwise, CheckedProgram::kClockwise};
const std::vector<CheckedProgram> kOnlyAR = {CheckedProgram::kAnticlockwise};
const std::vector<CheckedProgram> kOnlyCR = {CheckedProgram::kClockwise};

// What a file leads to, one case each, and what the check says of it (the
// reader's lines, then the edges', then what the road meets).
struct TellCase {
    // Names the case in trace messages.
    const char* what;
    std::string text;
    // A case runs only for the programs listed; a road event one program meets is listed for that
    // program only.
    std::vector<CheckedProgram> programs;
    ExpectedLines lines;
};

const std::vector<TellCase>& TellCases()
{
    // Built once on first call. Worked through the first case: index 5 means six points, and point
    // 2 repeats point 1 at (240, 120). Edge 1→2 therefore has no length and is rejected as
    // OverlapVertex, and point 3 goes with it. That leaves (240, 120)→(120, 240), an oblique edge.
    static const std::vector<TellCase> cases = {
        {"a point typed twice: the drop leaves an edge that is neither horizontal nor vertical",
         "5\n120 , 120 , 240 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         kBoth,
         {{{"the edge from point 1 (240, 120) to point 2 (240, 120) is rejected", "(OverlapVertex)",
            "point 3 (240, 240) is dropped with it"},
           {"after the drops the chain the run keeps goes from point 1 (240, 120) straight to point 4 (120, 240)",
            "neither horizontal nor vertical"},
           {"the polygon is closed (point 5 repeats point 0), and so is the chain the run keeps"}},
          true}},
        {"a corner moved sideways onto an earlier edge: the chain left after the drop is open",
         "6\n120 , 120 , 360 , 120 , 360 , 360 , 240 , 360 , 240 , 120 , 120 , 240 , 120 , 120\n",
         kBoth,
         {{{"the edge from point 3 (240, 360) to point 4 (240, 120) is rejected", "(TouchedEdge)"},
           {"goes from point 3 (240, 360) straight to point 6 (120, 120)", "neither horizontal nor vertical"},
           {"the polygon is closed (point 6 repeats point 0), and so is the chain the run keeps"}},
          true}},
        {"a drop at the end: the chain the run keeps ends elsewhere",
         "5\n120 , 120 , 360 , 120 , 360 , 360 , 120 , 360 , 360 , 360 , 120 , 120\n",
         kBoth,
         {{{"the edge from point 3 (120, 360) to point 4 (360, 360) is rejected", "point 5 (120, 120) is dropped"},
           {"the polygon is closed, but the points the run keeps end at (120, 360), not at the first"}},
          true}},
        {"the tooth-index stop", fixture::Text("tooth-message.txt"), kOnlyAR,
         {{{"the run stops at the tooth point (900, 500) of the circuit", "no second offset vertex",
            "\" ToothIndex not defined - Error occured\"", "waits for a key", "any key goes on"}},
          true}},
        {"a tooth-index stop, then a Mosaic tile without an inner point: the stop takes a key of its own",
         "9\n888 , 500 , 912 , 500 , 912 , 488 , 912 , 488 , 960 , 488 , 960 , 500 , 924 , 500 , 924 , 512 , 888 , "
         "512 , 888 , 500\n",
         kOnlyAR,
         {{{"the edge from point 2 (912, 488) to point 3 (912, 488) is rejected", "(OverlapVertex)"},
           {"goes from point 2 (912, 488) straight to point 5 (960, 500)"},
           {"the polygon is closed (point 9 repeats point 0), and so is the chain the run keeps"},
           {"the run stops at the tooth point (900, 500)", "waits for a key"},
           {"in Mosaic mode the tile from (960, 500) to (912, 500) has no inner point", "once"}},
          true}},
        {"a circuit cut at 700 points", fixture::Text("circuit-cut.txt"), kOnlyAR,
         {{{"the polygon has points outside the 1900 x 1000 window"},
           {"is rejected"},
           {"the polygon is closed, but the points the run keeps end at"},
           {"the run cuts the circuit at 700 points", "circuit needs more than 700 points: cut at entry 699"}},
          false}},
        {"a Mosaic tile without an inner point (DemoTavrin-AR)",
         "5\n228 , 180 , 228 , 168 , 360 , 180 , 324 , 180 , 228 , 120 , 228 , 180\n",
         kOnlyAR,
         {{{"the edge from point 1 (228, 168) to point 2 (360, 180) is neither horizontal nor vertical"},
           {"the edge from point 3 (324, 180) to point 4 (228, 120) is neither horizontal nor vertical"},
           {"the edge from point 4 (228, 120) to point 5 (228, 180) is rejected"},
           {"the points the run keeps end at (324, 180)"},
           {"in Mosaic mode the tile from (324, 180) to (228, 180) has no inner point",
            "writes \"error\" on the console once", "unfilled"}},
          true}},
        {"a Mosaic tile without an inner point in either direction (DemoTavrin-CR)",
         "3\n348 , 168 , 348 , 168 , 132 , 312 , 120 , 312\n",
         kOnlyCR,
         {{{"the edge from point 1 (348, 168) to point 2 (132, 312) is neither horizontal nor vertical"},
           {"the polygon is not closed"},
           {"in Mosaic mode the tile from", "has no inner point", "writes \"error\" on the console twice"}},
          true}},
        {"the empty-input road after one point",
         "3\n120 , 120 , 24O , 120\n",
         kBoth,
         {{{"reading stopped at point 1", "points 0 to 0 kept"},
           {"only one point is read, so the polygon has no edge", "the run takes the empty-input road",
            "ends by itself, without waiting for a key"}},
          true}},
        {"numbers without separators, reading stopped",
         "4\n120 120 240 120 240 240 120 240 120 120\n",
         kBoth,
         {{{"point 0: the separator after x is the number 120", "a separator is missing there", "one place off",
            "kept as read"},
           {"reading stopped at point 2", "points 0 to 1 kept"},
           {"the edge from point 0 (120, 240) to point 1 (240, 120) is neither horizontal nor vertical"},
           {"the polygon is not closed"},
           {"no edge is kept, so the run shows the empty-input message"}},
          true}},
        {"numbers without separators, all points read",
         "1\n120 120 240 120 240 240 120\n",
         kBoth,
         {{{"point 0: the separator after x is the number 120"},
           {"the edge from point 0 (120, 240) to point 1 (240, 120) is neither horizontal nor vertical"},
           {"the polygon is not closed"},
           {"no edge is kept"}},
          true}},
        {"one missing separator later on, named once: by the line that says why reading stopped",
         "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 240 , 120 , 120\n",
         kBoth,
         {{{"reading stopped at point 3", "a separator is missing between the numbers 120 and 240"},
           {"the polygon is not closed"}},
          true}},
        {"a number for a separator between the points",
         "3\n120 , 120 , 240 , 120 360 240 , 240 , 120 , 120\n",
         kBoth,
         {{{"point 1: the separator after y is the number 360", "as in \"120 , 360\""}}, false}},
        {"a NUL byte glued to a number",
         std::string("4\n120 , 120 , 240\0 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n", 61),
         kBoth,
         {{{"reading stopped at point 1", "y is not a number: found \",\"", "\"\\x00\", glued to 240",
            "the byte \\x00 (a NUL byte), which an editor does not show", "points 0 to 0 kept"},
           {"only one point is read"}},
          true}},
        {"numbers after the last point",
         "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 , 360 , 120 , 120 , 120\n",
         kBoth,
         {{{"the file goes on after the last point read (point 4, as the index of the last point says)",
            "8 more words, 4 of them numbers, not read", "the index of the last point may be wrong",
            "with them as 2 more points it would be 6"},
           {"the polygon is closed (point 4 repeats point 0)"}},
          true}},
        {"text after the last y",
         "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 the end\n",
         kBoth,
         {{{"the file goes on after the last point read (point 4", "2 more words, 0 of them numbers"},
           {"the polygon is closed (point 4 repeats point 0)"}},
          true}},
    };
    // The NUL case builds its string with length 61, the whole literal without its terminator. A
    // plain literal would end at the embedded NUL.
    return cases;
}

// Each case is named by the check, for each program it applies to; the lines
// come in the order reader, edges, road.
TEST_F(PolygonCheckTest, TellsWhatTheRunWillDo)
{
    // Every case runs once for each program it lists.
    for (const TellCase& c : TellCases())
        for (CheckedProgram program : c.programs) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            // Guards against a fixture that could not be read, which would give empty text.
            ASSERT_FALSE(c.text.empty());
            const CheckResult r = Check(c.text, program);
            // The count the checker returns must equal the lines it wrote, whatever the lines are.
            EXPECT_EQ(r.lines, static_cast<int>(r.report.size()));
            ExpectReportLines(Bare(r), c.lines);
        }
}

// The road's own events where they are not: the clockwise program has no
// tooth-index stop and cuts no circuit on these files.
TEST_F(PolygonCheckTest, RoadEventsOnlyWhereTheRoadMeetsThem)
{
    // absent is a substring that no report line may contain. It is checked on the lines with their
    // file-name prefix.
    struct Case {
        const char* what;
        std::string text;
        CheckedProgram program;
        const char* absent;
    } cases[] = {
        {"the tooth fixture, clockwise", fixture::Text("tooth-message.txt"), CheckedProgram::kClockwise,
         "tooth point"},
        {"the circuit-cut fixture, clockwise", fixture::Text("circuit-cut.txt"), CheckedProgram::kClockwise,
         "cuts the circuit"},
        {"the Mosaic file of DemoTavrin-AR, clockwise",
         "5\n228 , 180 , 228 , 168 , 360 , 180 , 324 , 180 , 228 , 120 , 228 , 180\n", CheckedProgram::kClockwise,
         "Mosaic"},
        {"the Mosaic file of DemoTavrin-CR, anticlockwise", "3\n348 , 168 , 348 , 168 , 132 , 312 , 120 , 312\n",
         CheckedProgram::kAnticlockwise, "Mosaic"},
    };
    // Each case runs only for the one program it names, the one whose road does not meet the
    // event.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CheckResult r = Check(c.text, c.program);
        for (const std::string& line : r.report)
            EXPECT_EQ(line.find(c.absent), std::string::npos) << line;
    }
}

// Files that the whole road takes without a word print nothing, for the
// programs named.
TEST_F(PolygonCheckTest, FilesTheWholeRoadTakesPrintNothing)
{
    // programs lists where the whole road runs without a word. The tooth fixture is listed for the
    // clockwise program only.
    struct Case {
        const char* what;
        std::string text;
        std::vector<CheckedProgram> programs;
    } cases[] = {
        {"the small rectangle", fixture::Text("small-rectangle.txt"), kBoth},
        {"the tooth fixture: no tooth-index stop in the clockwise program", fixture::Text("tooth-message.txt"),
         kOnlyCR},
        {"white space after the last y", "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 \n\n\t \n",
         kBoth},
        {"one pair to a line, with separators",
         "4\n120 , 120 ,\n240 , 120 ,\n240 , 240 ,\n120 , 240 ,\n120 , 120\n", kBoth},
        {"separator words of letters and of a sign", "4 120 and 120 then 240 ; 120 - 240 , 240 , 120 , 240 , 120 , 120",
         kBoth},
    };
    for (const Case& c : cases)
        for (CheckedProgram program : c.programs) {
            SCOPED_TRACE(std::string(ProgramName(program)) + ": " + c.what);
            ASSERT_FALSE(c.text.empty());
            // An empty report alone is not enough: the returned count must be zero too.
            const CheckResult r = Check(c.text, program);
            EXPECT_EQ(r.lines, 0);
            EXPECT_EQ(r.report, std::vector<std::string>{});
        }
}

}  // namespace
