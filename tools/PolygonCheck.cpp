#include "tools/PolygonCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "anticlockwise/SettingsAR.h"
#include "clockwise/SettingsCR.h"
#include "common/EdgeValidationLoop.h"
#include "common/PolygonFile.h"
#include "common/RunTables.h"
#include "common/Tables.h"
#include "common/Window.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

namespace {

// One program's edge validation, as its road calls it.
struct Validation {
    const EdgeCheck* checks;
    const EdgeValidationSettings& settings;
    int sharedBlinkSense;  // which shared stretches blink their message
};

const Validation kAnticlockwise = {ar::kEdgeChecks, ar::kValidation, ar::kEdgeChecking.SharedBlinkSense};
const Validation kClockwise = {cr::kEdgeChecks, cr::kValidation, cr::kEdgeChecking.SharedBlinkSense};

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

bool SamePoint(const short a[2], const short b[2])
{
    return a[0] == b[0] && a[1] == b[1];
}

}  // namespace

int ReadPolygonQuietly(const char* path, short VERTEX[][2], int& J, int& J_ORIG, std::FILE* report)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::FILE* captured = report != nullptr ? std::tmpfile() : nullptr;
    const bool redirected = savedOut >= 0 && savedErr >= 0 && null >= 0 && (captured != nullptr || report == nullptr);
    if (redirected) {
        dup2(null, STDOUT_FILENO);
        dup2(captured != nullptr ? fileno(captured) : null, STDERR_FILENO);
    }
    ReadPolygonFile(path, VERTEX, J, J_ORIG, NoEdgeLine::kWritten, LayoutNotes::kWritten);
    std::fflush(stdout);
    std::fflush(stderr);
    if (redirected) {
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedErr, STDERR_FILENO);
    }
    for (int fd : {null, savedOut, savedErr})
        if (fd >= 0)
            close(fd);
    int lines = 0;
    if (captured) {
        std::rewind(captured);
        int c;
        while ((c = std::getc(captured)) != EOF) {
            std::fputc(c, report);
            lines += c == '\n';
        }
        std::fclose(captured);
    }
    return lines;
}

int CheckPolygonFile(const char* path, CheckedProgram program, std::FILE* report)
{
    const Validation& v = program == CheckedProgram::kClockwise ? kClockwise : kAnticlockwise;
    static RunTableStore store;
    RunTables t = store.Tables();
    int lines = ReadPolygonQuietly(path, t.VERTEX, t.J, t.J_ORIG, report);
    const int J = t.J;
    if (J < 1)
        return lines;  // no edge: the reader has said why

    for (int k = 0; k <= J; ++k) {
        gVerdicts.seen[k] = false;
        gVerdicts.check[k] = kEdgeAccepted;
        gVerdicts.runningNumber[k] = 0;
    }
    kit::HeadlessReset();
    kit::SetRecordLimit(0);  // nothing here reads the call record
    initwindow(kit::kCanvasWidth, kit::kCanvasHeight, kWindowTitle, kWindowLeft, kWindowTop, kWithBackBuffer,
               kCloseBoxEndsProgram);
    int kept = J;
    WatchEdgeVerdicts(NoteVerdict);
    ValidateEdges(t.VERTEX, t.WERTEX, t.XYmin, t.XYmax, t.Slope, t.IndSharedEdge, kept, v.checks, v.settings);
    WatchEdgeVerdicts(nullptr);

    for (int i = 1; i <= J; ++i) {
        if (!gVerdicts.seen[i] || gVerdicts.check[i] == kEdgeAccepted)
            continue;
        std::fprintf(report, "%s: ", path);
        PrintEdge(report, t.VERTEX, i - 1);
        if (gVerdicts.check[i] == kEdgeOblique) {
            std::fprintf(report,
                         " is neither horizontal nor vertical: the run leaves it out (not drawn, not tested) and "
                         "does not keep point %d\n",
                         i);
        } else {
            std::fputs(" is rejected: ", report);
            PrintConflict(report, t.VERTEX, gVerdicts.check[i], i, gVerdicts.runningNumber[i], v.sharedBlinkSense);
            if (i + 1 <= J) {
                std::fputs("; ", report);
                PrintPoint(report, t.VERTEX, i + 1);
                std::fputs(i + 1 < J ? " is dropped with it, the drawing goes on from there" : " is dropped with it",
                           report);
            }
            std::fputc('\n', report);
        }
        ++lines;
    }

    const bool closed = SamePoint(t.VERTEX[0], t.VERTEX[J]);
    const bool keptClosed = kept >= 1 && SamePoint(t.WERTEX[0], t.WERTEX[kept]);
    if (!closed) {
        std::fprintf(report, "%s: the polygon is not closed: its last point, ", path);
        PrintPoint(report, t.VERTEX, J);
        std::fprintf(report, ", is not its first (%d, %d); the run works on the open chain\n", t.VERTEX[0][0],
                     t.VERTEX[0][1]);
        ++lines;
    } else if (lines > 0 && kept >= 1 && !keptClosed) {
        std::fprintf(report,
                     "%s: the polygon is closed, but the points the run keeps end at (%d, %d), not at the first: "
                     "the run works on an open chain\n",
                     path, t.WERTEX[kept][0], t.WERTEX[kept][1]);
        ++lines;
    } else if (lines > 0 && kept >= 1) {
        std::fprintf(report, "%s: the polygon is closed (point %d repeats point 0)\n", path, J);
        ++lines;
    }
    if (kept < 1) {
        std::fprintf(report, "%s: no edge is kept, so the run shows the empty-input message\n", path);
        ++lines;
    }
    return lines;
}
