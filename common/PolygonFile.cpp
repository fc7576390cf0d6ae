#include "PolygonFile.h"

#include "Tables.h"
#include "WindowArea.h"

#include <climits>
#include <cstdio>

namespace {

enum TokenResult { kTokenOk, kNotNumber, kOutOfRange, kFileEnds };

bool IsWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Skips white space; returns the first other character (or EOF), consumed.
int NextNonWhite(FILE* fin)
{
    int c = std::getc(fin);
    while (c != EOF && IsWhite(c))
        c = std::getc(fin);
    return c;
}

// A number: optional sign and decimal digits after any white space. It ends at
// the first character that cannot continue it; that character stays unread.
TokenResult ReadNumber(FILE* fin, long long lo, long long hi, long long& value)
{
    int c = NextNonWhite(fin);
    if (c == EOF)
        return kFileEnds;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = std::getc(fin);
    }
    if (c == EOF || c < '0' || c > '9') {
        if (c != EOF)
            std::ungetc(c, fin);
        return kNotNumber;
    }
    long long magnitude = 0;
    bool tooLarge = false;
    while (c != EOF && c >= '0' && c <= '9') {
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > 4294967296LL)  // beyond every range asked for
                tooLarge = true;
        }
        c = std::getc(fin);
    }
    if (c != EOF)
        std::ungetc(c, fin);
    const long long v = negative ? -magnitude : magnitude;
    if (tooLarge || v < lo || v > hi)
        return kOutOfRange;
    value = v;
    return kTokenOk;
}

// A separator word: everything from the first character that is not white
// space up to the next white space or the end of the file. Its content is
// not kept.
bool SkipWord(FILE* fin)
{
    int c = NextNonWhite(fin);
    if (c == EOF)
        return false;
    while (c != EOF && !IsWhite(c))
        c = std::getc(fin);
    return true;
}

const char* CoordinateProblem(TokenResult r, bool isX)
{
    switch (r) {
    case kNotNumber:
        return isX ? "x is not a number" : "y is not a number";
    case kOutOfRange:
        return isX ? "x is outside -32768 to 32767" : "y is outside -32768 to 32767";
    default:
        return "the file ends";
    }
}

// Reads point i (its leading separator for i > 0); returns 0 on success or a
// text that says why it could not be read.
const char* ReadPoint(FILE* fin, int i, short& x, short& y)
{
    if (i > 0 && !SkipWord(fin))
        return "the file ends";
    long long value = 0;
    TokenResult r = ReadNumber(fin, SHRT_MIN, SHRT_MAX, value);
    if (r != kTokenOk)
        return CoordinateProblem(r, true);
    x = static_cast<short>(value);
    if (!SkipWord(fin))
        return "the file ends";
    r = ReadNumber(fin, SHRT_MIN, SHRT_MAX, value);
    if (r != kTokenOk)
        return CoordinateProblem(r, false);
    y = static_cast<short>(value);
    return nullptr;
}

}  // namespace

void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG)
{
    FILE* fin = std::fopen(name, "r");
    long long count = 0;
    const TokenResult countRead = fin ? ReadNumber(fin, INT_MIN, INT_MAX, count) : kNotNumber;
    J = countRead == kTokenOk ? static_cast<int>(count) : 0;
    J_ORIG = J;
    std::fputs("\n", stdout);
    std::fflush(stdout);  // the console line shows before the points are read

    if (!fin) {
        std::fprintf(stderr, "%s: cannot open the polygon file; no points read\n", name);
        return;
    }
    if (countRead != kTokenOk) {
        // A directory opens on this system but gives a read error, not an end.
        const char* why = std::ferror(fin)           ? "the file cannot be read"
                          : countRead == kFileEnds   ? "the file is empty"
                          : countRead == kOutOfRange ? "the index of the last point is outside the int range"
                                                     : "the file does not start with a number (the index of the last point)";
        std::fprintf(stderr, "%s: %s; no points read\n", name, why);
        std::fclose(fin);
        return;
    }
    if (J > kLastEntry) {
        std::fprintf(stderr, "%s: the index of the last point is %d, above %d; only points 0 to %d are read\n", name,
                     J, kLastEntry, kLastEntry);
        J = kLastEntry;
    }

    const int last = J;
    for (int i = 0; i <= last; ++i) {
        short x = 0, y = 0;
        const char* problem = ReadPoint(fin, i, x, y);
        if (problem) {
            J = i - 1;
            if (J >= 0)
                std::fprintf(stderr, "%s: reading stopped at point %d (%s); points 0 to %d kept\n", name, i, problem,
                             J);
            else
                std::fprintf(stderr, "%s: reading stopped at point 0 (%s); no points kept\n", name, problem);
            break;
        }
        VERTEX[i][0] = x;
        VERTEX[i][1] = y;
    }
    J_ORIG = J;
    std::fclose(fin);
    if (J >= 1 && PolygonLeavesWindow(VERTEX, J))
        std::fprintf(stderr, "%s: the polygon has points outside the %d x %d window; what lies outside is not drawn\n",
                     name, kWindowWidth, kWindowHeight);
}
