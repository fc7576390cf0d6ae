#include "tools/PolygonCheck.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "anticlockwise/SettingsAR.h"
#include "anticlockwise/ToothRepair.h"
#include "clockwise/SettingsCR.h"
#include "common/EdgeValidationLoop.h"
#include "common/KeyLoop.h"
#include "common/ListRoutines.h"
#include "common/PolygonFile.h"
#include "common/RunTables.h"
#include "common/Tables.h"
#include "tools/HeadlessRoad.h"

namespace {

// Which shared stretches blink their message, by program.
int SharedBlinkSense(CheckedProgram program)
{
    return program == CheckedProgram::kClockwise ? cr::kEdgeChecking.SharedBlinkSense
                                                 : ar::kEdgeChecking.SharedBlinkSense;
}

// What the validation made of each input edge, by the index of its end point.
struct Verdicts {
    int check[kTableSize];  // index into the checks, kEdgeAccepted, kEdgeOblique
    int runningNumber[kTableSize];
    bool seen[kTableSize];
};
Verdicts gVerdicts;

void NoteVerdict(int i, int rejectingCheck, int j)
{
    if (i < 0 || i > kLastEntry)
        return;
    gVerdicts.check[i] = rejectingCheck;
    gVerdicts.runningNumber[i] = j;
    gVerdicts.seen[i] = true;
}

// "point k (x, y)".
void PrintPoint(std::FILE* out, const short VERTEX[][2], int k)
{
    std::fprintf(out, "point %d (%d, %d)", k, VERTEX[k][0], VERTEX[k][1]);
}

void PrintEdge(std::FILE* out, const short VERTEX[][2], int from)
{
    std::fputs("the edge from ", out);
    PrintPoint(out, VERTEX, from);
    std::fputs(" to ", out);
    PrintPoint(out, VERTEX, from + 1);
}

// An earlier edge that the run does not keep (rejected, oblique, or dropped
// with the edge before it): the checks still compare against it, though the
// window no longer shows it, which a person would not guess.
void PrintEarlierEdge(std::FILE* out, const short VERTEX[][2], int from)
{
    PrintEdge(out, VERTEX, from);
    const int end = from + 1;
    if (!gVerdicts.seen[end] || gVerdicts.check[end] != kEdgeAccepted)
        std::fputs(", which the run does not keep but still checks against", out);
}

// Whether the window blinks the shared-stretch message for the new edge
// ending at point i along the earlier edge from point d, by the program's
// rule (as SharedEdge decides it): the products of the two edges' extents.
bool SharedStretchBlinks(const short VERTEX[][2], int i, int d, int blinkSense)
{
    const long long px =
        static_cast<long long>(VERTEX[d + 1][0] - VERTEX[d][0]) * (VERTEX[i][0] - VERTEX[i - 1][0]) * blinkSense;
    const long long py =
        static_cast<long long>(VERTEX[d + 1][1] - VERTEX[d][1]) * (VERTEX[i][1] - VERTEX[i - 1][1]) * blinkSense;
    return px >= 0 && py >= 0 && !(px == 0 && py == 0);
}

// What a check met, for the edge ending at point i rejected at running
// number j: each check maps j to the earlier element in its own way (see
// common/EdgeChecks.h).
void PrintConflict(std::FILE* out, const short VERTEX[][2], int check, int i, int j, int sharedBlinkSense)
{
    switch (check) {
        case 0:
            std::fputs("it crosses ", out);
            PrintEarlierEdge(out, VERTEX, i - 1 - j);
            std::fputs(" (EdgeIntersection)", out);
            break;
        case 1:
            std::fputs("it runs along ", out);
            PrintEarlierEdge(out, VERTEX, i - 1 - j);
            std::fputs(" for a stretch (SharedEdge", out);
            if (!SharedStretchBlinks(VERTEX, i, i - 1 - j, sharedBlinkSense))
                std::fputs("; the window erases it without a message", out);
            std::fputs(")", out);
            break;
        case 2:
            std::fputs("an end point of one lies inside the other: it touches ", out);
            PrintEarlierEdge(out, VERTEX, j - 1);
            std::fputs(" (TouchedEdge)", out);
            break;
        default:
            std::fputs("its end point repeats ", out);
            PrintPoint(out, VERTEX, i - j);
            std::fputs(" (OverlapVertex)", out);
            break;
    }
}

// The points of the input that the run keeps: point 0 and the end point of
// every accepted edge, by their index in the input, in order.
std::vector<int> KeptPoints(int J)
{
    std::vector<int> kept = {0};
    for (int i = 1; i <= J; ++i)
        if (gVerdicts.seen[i] && gVerdicts.check[i] == kEdgeAccepted)
            kept.push_back(i);
    return kept;
}

// Whether an edge that a check rejected ends between input points a and b.
bool RejectionBetween(int a, int b)
{
    for (int i = a + 1; i < b; ++i)
        if (gVerdicts.seen[i] && gVerdicts.check[i] != kEdgeAccepted && gVerdicts.check[i] != kEdgeOblique)
            return true;
    return false;
}

// Each edge of the kept chain that is neither horizontal nor vertical and
// joins two points that a rejection parted (the points between went with the
// rejected edge): one line each. Returns the number of lines.
int ReportChainAfterDrops(const char* path, const short VERTEX[][2], const std::vector<int>& kept, std::FILE* report)
{
    int lines = 0;
    for (std::size_t k = 1; k < kept.size(); ++k) {
        const int a = kept[k - 1], b = kept[k];
        const bool oblique = VERTEX[a][0] != VERTEX[b][0] && VERTEX[a][1] != VERTEX[b][1];
        if (!oblique || !RejectionBetween(a, b))
            continue;
        std::fprintf(report, "%s: after the drops the chain the run keeps goes from ", path);
        PrintPoint(report, VERTEX, a);
        std::fputs(" straight to ", report);
        PrintPoint(report, VERTEX, b);
        std::fputs(", an edge that is neither horizontal nor vertical and that no check tested: the run keeps it in "
                   "its polygon and builds the offset polygon and the circuit with it\n",
                   report);
        ++lines;
    }
    return lines;
}

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A message or line format without its closing line feed.
std::string WithoutLineFeed(const char* text)
{
    std::string s = text;
    if (!s.empty() && s.back() == '\n')
        s.pop_back();
    return s;
}

// Whether a line of the road's stderr is the anticlockwise program's line at
// a tooth-index stop, with the tooth point.
bool IsToothStop(const std::string& line, int& x, int& y)
{
    return std::sscanf(line.c_str(), ar::kNoAlternativeConsoleLine, &x, &y) == 2;
}

int CountToothStops(const std::string& err)
{
    int stops = 0, x = 0, y = 0;
    for (const std::string& line : Lines(err))
        stops += IsToothStop(line, x, y);
    return stops;
}

// What the road wrote on stderr besides the reader's lines (given already,
// under the file's own name): the tooth-index stops, the circuit cuts, and
// anything else the road says, one line each. Returns the number of lines.
int ReportRoadLines(const char* path, const DemoProgram& program, const std::string& err, std::FILE* report)
{
    char cutTail[96];
    std::snprintf(cutTail, sizeof cutTail, kCircuitCutTail, kTableSize, kLastEntry);
    const std::string tail = WithoutLineFeed(cutTail);
    const std::string readerPrefix = std::string(program.polygonFile) + ": ";
    int lines = 0;
    for (const std::string& line : Lines(err)) {
        if (line.rfind(readerPrefix, 0) == 0)
            continue;
        int x = 0, y = 0;
        if (IsToothStop(line, x, y))
            std::fprintf(report,
                         "%s: the run stops at the tooth point (%d, %d) of the circuit: the tooth repair finds no "
                         "second offset vertex there, shows \"%s\" and waits for a key (any key goes on; the message "
                         "stays on the screen into the key loop)\n",
                         path, x, y, WithoutLineFeed(ar::kNoAlternativeMessage).c_str());
        else if (EndsWith(line, tail))
            std::fprintf(report,
                         "%s: the run cuts the circuit at %d points (%s): the circuit shown ends at entry %d, short of "
                         "where it would close\n",
                         path, kTableSize, line.c_str(), kLastEntry);
        else
            std::fprintf(report, "%s: the run writes: %s\n", path, line.c_str());
        ++lines;
    }
    return lines;
}

// The number of "error" lines on the road's stdout.
int CountErrorLines(const std::string& out)
{
    int n = 0;
    for (const std::string& line : Lines(out))
        n += line == kNoFillPointLine;
    return n;
}

// The Mosaic tiles without an inner point, as the road's key loop met them:
// `errors` "error" lines were written, one for each coordinate of a fill
// point that could not be set, tile by tile from tile 0 on; the tiles are
// found again on the final polygon. One line each. Returns the number of lines.
int ReportMosaicErrors(const char* path, const RunTables& t, int errors, std::FILE* report)
{
    int lines = 0;
    for (int k = 0; k < t.J && errors > 0; ++k) {
        short xDiag = 0, yDiag = 0;
        int xFill = 0, yFill = 0;
        const int unset = MosaicTile(t.VERTEX, t.VERTEX0, t.J, k, xDiag, yDiag, xFill, yFill);
        if (unset == 0)
            continue;
        std::fprintf(report,
                     "%s: in Mosaic mode the tile from (%d, %d) to (%d, %d) has no inner point: the run writes "
                     "\"%s\" on the console %s and leaves the tile unfilled\n",
                     path, t.VERTEX[k][0], t.VERTEX[k][1], xDiag, yDiag, kNoFillPointLine,
                     unset == 1 ? "once" : "twice");
        errors -= unset;
        ++lines;
    }
    if (errors > 0) {
        std::fprintf(report, "%s: in Mosaic mode the run writes \"%s\" on the console %d more time%s\n", path,
                     kNoFillPointLine, errors, errors == 1 ? "" : "s");
        ++lines;
    }
    return lines;
}

// The key for the Mosaic picture, and the key that goes on at a tooth-index stop.
constexpr int kMosaicKey = 'm';
constexpr int kGoOnKey = ' ';

// One run of the road over the file with the edge verdicts watched.
bool RunWatchedRoad(const DemoProgram& program, const char* path, RunTableStore& store, RunTables& t,
                    const std::vector<int>& keys, RoadOutput& road, std::string& why)
{
    for (int k = 0; k < kTableSize; ++k) {
        gVerdicts.seen[k] = false;
        gVerdicts.check[k] = kEdgeAccepted;
        gVerdicts.runningNumber[k] = 0;
    }
    store = RunTableStore{};
    t = store.Tables();
    WatchEdgeVerdicts(NoteVerdict);
    const bool ran = RunRoadOnFile(program, path, t, keys, road, why);
    WatchEdgeVerdicts(nullptr);
    return ran;
}

}  // namespace

int ReadPolygonQuietly(const char* path, short VERTEX[][2], int& J, int& J_ORIG, std::FILE* report,
                       PolygonFileSummary* summary)
{
    std::string err;
    CaptureOutput(
        [&] { ReadPolygonFile(path, VERTEX, J, J_ORIG, NoEdgeLine::kWritten, LayoutNotes::kWritten, summary); },
        nullptr, report ? &err : nullptr);
    if (report)
        std::fputs(err.c_str(), report);
    int lines = 0;
    for (char c : err)
        lines += c == '\n';
    return lines;
}

int CheckPolygonFile(const char* path, CheckedProgram checked, std::FILE* report)
{
    const DemoProgram& program = DemoProgramFor(checked);
    static short VERTEX[kTableSize][2];
    int J = 0, J_ORIG = 0;
    PolygonFileSummary summary = {0, 0};
    int lines = ReadPolygonQuietly(path, VERTEX, J, J_ORIG, report, &summary);

    // The whole road, its key loop shown Mosaic mode; the edge verdicts are
    // the road's own. A tooth-index stop takes a key of its own: the road
    // then runs again with a key to go on for each stop before the Mosaic key.
    static RunTableStore store;
    RunTables t{};
    RoadOutput road;
    std::string why;
    std::vector<int> keys = {kMosaicKey};
    bool ran = RunWatchedRoad(program, path, store, t, keys, road, why);
    const int toothStops = ran ? CountToothStops(road.err) : 0;
    if (toothStops > 0) {
        keys.assign(static_cast<std::size_t>(toothStops), kGoOnKey);
        keys.push_back(kMosaicKey);
        road = RoadOutput{};
        ran = RunWatchedRoad(program, path, store, t, keys, road, why);
    }
    if (!ran) {
        std::fprintf(report, "%s: the run could not be tried: %s\n", path, why.c_str());
        return lines + 1;
    }

    bool emptyInputSaid = summary.count <= 0 || summary.pointsRead == 0;
    if (J >= 1) {
        for (int i = 1; i <= J; ++i) {
            if (!gVerdicts.seen[i] || gVerdicts.check[i] == kEdgeAccepted)
                continue;
            std::fprintf(report, "%s: ", path);
            PrintEdge(report, VERTEX, i - 1);
            if (gVerdicts.check[i] == kEdgeOblique) {
                std::fprintf(report,
                             " is neither horizontal nor vertical: the run leaves it out (not drawn, not tested) and "
                             "does not keep point %d\n",
                             i);
            } else {
                std::fputs(" is rejected: ", report);
                PrintConflict(report, VERTEX, gVerdicts.check[i], i, gVerdicts.runningNumber[i],
                              SharedBlinkSense(checked));
                if (i + 1 <= J) {
                    std::fputs("; ", report);
                    PrintPoint(report, VERTEX, i + 1);
                    std::fputs(i + 1 < J ? " is dropped with it, the drawing goes on from there" : " is dropped with it",
                               report);
                }
                std::fputc('\n', report);
            }
            ++lines;
        }

        const std::vector<int> keptPoints = KeptPoints(J);
        const int kept = static_cast<int>(keptPoints.size()) - 1;
        const int chainLines = ReportChainAfterDrops(path, VERTEX, keptPoints, report);
        lines += chainLines;
        const short* keptEnd = VERTEX[keptPoints.back()];
        const bool closed = SamePoint(VERTEX[0], VERTEX[J]);
        const bool keptClosed = kept >= 1 && SamePoint(VERTEX[0], keptEnd);
        if (!closed) {
            std::fprintf(report, "%s: the polygon is not closed: its last point, ", path);
            PrintPoint(report, VERTEX, J);
            std::fprintf(report, ", is not its first (%d, %d); the run works on the open chain\n", VERTEX[0][0],
                         VERTEX[0][1]);
            ++lines;
        } else if (lines > 0 && kept >= 1 && !keptClosed) {
            std::fprintf(report,
                         "%s: the polygon is closed, but the points the run keeps end at (%d, %d), not at the first: "
                         "the run works on an open chain\n",
                         path, keptEnd[0], keptEnd[1]);
            ++lines;
        } else if (lines > 0 && kept >= 1) {
            std::fprintf(report, "%s: the polygon is closed (point %d repeats point 0)%s\n", path, J,
                         chainLines > 0 ? ", and so is the chain the run keeps" : "");
            ++lines;
        }
        if (kept < 1) {
            std::fprintf(report, "%s: no edge is kept, so the run shows the empty-input message\n", path);
            emptyInputSaid = true;
            ++lines;
        }
    }

    // What the road meets after the edges.
    lines += ReportRoadLines(path, program, road.err, report);
    if (t.J >= 1) {
        lines += ReportMosaicErrors(path, t, CountErrorLines(road.out), report);
    } else if (!emptyInputSaid) {
        std::fprintf(report,
                     "%s: %sthe run takes the empty-input road: it shows the empty-input message and ends by itself, "
                     "without waiting for a key\n",
                     path, summary.pointsRead == 1 ? "only one point is read, so the polygon has no edge; " : "");
        ++lines;
    }
    return lines;
}
