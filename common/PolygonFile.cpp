#include "common/PolygonFile.h"

#include "common/Tables.h"
#include "common/WindowArea.h"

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

// The text of a token as a message shows it: at most kShownChars characters,
// printable ones as they are, '"' and '\\' escaped, others as \xHH, "..."
// when more followed; and whether the token (all of it) holds a digit.
constexpr int kShownChars = 24;
struct TokenText {
    char text[4 * kShownChars + 4];
    int chars;
    int length;
    bool digits;
};

void StartToken(TokenText& t)
{
    t.text[0] = '\0';
    t.chars = 0;
    t.length = 0;
    t.digits = false;
}

void AddToToken(TokenText& t, int c)
{
    if (c >= '0' && c <= '9')
        t.digits = true;
    if (t.chars > kShownChars)
        return;
    char shown[5];
    if (t.chars == kShownChars)
        std::snprintf(shown, sizeof shown, "...");
    else if (c == '"' || c == '\\')
        std::snprintf(shown, sizeof shown, "\\%c", c);
    else if (c >= 32 && c < 127)
        std::snprintf(shown, sizeof shown, "%c", c);
    else
        std::snprintf(shown, sizeof shown, "\\x%02x", static_cast<unsigned>(c) & 0xff);
    const int n = static_cast<int>(std::strlen(shown));
    std::memcpy(t.text + t.length, shown, static_cast<size_t>(n) + 1);
    t.length += n;
    ++t.chars;
}

// Adds the rest of the word that `c` begins (up to white space) to `t`.
void AddRestOfWord(FILE* fin, int c, TokenText& t)
{
    while (c != EOF && !IsWhite(c)) {
        AddToToken(t, c);
        c = std::getc(fin);
    }
}

// A number: optional sign and decimal digits after any white space. It ends at
// the first character that cannot continue it; that character stays unread.
// `found` gets the token read: the number, or, when there is none, the word
// that stands in its place (which is then consumed: reading stops there).
TokenResult ReadNumber(FILE* fin, long long lo, long long hi, long long& value, TokenText& found)
{
    StartToken(found);
    int c = NextNonWhite(fin);
    if (c == EOF)
        return kFileEnds;
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        AddToToken(found, c);
        c = std::getc(fin);
    }
    if (c == EOF || c < '0' || c > '9') {
        AddRestOfWord(fin, c, found);
        return kNotNumber;
    }
    long long magnitude = 0;
    bool tooLarge = false;
    while (c != EOF && c >= '0' && c <= '9') {
        AddToToken(found, c);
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
// space up to the next white space or the end of the file; `word` gets it.
bool ReadSeparator(FILE* fin, TokenText& word)
{
    StartToken(word);
    const int c = NextNonWhite(fin);
    if (c == EOF)
        return false;
    AddRestOfWord(fin, c, word);
    return true;
}

// Room for the reason a point could not be read.
constexpr int kProblemSize = 256;

// Why coordinate `axis` ("x" or "y") could not be read, the token found and
// the separator word before it given. A separator that holds digits has
// taken numbers with it ("120,120,240" is one word): that is the reason then.
void DescribeProblem(TokenResult r, const char* axis, const TokenText& found, const TokenText& separator,
                     char problem[kProblemSize])
{
    if (separator.digits)
        std::snprintf(problem, kProblemSize,
                      "the separator \"%s\" holds digits: blanks are needed around separators, as in \"120 , 240\"",
                      separator.text);
    else if (r == kNotNumber)
        std::snprintf(problem, kProblemSize, "%s is not a number: found \"%s\"", axis, found.text);
    else if (r == kOutOfRange)
        std::snprintf(problem, kProblemSize, "%s is outside -32768 to 32767: found \"%s\"", axis, found.text);
    else
        std::snprintf(problem, kProblemSize, "the file ends");
}

// Reads point i (its leading separator for i > 0); true on success, else
// false with the reason in `problem`.
bool ReadPoint(FILE* fin, int i, short& x, short& y, char problem[kProblemSize])
{
    TokenText separator, found;
    StartToken(separator);
    StartToken(found);
    if (i > 0 && !ReadSeparator(fin, separator)) {
        std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    long long value = 0;
    TokenResult r = ReadNumber(fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        DescribeProblem(r, "x", found, separator, problem);
        return false;
    }
    x = static_cast<short>(value);
    if (!ReadSeparator(fin, separator)) {
        std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    r = ReadNumber(fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        DescribeProblem(r, "y", found, separator, problem);
        return false;
    }
    y = static_cast<short>(value);
    return true;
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
    TokenText found;
    StartToken(found);
    const TokenResult countRead = fin ? ReadNumber(fin, INT_MIN, INT_MAX, count, found) : kNotNumber;
    J = countRead == kTokenOk ? static_cast<int>(count) : 0;
    J_ORIG = J;
    std::fputs("\n", stdout);
    std::fflush(stdout);  // the console line shows before the points are read

    if (!fin) {
        std::fprintf(stderr, "%s: %s; no points read\n", name, cause);
        return;
    }
    if (countRead != kTokenOk) {
        if (std::ferror(fin))
            std::fprintf(stderr, "%s: the file cannot be read; no points read\n", name);
        else if (countRead == kFileEnds)
            std::fprintf(stderr, "%s: the file is empty; no points read\n", name);
        else if (countRead == kOutOfRange)
            std::fprintf(stderr,
                         "%s: the index of the last point is outside the int range: found \"%s\"; no points read\n",
                         name, found.text);
        else
            std::fprintf(stderr,
                         "%s: the file does not start with a number (the index of the last point): found \"%s\"; no "
                         "points read\n",
                         name, found.text);
        std::fclose(fin);
        return;
    }
    if (J > kLastEntry) {
        std::fprintf(stderr, "%s: the index of the last point is %d, above %d; only points 0 to %d are read\n", name, J,
                     kLastEntry, kLastEntry);
        J = kLastEntry;
    }

    const int last = J;
    for (int i = 0; i <= last; ++i) {
        short x = 0, y = 0;
        char problem[kProblemSize];
        if (!ReadPoint(fin, i, x, y, problem)) {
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
                     name, kit::kCanvasWidth, kit::kCanvasHeight);
}
