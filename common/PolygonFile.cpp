#include "PolygonFile.h"

#include "Tables.h"
#include "WindowArea.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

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

// Room for the cause of a failed open: the system's text and a few words.
constexpr int kCauseSize = 160;

// The system's text for an errno value, starting in lower case.
void CopyCause(const char* prefix, int error, char cause[kCauseSize])
{
    char reason[96];
    std::snprintf(reason, sizeof reason, "%s", std::strerror(error));
    if (reason[0] >= 'A' && reason[0] <= 'Z' && !(reason[1] >= 'A' && reason[1] <= 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    std::snprintf(cause, kCauseSize, "%s (%s)", prefix, reason);
}

const char* FileKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "of an unknown kind";
}

// Opens `name` for reading when it is a regular file. The open itself never
// waits (a FIFO without a writer, or a device, would block a plain open for
// ever), and the file's kind is asked of the opened file, so that no other
// file can take its place in between. Null, with the cause, otherwise.
FILE* OpenRegularFile(const char* name, char cause[kCauseSize])
{
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        CopyCause("cannot open the polygon file", errno, cause);
        return nullptr;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        CopyCause("cannot open the polygon file", errno, cause);
        close(fd);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        std::snprintf(cause, kCauseSize, "not a regular file (%s)", FileKind(st.st_mode));
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FILE* fin = fdopen(fd, "r");
    if (!fin) {
        CopyCause("cannot open the polygon file", errno, cause);
        close(fd);
    }
    return fin;
}

}  // namespace

void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG)
{
    char cause[kCauseSize] = "";
    FILE* fin = OpenRegularFile(name, cause);
    long long count = 0;
    const TokenResult countRead = fin ? ReadNumber(fin, INT_MIN, INT_MAX, count) : kNotNumber;
    J = countRead == kTokenOk ? static_cast<int>(count) : 0;
    J_ORIG = J;
    std::fputs("\n", stdout);
    std::fflush(stdout);  // the console line shows before the points are read

    if (!fin) {
        std::fprintf(stderr, "%s: %s; no points read\n", name, cause);
        return;
    }
    if (countRead != kTokenOk) {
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
