// libFuzzer harness for the polygon-file reader. The input is the file. The
// reader must agree with a second, plain reading of the same grammar done
// here, write nothing past the points it reports, print exactly the console
// line, say what went wrong in whole lines on stderr, and read back what
// WritePolToFile writes of its result.
#include "anticlockwise/PolygonDump.h"
#include "common/PolygonFile.h"
#include "common/Tables.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PlainReader.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Table = fuzz::GuardedTable<short[2], kTableSize>;

// The writer's text for VERTEX[0..I]: the count, then five pairs a line.
std::string WriterText(short VERTEX[][2], int I)
{
    std::string text = std::to_string(I) + "\n";
    for (int i = 0; i <= I; ++i) {
        text += std::to_string(VERTEX[i][0]) + " , " + std::to_string(VERTEX[i][1]);
        if (i < I)
            text += " , ";
        if ((i + 1) % 5 == 0)
            text += "\n";
    }
    return text + "\n";
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

constexpr short kUnwritten = 0x5A5A;

void FillUnwritten(Table& t)
{
    for (int k = 0; k < kTableSize; ++k)
        t[k][0] = t[k][1] = kUnwritten;
}

// Runs the reader on `path`; checks the console line, the stderr lines, the
// guards and that nothing past the points read was written.
void ReadChecked(Table& t, const std::string& path, int& J, int& J_ORIG, std::string& err, const char* what,
                 LayoutNotes notes = LayoutNotes::kLeftOut)
{
    FillUnwritten(t);
    J = J_ORIG = INT_MIN + 1;
    fuzz::RunCapture cap;
    cap.Start();
    ReadPolygonFile(path.c_str(), t.data(), J, J_ORIG, NoEdgeLine::kLeftOut, notes);
    cap.Finish();
    err = cap.err;
    if (cap.out != "\n")
        fuzz::Fail("%s: stdout is \"%s\", not one line feed", what, cap.out.c_str());
    fuzz::CheckStderrLines(err, what);
    t.CheckGuards(what);
    if (J != J_ORIG)
        fuzz::Fail("%s: J %d and J_ORIG %d differ", what, J, J_ORIG);
    if (J > kLastEntry)
        fuzz::Fail("%s: J %d lies past the table", what, J);
    for (int k = J < -1 ? 0 : J + 1; k < kTableSize; ++k)
        if (t[k][0] != kUnwritten || t[k][1] != kUnwritten)
            fuzz::Fail("%s: entry %d written past the last point read (%d)", what, k, J);
}

Table* gFirst;
Table* gSecond;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Initialize(argc, argv, "fuzz_polygon_file");
    gFirst = new Table;
    gSecond = new Table;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::ScratchDir() + "/DataPellorin-AR.txt";
    static const uint8_t kNothing[1] = {0};
    fuzz::WriteScratchFile("DataPellorin-AR.txt", size ? data : kNothing, size);  // an empty input is an empty file

    int J = 0, J_ORIG = 0;
    std::string err;
    ReadChecked(*gFirst, path, J, J_ORIG, err, "reading the file");

    const fuzz::PlainPolygon e = fuzz::ReadPlainly(data, size);
    if (J != e.J)
        fuzz::Fail("the reader gives J = %d, the grammar %d", J, e.J);
    // A file without a readable count gives J = 0 and no point.
    for (int k = 0; k < static_cast<int>(e.points.size()); ++k)
        if ((*gFirst)[k][0] != e.points[k].first || (*gFirst)[k][1] != e.points[k].second)
            fuzz::Fail("point %d reads as (%d, %d), the grammar gives (%d, %d)", k, (*gFirst)[k][0], (*gFirst)[k][1],
                       e.points[k].first, e.points[k].second);
    if (e.Message() != !err.empty())
        fuzz::Fail("stderr is \"%s\" where the file %s", err.c_str(),
                   e.Message() ? "has a fault to report" : "is good");

    // With the notes on the file's layout (as the check asks) the same points
    // are read; the notes only add lines.
    {
        int JN = 0, JN_ORIG = 0;
        std::string noted;
        ReadChecked(*gSecond, path, JN, JN_ORIG, noted, "reading the file with the layout notes",
                    LayoutNotes::kWritten);
        if (JN != J || noted.size() < err.size())
            fuzz::Fail("with the layout notes J = %d (without %d), stderr \"%s\"", JN, J, noted.c_str());
        for (int k = 0; k <= J; ++k)
            if (std::memcmp((*gSecond)[k], (*gFirst)[k], sizeof(short[2])) != 0)
                fuzz::Fail("with the layout notes point %d reads as (%d, %d), without (%d, %d)", k, (*gSecond)[k][0],
                           (*gSecond)[k][1], (*gFirst)[k][0], (*gFirst)[k][1]);
    }

    // Write what was read, and read it back: the same count and points, silently.
    fuzz::RunCapture cap;
    cap.Start();
    const short(*V)[2] = gFirst->data();
    const int written = ar::WritePolToFile(V, V, V, V, "", J_ORIG, J, J, 0);
    cap.Finish();
    if (written != 0 || !cap.out.empty() || !cap.err.empty())
        fuzz::Fail("WritePolToFile returned %d and printed \"%s\" / \"%s\"", written, cap.out.c_str(), cap.err.c_str());
    gFirst->CheckGuards("writing the file");
    const std::string back = fuzz::ScratchDir() + "/DataPellorin_AR.txt";
    const std::string text = ReadFile(back);
    if (text != WriterText(gFirst->data(), J))
        fuzz::Fail("WritePolToFile wrote \"%s\"", text.c_str());

    int J2 = 0, J2_ORIG = 0;
    ReadChecked(*gSecond, back, J2, J2_ORIG, err, "reading the written file");
    // Only a polygon that leaves the window is noted again.
    if (J2 != J || err.empty() == e.outsideWindow)
        fuzz::Fail("the written file reads back as J = %d (written %d), stderr \"%s\"", J2, J, err.c_str());
    for (int k = 0; k <= J; ++k)
        if (std::memcmp((*gSecond)[k], (*gFirst)[k], sizeof(short[2])) != 0)
            fuzz::Fail("point %d reads back as (%d, %d), written (%d, %d)", k, (*gSecond)[k][0], (*gSecond)[k][1],
                       (*gFirst)[k][0], (*gFirst)[k][1]);
    return 0;
}
