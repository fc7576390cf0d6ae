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

// Skips white space; returns the first other character (or EOF), consumed,
// and whether it came right after the token before (no white space between).
int NextNonWhite(FILE* fin, bool& glued)
{
    int c = std::getc(fin);
    glued = true;
    while (c != EOF && IsWhite(c)) {
        glued = false;
        c = std::getc(fin);
    }
    return c;
}

// The text of a token as a message shows it: at most kShownChars characters,
// printable ones as they are, '"' and '\\' escaped, others as \xHH, "..."
// when more followed; its first bytes as they stand in the file; whether the
// token (all of it) holds a digit; and whether it touches the token before.
constexpr int kShownChars = 24;
constexpr int kRawChars = 16;
struct TokenText {
    char text[4 * kShownChars + 4];
    int chars;
    int length;
    bool digits;
    bool glued;
    unsigned char raw[kRawChars];
    int rawLength;
};

void StartToken(TokenText& t)
{
    t.text[0] = '\0';
    t.chars = 0;
    t.length = 0;
    t.digits = false;
    t.glued = false;
    t.rawLength = 0;
}

void AddToToken(TokenText& t, int c)
{
    if (c >= '0' && c <= '9')
        t.digits = true;
    if (t.rawLength < kRawChars)
        t.raw[t.rawLength++] = static_cast<unsigned char>(c);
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
    bool glued = false;
    int c = NextNonWhite(fin, glued);
    found.glued = glued;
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
        // Reading stops at a number out of range: the rest of its digits is
        // read only as far as the message shows them (and that more follow).
        if (tooLarge && found.chars > kShownChars)
            break;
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
    bool glued = false;
    const int c = NextNonWhite(fin, glued);
    word.glued = glued;
    if (c == EOF)
        return false;
    AddRestOfWord(fin, c, word);
    return true;
}

bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the word begins like a number: a digit, or a sign and a digit.
bool StartsLikeNumber(const TokenText& t)
{
    if (t.rawLength >= 1 && IsDigit(t.raw[0]))
        return true;
    return t.rawLength >= 2 && (t.raw[0] == '+' || t.raw[0] == '-') && IsDigit(t.raw[1]);
}

// The leading characters of `t` (as shown) for which `keep` holds, the first
// one always.
void LeadingPart(const TokenText& t, bool (*keep)(int), char part[kRawChars + 1])
{
    int n = 0;
    while (n < t.rawLength && (n == 0 || keep(t.raw[n])))
        ++n;
    for (int k = 0; k < n; ++k)
        part[k] = t.raw[k] >= 32 && t.raw[k] < 127 ? static_cast<char>(t.raw[k]) : '?';
    part[n] = '\0';
}

// Room for the reason a point could not be read.
constexpr int kProblemSize = 320;

// What stood around the token at which reading a point stopped: the word
// that touches the number before it (a separator glued to it, or, for x of
// point 0, the token found right after the count), that number, and whether
// it is the count.
struct Surroundings {
    const TokenText* word;  // null when no word was read before the failure
    const TokenText* numberBefore;
    bool afterCount;
};

// A reason that names what a person most likely wrote, when the word before
// the failure shows it; false when it shows nothing.
bool DescribeLikelyCause(const Surroundings& s, char problem[kProblemSize])
{
    if (!s.word || s.word->rawLength == 0)
        return false;
    const TokenText& w = *s.word;
    const char* number = s.numberBefore ? s.numberBefore->text : "";
    if (w.glued && w.rawLength >= 2 && w.raw[0] == '.' && IsDigit(w.raw[1])) {
        char fraction[kRawChars + 1];
        LeadingPart(w, IsDigit, fraction);
        std::snprintf(
            problem, kProblemSize, "\"%s%s\" is not a whole number: %s", number, fraction,
            s.afterCount ? "the index of the last point is a whole number" : "coordinates are whole numbers of pixels");
        return true;
    }
    if (w.glued && IsLetter(w.raw[0]) && !w.digits) {
        char letters[kRawChars + 1];
        LeadingPart(w, IsLetter, letters);
        const char* hint = "";
        if (letters[1] == '\0' && (letters[0] == 'O' || letters[0] == 'o'))
            hint = ", and the letter O is no zero";
        else if (letters[1] == '\0' && (letters[0] == 'l' || letters[0] == 'I'))
            hint = ", and the letter is no one";
        std::snprintf(problem, kProblemSize, "\"%s%s\" is a number with letters glued to it: a number is digits only%s",
                      number, letters, hint);
        return true;
    }
    if (!w.glued && StartsLikeNumber(w) && !s.afterCount) {
        char second[kRawChars + 1];
        LeadingPart(w, IsDigit, second);
        std::snprintf(problem, kProblemSize, "a separator is missing between the numbers %s and %s, as in \"%s , %s\"",
                      number, second, number, second);
        return true;
    }
    if (w.digits && !s.afterCount) {
        std::snprintf(problem, kProblemSize,
                      "the separator \"%s\" holds digits: blanks are needed around separators, as in \"120 , 240\"",
                      w.text);
        return true;
    }
    return false;
}

// Why coordinate `axis` ("x" or "y") could not be read, the token found and
// what stood before it given.
void DescribeProblem(TokenResult r, const char* axis, const TokenText& found, const Surroundings& s,
                     char problem[kProblemSize])
{
    if (DescribeLikelyCause(s, problem))
        return;
    if (r == kNotNumber && s.afterCount)
        std::snprintf(problem, kProblemSize,
                      "%s is not a number: found \"%s\"; no separator follows the index of the last point (%s), "
                      "x of point 0 comes right after it",
                      axis, found.text, s.numberBefore ? s.numberBefore->text : "");
    else if (r == kNotNumber)
        std::snprintf(problem, kProblemSize, "%s is not a number: found \"%s\"", axis, found.text);
    else if (r == kOutOfRange)
        std::snprintf(problem, kProblemSize, "%s is outside -32768 to 32767: found \"%s\"", axis, found.text);
    else
        std::snprintf(problem, kProblemSize, "the file ends");
}

// The reading of the points: the stream and the last number read (the count
// at first), which the messages name.
struct PointReading {
    FILE* fin;
    TokenText lastNumber;
    bool lastIsCount;
};

// Reads point i (its leading separator for i > 0); true on success, else
// false with the reason in `problem`.
bool ReadPoint(PointReading& in, int i, short& x, short& y, char problem[kProblemSize])
{
    TokenText leading, middle, found;
    StartToken(leading);
    StartToken(middle);
    if (i > 0 && !ReadSeparator(in.fin, leading)) {
        std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    long long value = 0;
    TokenResult r = ReadNumber(in.fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        // x of point 0 follows the count with no separator: what touches the
        // count is the token found.
        const TokenText* word = i > 0 ? &leading : (r == kFileEnds ? nullptr : &found);
        DescribeProblem(r, "x", found, {word, &in.lastNumber, in.lastIsCount}, problem);
        return false;
    }
    x = static_cast<short>(value);
    const TokenText before = in.lastNumber;  // the number before the leading separator
    in.lastNumber = found;
    in.lastIsCount = false;
    if (!ReadSeparator(in.fin, middle)) {
        // A number where the leading separator belongs shows as the file ending here.
        if (i == 0 || !DescribeLikelyCause({&leading, &before, false}, problem))
            std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    r = ReadNumber(in.fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        DescribeProblem(r, "y", found, {&middle, &in.lastNumber, false}, problem);
        return false;
    }
    y = static_cast<short>(value);
    in.lastNumber = found;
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

void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG, NoEdgeLine noEdge)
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
        else if (found.rawLength >= 3 && found.raw[0] == 0xef && found.raw[1] == 0xbb && found.raw[2] == 0xbf)
            std::fprintf(stderr,
                         "%s: the file starts with a byte order mark (the bytes EF BB BF that some editors put at the "
                         "start of a UTF-8 file); remove it: the file must start with the index of the last point; no "
                         "points read\n",
                         name);
        else if (found.rawLength >= 2 &&
                 ((found.raw[0] == 0xff && found.raw[1] == 0xfe) || (found.raw[0] == 0xfe && found.raw[1] == 0xff)))
            std::fprintf(stderr,
                         "%s: the file starts with a UTF-16 byte order mark; save it as plain text (ASCII or UTF-8 "
                         "without a byte order mark); no points read\n",
                         name);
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

    const int countAsRead = J;
    PointReading in = {fin, found, true};
    const int last = J;
    for (int i = 0; i <= last; ++i) {
        short x = 0, y = 0;
        char problem[kProblemSize];
        if (!ReadPoint(in, i, x, y, problem)) {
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
    if (noEdge == NoEdgeLine::kWritten && countAsRead <= 0)
        std::fprintf(stderr,
                     "%s: the index of the last point is %d, so the polygon has no edge (an edge needs two points, an "
                     "index of 1 or more); the run shows the empty-input message\n",
                     name, countAsRead);
    if (J >= 1 && PolygonLeavesWindow(VERTEX, J))
        std::fprintf(stderr, "%s: the polygon has points outside the %d x %d window; what lies outside is not drawn\n",
                     name, kit::kCanvasWidth, kit::kCanvasHeight);
}
