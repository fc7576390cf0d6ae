// Reading the polygon file and writing it back.
#include "anticlockwise/PolygonDump.h"
#include "common/PolygonFile.h"
#include "common/Tables.h"
#include "tests/support/FifoRescue.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/RoadRunner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <climits>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using road::Point;

struct ReadResult {
    // Both counts start at -99, a value no test expects, so a reader that leaves J or J_ORIG unset
    // makes the comparisons fail instead of passing by chance.
    int J = -99, J_ORIG = -99;
    // Filled only after the read, from VERTEX[0] up to VERTEX[J] and never past entry 699; a J
    // below 0 leaves it empty.
    std::vector<Point> points;  // VERTEX[0..J]
    std::string out, err;
    // 700 rows of x and y, the size of the reader's table; ReadNamed fills every entry with 7777
    // first, so an entry the reader did not write still reads 7777.
    short VERTEX[700][2];
};

// Each test runs in a fresh temporary directory that is also the working directory, so the
// relative names the reader and the writer use land there and never meet another test's files.
class PolygonFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The directory is made before the working directory is changed, so getcwd below still
        // gives the place to return to in TearDown.
        dir_ = road::MakeTempDir();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldCwd_ = cwd;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override
    {
        // Both names are removed, the one the reader takes and the one the writer makes; rmdir
        // below only succeeds on an empty directory.
        std::remove((dir_ + "/DataPellorin-AR.txt").c_str());
        std::remove((dir_ + "/DataPellorin_AR.txt").c_str());
        // The old working directory is restored before the temporary one is removed, so the next
        // test does not start inside a deleted directory.
        ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
        rmdir(dir_.c_str());
    }

    // Reads `text` (no file when absent) through the reader, with stdout and
    // stderr captured. VERTEX starts filled with a marker value.
    ReadResult Read(const std::optional<std::string>& text, NoEdgeLine noEdge = NoEdgeLine::kLeftOut,
                    LayoutNotes notes = LayoutNotes::kLeftOut, PolygonFileSummary* summary = nullptr)
    {
        // Any file from an earlier call goes first, so std::nullopt really means that no file
        // exists when the reader runs.
        std::remove("DataPellorin-AR.txt");
        if (text) {
            // Binary mode keeps the text byte for byte, carriage returns included; the stream
            // closes at the end of this block, so the text is on disk before ReadNamed opens the
            // file.
            std::ofstream f("DataPellorin-AR.txt", std::ios::binary);
            f << *text;
        }
        // The checks and the capture are shared with tests that name a different path or a special
        // file.
        return ReadNamed("DataPellorin-AR.txt", noEdge, notes, summary);
    }

    // Reads whatever `name` is, in the same way.
    ReadResult ReadNamed(const char* name, NoEdgeLine noEdge = NoEdgeLine::kLeftOut,
                         LayoutNotes notes = LayoutNotes::kLeftOut, PolygonFileSummary* summary = nullptr)
    {
        ReadResult r;
        // The 7777 marker lets tests check that nothing was written past the last point read, for
        // example VERTEX[J + 1][0] == 7777.
        for (auto& p : r.VERTEX)
            p[0] = p[1] = 7777;
        // Output still buffered from earlier code is flushed before the capture starts, so it
        // cannot appear in the captured text.
        capture::FlushAll();
        {
            // File descriptors 1 and 2 are captured, so output the reader writes through either C
            // stdio or C++ streams is caught.
            capture::Capture out(1), err(2);
            ReadPolygonFile(name, r.VERTEX, r.J, r.J_ORIG, noEdge, notes, summary);
            // Flushing again before Finish moves the reader's buffered output into the captured
            // descriptors; without it the line feed on stdout could be missed.
            capture::FlushAll();
            r.err = err.Finish();
            r.out = out.Finish();
        }
        // Only entries 0 to J are copied, and the k < 700 limit keeps the loop inside the table
        // even if J were larger.
        for (int k = 0; k <= r.J && k < 700; ++k)
            r.points.emplace_back(r.VERTEX[k][0], r.VERTEX[k][1]);
        return r;
    }

    // Counts line feeds, so it is the number of finished message lines; for example, "a\nb\n"
    // gives 2, and text without a final line feed is not counted as a line.
    static int Lines(const std::string& s)
    {
        int n = 0;
        for (char c : s)
            n += c == '\n';
        return n;
    }

    std::string dir_, oldCwd_;
};

// Five points for an index of the last point of 4: the square's four corners, with point 4
// repeating point 0 so that the polygon is closed.
const std::vector<Point> kSquare = {{120, 120}, {240, 120}, {240, 240}, {120, 240}, {120, 120}};

TEST_F(PolygonFileTest, ReadsTheSquareExampleWithOneConsoleLineFeed)
{
    // The count 4 is the index of the last point, so ten numbers follow, five x and y pairs; the
    // reader writes exactly one line feed to stdout and nothing to stderr.
    const ReadResult r = Read("4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n");
    EXPECT_EQ(r.J, 4);
    EXPECT_EQ(r.J_ORIG, 4);
    EXPECT_EQ(r.points, kSquare);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
    // An index of 4 fills entries 0 to 4 only; entry 5 still holds the marker.
    EXPECT_EQ(r.VERTEX[5][0], 7777) << "nothing is written past point J";
}

TEST_F(PolygonFileTest, SeparatorRulesGiveTheSamePoints)
{
    // Each text puts a different single word between the numbers, or different white space around
    // them; all give the same square, which shows that any word without digits can separate two
    // numbers, and that text after the last y is not read.
    const char* texts[] = {
        "4 120, 120, 240, 120, 240, 240, 120, 240, 120, 120",                     // comma glued to its number
        "4 120 ; 120 ; 240 ; 120 ; 240 ; 240 ; 120 ; 240 ; 120 ; 120",            // semicolons
        "4 120 and 120 then 240 x 120 y 240 z 240 q 120 w 240 e 120 r 120",       // words
        "4\n120\t,\n120 ,\r\n240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\r\n",  // any white space
        "4 120\r\n, 120 , 240\r\n, 120 , 240 , 240 , 120 , 240 , 120 , 120",       // CR after x, before its separator
        "4 120 , 120\r\n, 240 , 120\r\n, 240 , 240 , 120 , 240 , 120 , 120",       // CR after y, before the next
        "4\r\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\r\n",       // CR after the count, the last y
        "+4 +120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120",          // explicit signs
        "4 120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 , 999 , 999 trailing text",
        "4 120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120garbage",  // text glued after the last y
        "4 120 ,, 120 ,;, 240 ,,, 120 , 240 , 240 , 120 , 240 , 120 , 120",    // a long separator word
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const ReadResult r = Read(std::string(text));
        EXPECT_EQ(r.J, 4);
        EXPECT_EQ(r.points, kSquare);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "\n");
    }
}

// The one line the reader writes when any point read lies outside the window; several tests append
// it after another message.
const char kOutsideNote[] =
    "DataPellorin-AR.txt: the polygon has points outside the 1900 x 1000 window; what lies outside is not drawn\n";

TEST_F(PolygonFileTest, NegativeCoordinatesAndTheEndsOfTheShortRange)
{
    // Index 2, so three points; -32768 and 32767 are the ends of the short range and read as they
    // stand, and (-32768, 32767) lies outside the window, so the note follows.
    const ReadResult r = Read("2 -32768 , 32767 , 0 , -1 , -12 , 24");
    EXPECT_EQ(r.J, 2);
    EXPECT_EQ(r.points, (std::vector<Point>{{-32768, 32767}, {0, -1}, {-12, 24}}));
    EXPECT_EQ(r.err, kOutsideNote);
}

// A polygon with a point outside the 1900 x 1000 window is read as it stands,
// with one line saying so; nothing is said when nothing will be drawn.
TEST_F(PolygonFileTest, PointsOutsideTheWindowAreReadAndNotedOnce)
{
    // Each case gives a file, the J it must give and the exact stderr text; the window runs from 0
    // to 1899 across and from 0 to 999 down, as the first case's corners show.
    struct Case {
        const char* what;
        const char* text;
        int J;
        const char* err;
    } cases[] = {
        {"the four corners of the window", "4 0 , 0 , 1899 , 0 , 1899 , 999 , 0 , 999 , 0 , 0", 4, ""},
        {"one pixel left of it", "4 -2 , 0 , 1899 , 0 , 1899 , 999 , 0 , 999 , -2 , 0", 4, kOutsideNote},
        {"one pixel right of it", "2 1900 , 500 , 1800 , 500 , 1800 , 400", 2, kOutsideNote},
        {"one pixel below it", "2 100 , 1000 , 100 , 900 , 200 , 900", 2, kOutsideNote},
        {"above it, every point", "1 100 , -32000 , 300 , -32000", 1, kOutsideNote},
        {"a lone point outside: nothing is drawn", "0 -500 , -500", 0, ""},
        {"points outside before the file ends", "3 -12 , 0 , 100 , 0 , 100", 1,
         "DataPellorin-AR.txt: reading stopped at point 2 (the file ends); points 0 to 1 kept\n"
         "DataPellorin-AR.txt: the polygon has points outside the 1900 x 1000 window; what lies outside is not "
         "drawn\n"},
        {"the point outside is not read", "2 100 , 100 , 200 , 100 , x , -5", 1,
         "DataPellorin-AR.txt: reading stopped at point 2 (x is not a number: found \"x\"); points 0 to 1 kept\n"},
    };
    // Whatever happens on stderr, stdout gets the single line feed in every case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = Read(std::string(c.text));
        EXPECT_EQ(r.J, c.J);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "\n");
    }
}

TEST_F(PolygonFileTest, CountOfZeroReadsExactlyOnePoint)
{
    // Index 0 means one point is read, entry 0 only; entry 1 keeps its marker.
    const ReadResult r = Read("0\n36 , 48\n");
    EXPECT_EQ(r.J, 0);
    EXPECT_EQ(r.J_ORIG, 0);
    EXPECT_EQ(r.points, (std::vector<Point>{{36, 48}}));
    EXPECT_EQ(r.VERTEX[1][0], 7777);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(PolygonFileTest, NegativeCountReadsNoPointAndIsNoError)
{
    // A negative index reads no point at all, leaving entry 0 as the marker, and J and J_ORIG keep
    // the value as written.
    const ReadResult r = Read("-3\n36 , 48 , 60 , 72\n");
    EXPECT_EQ(r.J, -3);
    EXPECT_EQ(r.J_ORIG, -3);
    EXPECT_EQ(r.VERTEX[0][0], 7777);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "");
}

// Files that give no count: J = 0, nothing read, the line feed still written,
// one line on stderr naming the file.
TEST_F(PolygonFileTest, NoCountGivesAnEmptyPolygonAndOneMessage)
{
    // A null text means that no file is made, so the open fails; the other texts make a file that
    // has no readable count.
    struct Case {
        std::optional<std::string> text;
        const char* message;
    } cases[] = {
        {std::nullopt,
         "DataPellorin-AR.txt: cannot open the polygon file (no such file or directory); no points read\n"},
        {std::string(""), "DataPellorin-AR.txt: the file is empty; no points read\n"},
        {std::string("  \n\t "), "DataPellorin-AR.txt: the file is empty; no points read\n"},
        {std::string("four 120 , 120"),
         "DataPellorin-AR.txt: the file does not start with a number (the index of the "
         "last point): found \"four\"; no points read\n"},
        {std::string(", 4 120 , 120"),
         "DataPellorin-AR.txt: the file does not start with a number (the index of the "
         "last point): found \",\"; no points read\n"},
        {std::string("- 4"),
         "DataPellorin-AR.txt: the file does not start with a number (the index of the last "
         "point): found \"-\"; no points read\n"},
        {std::string("4294967296 1 , 2"),
         "DataPellorin-AR.txt: the index of the last point is outside the int range: "
         "found \"4294967296\"; no points read\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? *c.text : "<no file>");
        // J and J_ORIG are set to 0 even though no point is read, so entry 0 still holds the
        // marker.
        const ReadResult r = Read(c.text);
        EXPECT_EQ(r.J, 0);
        EXPECT_EQ(r.J_ORIG, 0);
        EXPECT_EQ(r.VERTEX[0][0], 7777);
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(r.err, c.message);
    }
}

// A point that cannot be read: the points before it stay, J is the last one
// read in full, one line on stderr.
TEST_F(PolygonFileTest, UnreadablePointKeepsThePointsBeforeIt)
{
    // Each case gives the J after the stop and the single message; J is the index of the last
    // point read in full, -1 when point 0 itself fails.
    struct Case {
        const char* text;
        int J;
        const char* message;
    } cases[] = {
        {"4 120 , 120 , 240 , 120 , 240 , x , 120 , 240 , 120 , 120", 1,
         "DataPellorin-AR.txt: reading stopped at point 2 (y is not a number: found \"x\"); points 0 to 1 kept\n"},
        {"4 120 , 120 , 240 , 120 , 40000 , 240 , 120 , 240 , 120 , 120", 1,
         "DataPellorin-AR.txt: reading stopped at point 2 (x is outside -32768 to 32767: found \"40000\"); points 0 "
         "to 1 kept\n"},
        {"4 120 , 120 , 240 , -32769 , 240 , 240", 0,
         "DataPellorin-AR.txt: reading stopped at point 1 (y is outside -32768 to 32767: found \"-32769\"); points 0 "
         "to 0 kept\n"},
        {"4 120 , 120 , 240 , 120 , 240 , 240", 2,
         "DataPellorin-AR.txt: reading stopped at point 3 (the file ends); points 0 to 2 kept\n"},
        {"4 120 , 120 , 240 , 120 , 240 , 240 ,", 2,
         "DataPellorin-AR.txt: reading stopped at point 3 (the file ends); points 0 to 2 kept\n"},
        {"4 120 , 120 , 240 , 120 , 240", 1,
         "DataPellorin-AR.txt: reading stopped at point 2 (the file ends); points 0 to 1 kept\n"},
        {"4 120 , 120 ,240 , 120", 0,  // a separator glued to the next number swallows it
         "DataPellorin-AR.txt: reading stopped at point 1 (the separator \",240\" holds digits: blanks are needed "
         "around separators, as in \"120 , 240\"); points 0 to 0 kept\n"},
        {"4 abc , 120", -1,
         "DataPellorin-AR.txt: reading stopped at point 0 (x is not a number: found \"abc\"; no separator follows "
         "the index of the last point (4), x of point 0 comes right after it); no points kept\n"},
        {"4\n", -1, "DataPellorin-AR.txt: reading stopped at point 0 (the file ends); no points kept\n"},
    };
    // The expected points are always the first J + 1 points of the square, so J = -1 expects an
    // empty vector.
    const std::vector<Point> square(kSquare);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ReadResult r = Read(std::string(c.text));
        EXPECT_EQ(r.J, c.J);
        EXPECT_EQ(r.J_ORIG, c.J);
        // For J = 1 this takes square[0] and square[1]; for J = -1 it takes none.
        EXPECT_EQ(r.points, std::vector<Point>(square.begin(), square.begin() + (c.J + 1)));
        // For J = -1 this checks entry 0, so a point whose x was read but whose y was not is never
        // stored.
        EXPECT_EQ(r.VERTEX[c.J + 1][0], 7777) << "a partly read point is not stored";
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(r.err, c.message);
    }
}

// The messages for a point that cannot be read name what was found, and a
// separator that holds digits (numbers glued to it, "120,120,240") is named
// as the reason. The points read are the same as without these messages.
TEST_F(PolygonFileTest, MessagesNameTheTokenFoundAndSeparatorsThatHoldDigits)
{
    // The wording shared by every message that blames a separator holding digits, closed by the
    // bracket that ends the reason.
    const char* const kBlanks = " holds digits: blanks are needed around separators, as in \"120 , 240\")";
    // Each case gives the text, the points it must give (whose count minus 1 is the expected J)
    // and the full message.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Point> points;
        std::string err;
    } cases[] = {
        {"no blanks around the commas",
         "4\n120,120,240,120,240,240,120,240,120,120\n",
         {},
         "DataPellorin-AR.txt: reading stopped at point 0 (the separator \",120,240,120,240,240,120...\"" +
             std::string(kBlanks) + "; no points kept\n"},
        {"no blanks, five pairs to a line",
         "4\n120,120,240,120,\n240,240,120,240,\n120,120\n",
         {{120, 240}},
         "DataPellorin-AR.txt: reading stopped at point 1 (the separator \",120\"" + std::string(kBlanks) +
             "; points 0 to 0 kept\n"},
        {"a separator where y should be",
         "2 120 , 120 , 240 , , 120",
         {{120, 120}},
         "DataPellorin-AR.txt: reading stopped at point 1 (y is not a number: found \",\"); points 0 to 0 kept\n"},
        {"a sign alone",
         "1 120 , - , 5",
         {},
         "DataPellorin-AR.txt: reading stopped at point 0 (y is not a number: "
         "found \"-\"); no points kept\n"},
        {"control characters, quotes and backslashes shown escaped",
         std::string("1 120 , 120 , \x01\"\\z\x7f , 5"),
         {{120, 120}},
         "DataPellorin-AR.txt: reading stopped at point 1 (x is not a number: found \"\\x01\\\"\\\\z\\x7f\"); points "
         "0 to 0 kept\n"},
        {"a long word cut after 24 characters",
         "1 120 , 120 , abcdefghijklmnopqrstuvwxyz0123 , 5",
         {{120, 120}},
         "DataPellorin-AR.txt: reading stopped at point 1 (x is not a number: found \"abcdefghijklmnopqrstuvwx...\"); "
         "points 0 to 0 kept\n"},
        {"a separator with a digit that takes nothing away", "1 120 ,5 120 , 240 , 120", {{120, 120}, {240, 120}}, ""},
    };
    // J is compared with the number of expected points minus 1, so an empty list means J = -1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = Read(c.text);
        EXPECT_EQ(r.J, static_cast<int>(c.points.size()) - 1);
        EXPECT_EQ(r.J_ORIG, r.J);
        EXPECT_EQ(r.points, c.points);
        EXPECT_EQ(r.out, "\n");
        EXPECT_EQ(r.err, c.err);
    }
}

// What a person most likely wrote, named in the message: each file of the
// table gives one line on stderr that starts with the file's name and holds
// the words of its row, and the points read are those the grammar gives.
TEST_F(PolygonFileTest, MessagesNameTheLikelyCause)
{
    // Ten square numbers for the cases that put a different head before them.
    const std::string square = "120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n";
    const std::vector<Point> none;
    // Each case lists words the message must hold and one wording it must not hold, so that a
    // message blaming a different cause fails even when the points are right.
    struct Case {
        const char* what;
        std::string text;
        bool countRead;             // false: J = 0 and no point read
        std::vector<Point> points;  // VERTEX[0..J]
        std::vector<std::string> words;
        std::string notWord;  // a wording that would blame the wrong thing
    } cases[] = {
        {"a letter O for a zero in y",
         "4\n120 , 48O , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         {{120, 48}},
         {"point 1", "\"48O\"", "letters glued", "letter O is no zero"},
         "not a number"},
        {"a letter O for a zero in x",
         "4\n120 , 120 , 24O , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         {{120, 120}},
         {"point 1", "\"24O\"", "letters glued"},
         "not a number"},
        {"letters glued to a number",
         "4\n120 , 120 , 240px , 120 , 240 , 240\n",
         true,
         {{120, 120}},
         {"\"240px\"", "letters glued"},
         "not a number"},
        {"a separator left out between two points",
         "4\n120 , 120 480 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         {{120, 120}},
         {"point 1", "missing", "120 and 480"},
         "holds digits"},
        {"a separator left out between x and y",
         "4\n120 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         none,
         {"point 0", "missing", "120 and 120"},
         "holds digits"},
        {"a separator left out before a negative number",
         "4\n120 , 120 -480 , 240\n",
         true,
         {{120, 120}},
         {"missing", "120 and -480"},
         "holds digits"},
        {"a separator left out just before the file ends",
         "1\n120 , 120 240 120\n",
         true,
         {{120, 120}},
         {"point 1", "missing", "120 and 240"},
         "the file ends"},
        {"a fraction as x",
         "4\n120.5 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         none,
         {"point 0", "\"120.5\"", "whole"},
         "holds digits"},
        {"a fraction as y",
         "4\n120 , 120 , 240 , 120.25 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         {{120, 120}, {240, 120}},
         {"point 2", "\"120.25\"", "whole"},
         "holds digits"},
        {"a fraction as the index of the last point",
         "4.0\n" + square,
         true,
         none,
         {"\"4.0\"", "whole", "index of the last point"},
         "x is not a number"},
        {"a UTF-8 byte order mark",
         "\xef\xbb\xbf"
         "4\n" +
             square,
         false,
         none,
         {"byte order mark", "EF BB BF", "no points read"},
         "does not start with a number"},
        {"a UTF-8 byte order mark and a line end",
         "\xef\xbb\xbf\n4\n" + square,
         false,
         none,
         {"byte order mark"},
         "does not start with a number"},
        {"a UTF-16 byte order mark",
         std::string("\xff\xfe"
                     "4\0\n\0",
                     6),
         false,
         none,
         {"UTF-16 byte order mark"},
         "does not start with a number"},
        {"a separator after the index of the last point",
         "4 ,\n" + square,
         true,
         none,
         {"point 0", "found \",\"", "no separator follows the index of the last point (4)"},
         "holds digits"},
        {"a separator glued to the index of the last point",
         "4,\n" + square,
         true,
         none,
         {"no separator follows the index of the last point"},
         "holds digits"},
        {"glued separators, as today",
         "4\n120,120,240,120,240,240,120,240,120,120\n",
         true,
         none,
         {"the separator \",120,240,120,240,240,120...\" holds digits: blanks are needed around separators"},
         "missing"},
        {"a NUL byte glued to x, read as the separator",
         std::string("4\n120 , 120 , 240\0 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n", 61),
         true,
         {{120, 120}},
         {"point 1", "y is not a number: found \",\"", "the word before it, \"\\x00\", glued to 240,",
          "holds the byte \\x00 (a NUL byte), which an editor does not show: remove it"},
         "missing"},
        {"a control byte alone between blanks, read as the separator",
         "4\n120 , 120 , 240 \x01 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n",
         true,
         {{120, 120}},
         {"point 1", "the word before it, \"\\x01\",", "holds the byte \\x01 (a control byte)"},
         "glued"},
    };
    // When no count is read, J is 0 and the points are not compared, since none were read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = Read(c.text);
        // For a case with one expected point this gives J = 0; with an empty list and countRead
        // true it gives -1.
        const int J = c.countRead ? static_cast<int>(c.points.size()) - 1 : 0;
        EXPECT_EQ(r.J, J);
        EXPECT_EQ(r.J_ORIG, J);
        if (c.countRead)
            EXPECT_EQ(r.points, c.points);
        // c.points.size() is J + 1 when the count was read, the first entry that must not be
        // written.
        EXPECT_EQ(r.VERTEX[c.points.size()][0], 7777) << "nothing is written past the points read";
        EXPECT_EQ(r.out, "\n");
        // Exactly one line is expected, and it starts with the file name and a colon and blank, as
        // checked by rfind at position 0.
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("DataPellorin-AR.txt: ", 0), 0u) << r.err;
        for (const std::string& w : c.words)
            EXPECT_NE(r.err.find(w), std::string::npos) << "\"" << w << "\" not in " << r.err;
        EXPECT_EQ(r.err.find(c.notWord), std::string::npos) << "\"" << c.notWord << "\" in " << r.err;
    }
}

// Files that read in full although their words could look like the faults
// above keep a silent reader: letters and digits are good separators when a
// blank follows them.
TEST_F(PolygonFileTest, GoodFilesThatLookLikeFaultsStaySilent)
{
    // Each text reads all five points of the square with nothing on stderr; these words sit where
    // a separator is expected and have a blank after them.
    const char* texts[] = {
        "4 120px 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120",           // letters glued, then a blank
        "4 120 ,5 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120",          // a separator with a digit
        "4 120 .5 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120",          // ".5" not glued to its number
        "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 480 , 7",  // text after the last y
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const ReadResult r = Read(std::string(text));
        EXPECT_EQ(r.J, 4);
        EXPECT_EQ(r.points, kSquare);
        EXPECT_EQ(r.err, "");
    }
}

// Two layouts that read without a fault but are hardly meant get a note
// each when asked for (as the check asks), and none otherwise (as the
// programs read); the points read are the same either way. The summary
// gives the count as written and the points read in full.
TEST_F(PolygonFileTest, LayoutNotesWhenAskedFor)
{
    // Each case gives a file that reads without a fault, the points it gives, the count as written
    // and the words of the one note; an empty list means no note is expected.
    struct Case {
        const char* what;
        std::string text;
        std::vector<Point> points;
        long long count;
        std::vector<std::string> words;  // of the note; empty: no note
    } cases[] = {
        {"a number for the separator after x of point 0, all points read",
         "1\n120 120 240 120 240 240 120\n",
         {{120, 240}, {240, 120}},
         1,
         {"DataPellorin-AR.txt: point 0: the separator after x is the number 120: most likely a separator is "
          "missing there, as in \"120 , 120\"",
          "read one place off", "the points are kept as read"}},
        {"a number for the separator after y of point 1",
         "3\n120 , 120 , 240 , 120 360 240 , 240 , 120 , 120\n",
         {{120, 120}, {240, 120}, {240, 240}, {120, 120}},
         3,
         {"point 1: the separator after y is the number 360", "as in \"120 , 360\""}},
        {"a signed number for a separator", "1\n120 -5 240 , 120 , 120\n", {{120, 240}, {120, 120}}, 1,
         {"point 0: the separator after x is the number -5"}},
        {"two more points than the index says",
         "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 , 360 , 120 , 120 , 120\n",
         kSquare,
         4,
         {"DataPellorin-AR.txt: the file goes on after the last point read (point 4, as the index of the last point "
          "says): 8 more words, 4 of them numbers, not read; the index of the last point may be wrong (with them as 2 "
          "more points it would be 6)"}},
        {"one word after the last y",
         "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 ,\n",
         kSquare,
         4,
         {"the file goes on after the last point read (point 4, as the index of the last point says): 1 more word, 0 "
          "of them numbers, not read; the index of the last point may be wrong\n"}},
        {"white space after the last y", "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n\n  \t\n",
         kSquare, 4, {}},
        {"letters and signs as separators", "4 120 a 120 b 240 ; 120 - 240 + 240 , 120 , 240 , 120 , 120", kSquare, 4,
         {}},
    };
    // Every file is read twice: plain, with no notes asked for, and with notes and a summary, and
    // the points must be the same both times.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult plain = Read(c.text);
        EXPECT_EQ(plain.err, "") << "the programs' reader says nothing";
        EXPECT_EQ(plain.points, c.points);
        // Both fields start at -99, so a summary that the reader did not fill fails the
        // comparisons.
        PolygonFileSummary summary = {-99, -99};
        const ReadResult noted = Read(c.text, NoEdgeLine::kLeftOut, LayoutNotes::kWritten, &summary);
        EXPECT_EQ(noted.points, c.points);
        EXPECT_EQ(noted.out, "\n");
        // count is the index as written, such as 4, while pointsRead is the number of points kept,
        // 5 for the square.
        EXPECT_EQ(summary.count, c.count);
        EXPECT_EQ(summary.pointsRead, static_cast<int>(c.points.size()));
        // Zero lines are expected when no note is, one line otherwise.
        EXPECT_EQ(Lines(noted.err), c.words.empty() ? 0 : 1) << noted.err;
        for (const std::string& w : c.words)
            EXPECT_NE(noted.err.find(w), std::string::npos) << "\"" << w << "\" not in " << noted.err;
    }
}

// A number read as a separator is named once: when reading stops at it, by
// the line that says why; otherwise by the note, before that line. No note
// follows a file whose reading stopped, or whose count was cut to 699.
TEST_F(PolygonFileTest, NumberForASeparatorIsNamedOnce)
{
    // The ten numbers without commas are read with numbers as separators: (120, 240) with 120
    // after x, 120 after y, then (240, 120) with 240 after x and 240 after y; point 2 has x = 120
    // and 120 after it, and then the file ends.
    const ReadResult stopped = Read(std::string("4\n120 120 240 120 240 240 120 240 120 120\n"), NoEdgeLine::kLeftOut,
                                    LayoutNotes::kWritten);
    EXPECT_EQ(stopped.points, (std::vector<Point>{{120, 240}, {240, 120}}));
    // Two lines in order: the note about the separator after x of point 0, then the line saying
    // why reading stopped at point 2.
    ASSERT_EQ(Lines(stopped.err), 2) << stopped.err;
    EXPECT_EQ(stopped.err.rfind("DataPellorin-AR.txt: point 0: the separator after x is the number 120", 0), 0u)
        << stopped.err;
    EXPECT_NE(stopped.err.find("\nDataPellorin-AR.txt: reading stopped at point 2 ("), std::string::npos)
        << stopped.err;

    // Here the reading stops at point 3 where 120 has 240 after it; the stop line alone names that
    // place, so there is no second line.
    const ReadResult atTheStop = Read(std::string("4\n120 , 120 , 240 , 120 , 240 , 240 , 120 240 , 120 , 120\n"),
                                      NoEdgeLine::kLeftOut, LayoutNotes::kWritten);
    ASSERT_EQ(Lines(atTheStop.err), 1) << atTheStop.err;
    EXPECT_NE(atTheStop.err.find("reading stopped at point 3 (a separator is missing between the numbers 120 and 240"),
              std::string::npos)
        << atTheStop.err;

    // Index 800 with 801 points, x taking 100 and 112 in turn and y fixed at 100, so every point
    // lies inside the window and the cut to 699 is the only line.
    std::string big = "800\n";
    for (int k = 0; k < 801; ++k)
        big += std::string(k ? " , " : "") + std::to_string(100 + k % 2 * 12) + " , 100";
    const ReadResult capped = Read(big, NoEdgeLine::kLeftOut, LayoutNotes::kWritten);
    ASSERT_EQ(Lines(capped.err), 1) << capped.err;
    EXPECT_NE(capped.err.find("only points 0 to 699 are read"), std::string::npos) << capped.err;
}

// An index of the last point of 0 or less gives no edge: asked for (as the
// programs ask), one line says so and what the run shows; the points read
// are the same either way.
TEST_F(PolygonFileTest, IndexWithoutAnEdgeGetsOneLineWhenAskedFor)
{
    // Each case gives an index of 0 or less and the exact words that must follow "the index of the
    // last point" in the line.
    struct Case {
        const char* what;
        const char* text;
        int J;
        std::vector<Point> points;
        std::string index;
    } cases[] = {
        {"0, one point", "0\n36 , 48\n", 0, {{36, 48}}, "is 0"},
        {"negative", "-3\n36 , 48 , 60 , 72\n", -3, {}, "is -3"},
        {"the lowest int", "-2147483648\n", INT_MIN, {}, "is -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is read with the line asked for and without it, and the two J values must
        // match.
        const ReadResult asked = Read(std::string(c.text), NoEdgeLine::kWritten);
        const ReadResult plain = Read(std::string(c.text));
        EXPECT_EQ(asked.J, c.J);
        EXPECT_EQ(asked.J_ORIG, c.J);
        EXPECT_EQ(plain.J, c.J);
        // Points are compared only where J is 0 or more; for a negative J both lists are empty.
        if (c.J >= 0) {
            EXPECT_EQ(asked.points, c.points);
            EXPECT_EQ(plain.points, c.points);
        }
        // c.points.size() is 1 for index 0 and 0 for a negative index, the first entry that must
        // keep its marker.
        EXPECT_EQ(asked.VERTEX[c.points.size()][0], 7777);
        EXPECT_EQ(asked.out, "\n");
        EXPECT_EQ(Lines(asked.err), 1) << asked.err;
        EXPECT_EQ(asked.err.rfind("DataPellorin-AR.txt: the index of the last point " + c.index, 0), 0u) << asked.err;
        EXPECT_NE(asked.err.find("no edge"), std::string::npos) << asked.err;
        EXPECT_NE(asked.err.find("empty-input message"), std::string::npos) << asked.err;
        EXPECT_EQ(plain.err, "") << "the reader's faults alone: a count of 0 or less is none";
    }
    // A count of 1 or more, or one that is not read, gets no such line.
    EXPECT_EQ(Read(std::string("1 12 , 24 , 36 , 24"), NoEdgeLine::kWritten).err, "");
    // An empty file gives its own message, and no line about the edge is added to it.
    EXPECT_EQ(Read(std::string(""), NoEdgeLine::kWritten).err,
              "DataPellorin-AR.txt: the file is empty; no points read\n");
}

TEST_F(PolygonFileTest, UnreadableFileIsNotReportedAsEmpty)
{
    // A directory opens for reading here, but every read fails; the file in
    // it keeps the reader's helper from removing it.
    ASSERT_EQ(mkdir("DataPellorin-AR.txt", 0700), 0);
    // The file inside also keeps the directory from being removed by Read's std::remove, since a
    // directory can only be removed when empty.
    std::ofstream("DataPellorin-AR.txt/keep") << "x";
    // Passing no text means Read writes nothing, so the directory made above stays as the path the
    // reader opens.
    const ReadResult r = Read(std::nullopt);
    // The file is removed first, since rmdir only removes an empty directory.
    std::remove("DataPellorin-AR.txt/keep");
    rmdir("DataPellorin-AR.txt");
    EXPECT_EQ(r.J, 0);
    EXPECT_EQ(r.J_ORIG, 0);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "DataPellorin-AR.txt: not a regular file (a directory); no points read\n");
}

// A FIFO would block a plain open until some program opens it for writing:
// the reader refuses it at once. Should the reader wait after all, a helper
// opens the FIFO for writing after 5 s, so that the test ends and fails.
TEST_F(PolygonFileTest, FifoIsRefusedWithoutWaiting)
{
    // FifoRescue makes the FIFO under the reader's name; ReadNamed is used, since Read would try
    // to remove that path first.
    road::FifoRescue fifo("DataPellorin-AR.txt");
    ASSERT_TRUE(fifo.Made());
    const ReadResult r = ReadNamed("DataPellorin-AR.txt");

    // The test expects Finish to return false, and reports a true result as the reader having
    // waited in open.
    EXPECT_FALSE(fifo.Finish()) << "the reader waited in open";
    EXPECT_EQ(r.J, 0);
    EXPECT_EQ(r.J_ORIG, 0);
    EXPECT_EQ(r.VERTEX[0][0], 7777);
    EXPECT_EQ(r.out, "\n");
    EXPECT_EQ(r.err, "DataPellorin-AR.txt: not a regular file (a FIFO); no points read\n");
}

// Files that cannot be opened or are not regular files: J = 0, the console
// line, and one line that names the file and the cause.
TEST_F(PolygonFileTest, OpenFailuresNameTheirCause)
{
    // A regular file named plain, so that a path going through it as a directory fails to open.
    std::ofstream("plain") << "4\n";
    // The link points to itself, so following it never ends and the open fails with too many
    // levels of links.
    ASSERT_EQ(symlink("loop", "loop"), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The socket is bound under the test directory as sock; opening a bound Unix socket as a file
    // fails with no such device or address.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s/sock", dir_.c_str());
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    std::ofstream("locked") << "4\n";
    // Mode 0 leaves no one but root with read access to the file.
    chmod("locked", 0);
    // 300 characters, longer than the usual 255-byte limit on one name under Linux, so the open
    // fails with the name too long.
    const std::string longName(300, 'n');

    struct Case {
        std::string name;
        std::string cause;
    };
    std::vector<Case> cases = {
        {"missing/DataPellorin-AR.txt", "cannot open the polygon file (no such file or directory)"},
        {"", "cannot open the polygon file (no such file or directory)"},
        {"plain/DataPellorin-AR.txt", "cannot open the polygon file (not a directory)"},
        {"loop", "cannot open the polygon file (too many levels of symbolic links)"},
        {longName, "cannot open the polygon file (file name too long)"},
        {"sock", "cannot open the polygon file (no such device or address)"},
        {"/dev/null", "not a regular file (a character device)"},
    };
    // The permission case is only added for a user other than root, since root would open the
    // file.
    if (geteuid() != 0)  // root may open any file
        cases.push_back({"locked", "cannot open the polygon file (permission denied)"});
    for (const Case& c : cases) {
        // The trace shows at most 40 characters, so the 300-character name does not fill the
        // output.
        SCOPED_TRACE(c.name.substr(0, 40));
        const ReadResult r = ReadNamed(c.name.c_str());
        EXPECT_EQ(r.J, 0);
        EXPECT_EQ(r.J_ORIG, 0);
        EXPECT_EQ(r.VERTEX[0][0], 7777);
        EXPECT_EQ(r.out, "\n");
        // The message is the name as given, a colon and a blank, the cause, then "; no points
        // read"; for the empty name it starts with ": ".
        EXPECT_EQ(r.err, c.name + ": " + c.cause + "; no points read\n");
    }
    // The socket is closed before its path is removed along with the other files made here.
    close(sock);
    for (const char* f : {"plain", "loop", "sock", "locked"})
        std::remove(f);
}

TEST_F(PolygonFileTest, CountAbove699ReadsAtMost700Points)
{
    std::vector<Point> points;
    // Points (k, 2k) for k up to 749, an index of 749 once written.
    for (int k = 0; k < 750; ++k)
        points.emplace_back(k, 2 * k);
    // The helper writes the same grammar as the writer, as WriterPutsFivePairsToALine checks.
    std::string text = road::PolygonFileText(points);
    const ReadResult r = Read(text);
    // J is cut to 699, so points 0 to 699 are read, 700 in all.
    EXPECT_EQ(r.J, 699);
    EXPECT_EQ(r.J_ORIG, 699);
    EXPECT_EQ(r.points, std::vector<Point>(points.begin(), points.begin() + 700));
    EXPECT_EQ(r.out, "\n");
    // The cut line comes first, then the window note, since point 699 has y = 1398, below the
    // window's last row, 999.
    EXPECT_EQ(r.err,
              "DataPellorin-AR.txt: the index of the last point is 749, above 699; only points 0 to 699 are read\n" +
                  std::string(kOutsideNote))
        << "y runs to 1398";
}

// The table holds 700 points: an index of the last point of 699 fills it to
// its last entry without a word, one of 700 or more is cut to 699 with one
// line, and nothing is written past the table (marked entries follow it).
TEST_F(PolygonFileTest, IndexAtTheTablesLastEntryFillsItAndOneMoreIsCut)
{
    // Each case gives the index as written, the J it must give and the stderr text.
    struct Case {
        const char* what;
        int count;
        int J;
        const char* err;
    } cases[] = {
        {"index 698: one entry left over", 698, 698, ""},
        {"index 699: every entry", 699, 699, ""},
        {"index 700: one point more than the table holds", 700, 699,
         "DataPellorin-AR.txt: the index of the last point is 700, above 699; only points 0 to 699 are read\n"},
        {"index 701", 701, 699,
         "DataPellorin-AR.txt: the index of the last point is 701, above 699; only points 0 to 699 are read\n"},
    };
    // The guard rows follow the table in the same struct, so a write one or more entries past the
    // table lands in them.
    struct GuardedTable {
        short VERTEX[kTableSize][2];
        short guard[4][2];
    };
    // Static, so the table with its guard does not take space on the stack.
    static GuardedTable g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Point> points;
        for (int k = 0; k <= c.count; ++k)
            points.emplace_back(12 * (k % 150), 12 * (k / 150));  // inside the window
        road::WritePolygonFile("DataPellorin-AR.txt", points);
        // The table and its guard are marked again for each case, so a write from an earlier case
        // cannot hide one from this case.
        for (auto& p : g.VERTEX)
            p[0] = p[1] = 7777;
        for (auto& p : g.guard)
            p[0] = p[1] = 7777;
        int J = -99, J_ORIG = -99;
        std::string err;
        capture::FlushAll();
        {
            capture::Capture out(1), errCapture(2);
            // Called with four arguments only, so the reader's default settings apply; the table
            // is passed without the guard.
            ReadPolygonFile("DataPellorin-AR.txt", g.VERTEX, J, J_ORIG);
            capture::FlushAll();
            err = errCapture.Finish();
            out.Finish();
        }
        EXPECT_EQ(J, c.J);
        EXPECT_EQ(J_ORIG, c.J);
        // For index 700 this compares points 0 to 699, the same as for index 699.
        EXPECT_EQ(road::Points(g.VERTEX, J), std::vector<Point>(points.begin(), points.begin() + c.J + 1));
        EXPECT_EQ(err, c.err);
        for (const auto& p : g.guard) {
            EXPECT_EQ(p[0], 7777) << "written past the table";
            EXPECT_EQ(p[1], 7777) << "written past the table";
        }
    }
}

TEST_F(PolygonFileTest, HugeCountOnAShortFileStopsAtItsEnd)
{
    // INT_MAX as the index, with only two points in the file; reading stops at the end of the file
    // with J = 1, and the stop line and one other line go to stderr.
    const ReadResult r = Read("2147483647 1 , 2 , 3 , 4");
    EXPECT_EQ(r.J, 1);
    EXPECT_EQ(r.points, (std::vector<Point>{{1, 2}, {3, 4}}));
    EXPECT_EQ(Lines(r.err), 2) << r.err;
}

// Bytes this process has read through read() so far (Linux's own count).
long long BytesReadByProcess()
{
    // Each line is a key with a colon then a number; the loop reads them in pairs and stops at the
    // first rchar line.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // -1 means the file could not be read or has no rchar line; the caller then skips the test.
    return -1;
}

// A number far out of range is read only as far as its message shows it: a
// 50 MB run of digits costs the reader a few kB, and the message names the
// first 24 characters, as it does for a short one.
TEST_F(PolygonFileTest, RunOfDigitsOutOfRangeIsNotReadToItsEnd)
{
    // 50 MiB of digits, so reading them all would far exceed the 1 MiB limit checked below.
    constexpr size_t kDigits = 50u * 1024 * 1024;
    // The first 24 digits of the run, then "...", as the reader cuts a long word in its messages.
    const std::string shown = "123456789012345678901234...";
    // Each case puts the run where the index, a negative index or an x is expected, with the text
    // around it in before and after.
    struct Case {
        const char* what;
        std::string before, after;
        std::string err;
    } cases[] = {
        {"the index of the last point", "", " 1 , 2",
         "DataPellorin-AR.txt: the index of the last point is outside the int range: found \"" + shown +
             "\"; no points read\n"},
        {"a negative index", "-", " 1 , 2",
         "DataPellorin-AR.txt: the index of the last point is outside the int range: found \"-" + shown.substr(0, 23) +
             "...\"; no points read\n"},
        {"an x", "3\n120 , 120 , ", " , 240",
         "DataPellorin-AR.txt: reading stopped at point 1 (x is outside -32768 to 32767: found \"" + shown +
             "\"); points 0 to 0 kept\n"},
    };
    // Without /proc/self/io there is no way to count the bytes read, so the test is skipped.
    if (BytesReadByProcess() < 0)
        GTEST_SKIP() << "no /proc/self/io here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream f("DataPellorin-AR.txt", std::ios::binary);
            f << c.before;
            std::string block(1024 * 1024, '0');
            for (size_t k = 0; k < block.size(); ++k)
                block[k] = static_cast<char>('0' + (k + 1) % 10);
            // Fifty blocks of 1 MiB each make up the 50 MiB.
            for (size_t written = 0; written < kDigits; written += block.size())
                f << block;
            f << c.after;
        }
        // The counter is read just around the reader call, since writing the file does not count,
        // only bytes read.
        const long long before = BytesReadByProcess();
        const ReadResult r = ReadNamed("DataPellorin-AR.txt");
        const long long read = BytesReadByProcess() - before;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "\n");
        // The reader's stream reads in blocks of a few kB; the whole run is 50 MB.
        EXPECT_LT(read, 1024 * 1024) << "bytes read for a file of " << kDigits << " digits";
    }
}

// Reads the whole file the writer made, byte for byte, or gives an empty string when the file
// cannot be opened.
std::string ReadWritten()
{
    std::ifstream f("DataPellorin_AR.txt", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void Write(const std::vector<Point>& points, int I)
{
    // Static, so the tables keep their contents between calls; only the first points.size()
    // entries are set, and later entries keep what an earlier call put there.
    static short VERTEX[700][2], unused[700][2];
    static char E[700];
    for (size_t k = 0; k < points.size(); ++k) {
        // The coordinates are cut to short, the type of the table.
        VERTEX[k][0] = static_cast<short>(points[k].first);
        VERTEX[k][1] = static_cast<short>(points[k].second);
    }
    // The writer is expected to return 0 in every call, also when the file cannot be made.
    EXPECT_EQ(ar::WritePolToFile(unused, VERTEX, unused, unused, E, 11, I, 22, 33), 0);
}

TEST_F(PolygonFileTest, WriterPutsFivePairsToALine)
{
    // Five pairs fill one line, so the output ends with that line's feed and then one more line
    // feed.
    Write(kSquare, 4);
    EXPECT_EQ(ReadWritten(), "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n\n");

    const std::vector<Point> seven = {{120, 120}, {240, 120}, {240, 240}, {360, 240},
                                      {360, 360}, {120, 360}, {120, 120}};
    // Seven pairs: after the fifth the line ends after its separator, ", \n", and the last two
    // pairs follow on a second line.
    Write(seven, 6);
    EXPECT_EQ(ReadWritten(),
              "6\n120 , 120 , 240 , 120 , 240 , 240 , 360 , 240 , 360 , 360 , \n120 , 360 , 120 , 120\n");
    EXPECT_EQ(road::PolygonFileText(seven), ReadWritten()) << "the test helper writes the same grammar";
}

TEST_F(PolygonFileTest, WriterWithNoPointsAndWithNegativeCoordinates)
{
    Write({}, -1);
    // Index -1 writes no point: the count line, then an empty line.
    EXPECT_EQ(ReadWritten(), "-1\n\n");
    Write({{-12, 0}}, 0);
    EXPECT_EQ(ReadWritten(), "0\n-12 , 0\n");
}

TEST_F(PolygonFileTest, WrittenFileReadsBack)
{
    // Counts 1, 5, 7, 10 and 12 give files with a short last line, an exactly full line, and more
    // than one line.
    for (int count : {1, 5, 7, 10, 12}) {
        SCOPED_TRACE(count);
        std::vector<Point> points;
        for (int k = 0; k < count; ++k)
            points.emplace_back(12 * k - 24, 1000 - 36 * k);
        Write(points, count - 1);
        const ReadResult r = Read(ReadWritten());
        EXPECT_EQ(r.J, count - 1);
        EXPECT_EQ(r.points, points);
        EXPECT_EQ(r.err, count > 1 ? kOutsideNote : "") << "the first point lies left of the window";
    }
}

TEST_F(PolygonFileTest, WriterNeverReadsPastTheTable)
{
    std::vector<Point> points;
    for (int k = 0; k < 700; ++k)
        points.emplace_back(k, k);
    // The writer is given an index of 5000 but the file reads back with J = 699, equal to the 700
    // points of the table.
    Write(points, 5000);
    const ReadResult r = Read(ReadWritten());
    EXPECT_EQ(r.J, 699);
    EXPECT_EQ(r.points, points);
}

TEST_F(PolygonFileTest, WriterReplacesAnOldFileAndReturnsZeroWhenItCannotWrite)
{
    {
        // Contents longer than the new file, so any leftover bytes would show in the comparison
        // below.
        std::ofstream f("DataPellorin_AR.txt");
        f << "old contents that are longer than the new ones, much longer\n";
    }
    Write({{1, 2}}, 0);
    EXPECT_EQ(ReadWritten(), "0\n1 , 2\n");

    std::remove("DataPellorin_AR.txt");
    // The directory takes the writer's file name, so its open for writing fails, and Write still
    // expects 0.
    ASSERT_EQ(mkdir("DataPellorin_AR.txt", 0700), 0);  // a directory cannot be opened for writing
    Write({{1, 2}}, 0);
    rmdir("DataPellorin_AR.txt");
}

std::string ExampleText(const std::string& relative)
{
    // The path of this source file; two components are taken off, the file name and the tests
    // directory, to reach the project.
    std::string root = __FILE__;
    root = root.substr(0, root.rfind('/'));  // tests/
    root = root.substr(0, root.rfind('/'));  // the project
    // A missing example gives an empty string, which the test stops on.
    std::ifstream f(root + "/examples/" + relative, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The shipped examples: closed, every edge horizontal or vertical with an
// even length, a multiple of the 12-pixel grid step where meant to be.
TEST_F(PolygonFileTest, ShippedExamplesAreClosedRectilinearPolygons)
{
    // Each case gives an example file, its expected J and whether every edge must be a multiple of
    // 12.
    struct Case {
        const char* file;
        int J;
        bool onGrid;  // the tooth example keeps the worked numbers, off the grid
    } cases[] = {{"DataPellorin-AR.txt", 104, true},
                 {"square/DataPellorin-AR.txt", 4, true},
                 {"tooth/DataPellorin-AR.txt", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = ExampleText(c.file);
        ASSERT_FALSE(text.empty());
        const ReadResult r = Read(text);
        EXPECT_EQ(r.err, "");
        ASSERT_EQ(r.J, c.J);
        // Closed means the last point equals the first.
        EXPECT_EQ(r.points.front(), r.points.back());
        for (int k = 1; k <= r.J; ++k) {
            const Point a = r.points[k - 1], b = r.points[k];
            // An edge is horizontal or vertical when it keeps x or y; then the sum of both
            // differences is its signed length.
            EXPECT_TRUE(a.first == b.first || a.second == b.second) << "edge " << k;
            // The remainder is 0 for an even length whatever its sign, so the check holds for
            // edges in either direction.
            EXPECT_EQ((a.first - b.first + a.second - b.second) % 2, 0) << "edge " << k;
            if (c.onGrid)
                EXPECT_EQ((a.first - b.first + a.second - b.second) % 12, 0) << "edge " << k;
        }
    }
    // The main example has 105 points, an index of 104; the checks fix the points on both sides of
    // two 24-pixel steps along y = 300.
    const ReadResult comb = Read(ExampleText("DataPellorin-AR.txt"));
    ASSERT_EQ(comb.points.size(), 105u);
    EXPECT_EQ(comb.points[1], (Point{1024, 300}));
    EXPECT_EQ(comb.points[2], (Point{1000, 300}));
    EXPECT_EQ(comb.points[101], (Point{124, 300}));
    EXPECT_EQ(comb.points[102], (Point{100, 300}));
}

}  // namespace
