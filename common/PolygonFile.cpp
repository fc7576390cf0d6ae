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
    int ordinal;  // a separator word's place among the separators read (from 1), 0 for others
};

void StartToken(TokenText& t)
{
    t.text[0] = '\0';
    t.chars = 0;
    t.length = 0;
    t.digits = false;
    t.glued = false;
    t.rawLength = 0;
    t.ordinal = 0;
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

// Whether the whole word is a number: an optional sign and digits, nothing else.
bool IsPlainNumber(const TokenText& t)
{
    if (t.rawLength < t.chars || t.rawLength == 0)
        return false;  // longer than kept: no number this long is meant
    int k = t.raw[0] == '+' || t.raw[0] == '-' ? 1 : 0;
    if (k >= t.rawLength)
        return false;
    for (; k < t.rawLength; ++k)
        if (!IsDigit(t.raw[k]))
            return false;
    return true;
}

// A byte that an editor shows as nothing (or as nothing one can read): a
// control byte other than white space, or DEL.
bool IsInvisible(unsigned char c)
{
    return (c < 32 && !IsWhite(c)) || c == 127;
}

// The first invisible byte among the first bytes of `t`, or -1.
int FirstInvisible(const TokenText& t)
{
    for (int k = 0; k < t.rawLength; ++k)
        if (IsInvisible(t.raw[k]))
            return t.raw[k];
    return -1;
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
constexpr int kProblemSize = 720;

// What stood around the token at which reading a point stopped: the word
// that touches the number before it (a separator glued to it, or, for x of
// point 0, the token found right after the count), that number, and whether
// it is the count.
struct Surroundings {
    const TokenText* word;  // null when no word was read before the failure
    const TokenText* numberBefore;
    bool afterCount;
};

// What DescribeLikelyCause found.
enum LikelyCause { kNoCause, kCauseNamed, kMissingSeparatorNamed };

// A reason that names what a person most likely wrote, when the word before
// the failure shows it: kMissingSeparatorNamed when that word is a number
// read as a separator, kNoCause when it shows nothing.
LikelyCause DescribeLikelyCause(const Surroundings& s, char problem[kProblemSize])
{
    if (!s.word || s.word->rawLength == 0)
        return kNoCause;
    const TokenText& w = *s.word;
    const char* number = s.numberBefore ? s.numberBefore->text : "";
    if (w.glued && w.rawLength >= 2 && w.raw[0] == '.' && IsDigit(w.raw[1])) {
        char fraction[kRawChars + 1];
        LeadingPart(w, IsDigit, fraction);
        std::snprintf(
            problem, kProblemSize, "\"%s%s\" is not a whole number: %s", number, fraction,
            s.afterCount ? "the index of the last point is a whole number" : "coordinates are whole numbers of pixels");
        return kCauseNamed;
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
        return kCauseNamed;
    }
    if (!w.glued && StartsLikeNumber(w) && !s.afterCount) {
        char second[kRawChars + 1];
        LeadingPart(w, IsDigit, second);
        std::snprintf(problem, kProblemSize, "a separator is missing between the numbers %s and %s, as in \"%s , %s\"",
                      number, second, number, second);
        return kMissingSeparatorNamed;
    }
    if (w.digits && !s.afterCount) {
        std::snprintf(problem, kProblemSize,
                      "the separator \"%s\" holds digits: blanks are needed around separators, as in \"120 , 240\"",
                      w.text);
        return kCauseNamed;
    }
    return kNoCause;
}

// The words a message appends for a byte that an editor does not show in
// the word before the failure (the token found shows its own bytes): the
// word and the byte as \xHH; false when it holds none.
constexpr int kHintSize = 384;
bool DescribeInvisibleByte(const Surroundings& s, char hint[kHintSize])
{
    const TokenText* holder = s.word;
    if (!holder || FirstInvisible(*holder) < 0)
        return false;
    const int byte = FirstInvisible(*holder);
    const char* number = s.numberBefore ? s.numberBefore->text : "";
    char where[256];
    if (holder->glued)
        std::snprintf(where, sizeof where, "the word before it, \"%s\", glued to %s,", holder->text, number);
    else
        std::snprintf(where, sizeof where, "the word before it, \"%s\",", holder->text);
    std::snprintf(hint, kHintSize, "; %s holds the byte \\x%02x (%s), which an editor does not show: remove it",
                  where, static_cast<unsigned>(byte), byte == 0 ? "a NUL byte" : "a control byte");
    return true;
}

// Why coordinate `axis` ("x" or "y") could not be read, the token found and
// what stood before it given; kMissingSeparatorNamed when the reason is that
// the word before it is a number read as a separator.
LikelyCause DescribeProblem(TokenResult r, const char* axis, const TokenText& found, const Surroundings& s,
                            char problem[kProblemSize])
{
    char invisible[kHintSize];
    if (s.word != &found && DescribeInvisibleByte(s, invisible)) {
        if (r == kFileEnds)
            std::snprintf(problem, kProblemSize, "the file ends%s", invisible);
        else
            std::snprintf(problem, kProblemSize, "%s is not a number: found \"%s\"%s", axis, found.text, invisible);
        return kCauseNamed;
    }
    const LikelyCause cause = DescribeLikelyCause(s, problem);
    if (cause != kNoCause)
        return cause;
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
    return kNoCause;
}

// The first separator word that is a plain number ("120"): there a
// separator is missing, and every number after it is read one place off.
struct NumberAsSeparator {
    bool seen;
    int point;         // the point whose x or y it follows
    const char* axis;  // "x" or "y"
    int ordinal;       // its place among the separators
    char text[4 * kShownChars + 4];
    char numberBefore[4 * kShownChars + 4];  // the x or y it follows
};

// The reading of the points: the stream, the last number read (the count at
// first), which the messages name, the separators read so far, the first of
// them that is a plain number, and the separator a stop message named as a
// number read as a separator (0 for none).
struct PointReading {
    FILE* fin;
    TokenText lastNumber;
    bool lastIsCount;
    int separators;
    NumberAsSeparator numberAsSeparator;
    int stopNamedSeparator;
};

// Reads the separator word after `axis` of point `point` into `word`; false
// at the end of the file.
bool ReadSeparatorOfPoint(PointReading& in, int point, const char* axis, TokenText& word)
{
    if (!ReadSeparator(in.fin, word))
        return false;
    word.ordinal = ++in.separators;
    NumberAsSeparator& n = in.numberAsSeparator;
    if (!n.seen && IsPlainNumber(word)) {
        n.seen = true;
        n.point = point;
        n.axis = axis;
        n.ordinal = word.ordinal;
        std::snprintf(n.text, sizeof n.text, "%s", word.text);
        std::snprintf(n.numberBefore, sizeof n.numberBefore, "%s", in.lastNumber.text);
    }
    return true;
}

// Notes that a stop message names `word` as a number read as a separator.
void NoteStopCause(PointReading& in, LikelyCause cause, const TokenText* word)
{
    if (cause == kMissingSeparatorNamed && word)
        in.stopNamedSeparator = word->ordinal;
}

// Reads point i (its leading separator for i > 0); true on success, else
// false with the reason in `problem`.
bool ReadPoint(PointReading& in, int i, short& x, short& y, char problem[kProblemSize])
{
    TokenText leading, middle, found;
    StartToken(leading);
    StartToken(middle);
    if (i > 0 && !ReadSeparatorOfPoint(in, i - 1, "y", leading)) {
        std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    long long value = 0;
    TokenResult r = ReadNumber(in.fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        // x of point 0 follows the count with no separator: what touches the
        // count is the token found.
        const TokenText* word = i > 0 ? &leading : (r == kFileEnds ? nullptr : &found);
        NoteStopCause(in, DescribeProblem(r, "x", found, {word, &in.lastNumber, in.lastIsCount}, problem), word);
        return false;
    }
    x = static_cast<short>(value);
    const TokenText before = in.lastNumber;  // the number before the leading separator
    in.lastNumber = found;
    in.lastIsCount = false;
    if (!ReadSeparatorOfPoint(in, i, "x", middle)) {
        // A number where the leading separator belongs shows as the file ending here.
        const LikelyCause cause = i == 0 ? kNoCause : DescribeLikelyCause({&leading, &before, false}, problem);
        NoteStopCause(in, cause, &leading);
        if (cause == kNoCause)
            std::snprintf(problem, kProblemSize, "the file ends");
        return false;
    }
    r = ReadNumber(in.fin, SHRT_MIN, SHRT_MAX, value, found);
    if (r != kTokenOk) {
        NoteStopCause(in, DescribeProblem(r, "y", found, {&middle, &in.lastNumber, false}, problem), &middle);
        return false;
    }
    y = static_cast<short>(value);
    in.lastNumber = found;
    return true;
}

// What follows the last point read: the words (up to the end of the file)
// and how many of them are plain numbers.
struct Trailing {
    long long words, numbers;
};

Trailing CountTrailingWords(FILE* fin)
{
    Trailing t = {0, 0};
    TokenText word;
    while (ReadSeparator(fin, word)) {
        ++t.words;
        t.numbers += IsPlainNumber(word);
    }
    return t;
}

// One line on what follows the last point read, point `last`: how many words
// and numbers, and, when they read as further points (separator, x,
// separator, y), the index of the last point that would take them in.
void ReportTrailingWords(const char* name, int last, const Trailing& t)
{
    const bool asPoints = t.words % 4 == 0 && t.numbers * 2 == t.words;
    char more[128] = "";
    if (asPoints && last + t.words / 4 <= kLastEntry)
        std::snprintf(more, sizeof more, " (with them as %lld more point%s it would be %lld)", t.words / 4,
                      t.words == 4 ? "" : "s", last + t.words / 4);
    std::fprintf(stderr,
                 "%s: the file goes on after the last point read (point %d, as the index of the last point says): "
                 "%lld more word%s, %lld of them number%s, not read; the index of the last point may be wrong%s\n",
                 name, last, t.words, t.words == 1 ? "" : "s", t.numbers, t.numbers == 1 ? "" : "s", more);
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

void ReadPolygonFile(const char* name, short VERTEX[][2], int& J, int& J_ORIG, NoEdgeLine noEdge, LayoutNotes notes,
                     PolygonFileSummary* summary)
{
    char cause[kCauseSize] = "";
    FILE* fin = OpenRegularFile(name, cause);
    long long count = 0;
    TokenText found;
    StartToken(found);
    const TokenResult countRead = fin ? ReadNumber(fin, INT_MIN, INT_MAX, count, found) : kNotNumber;
    J = countRead == kTokenOk ? static_cast<int>(count) : 0;
    J_ORIG = J;
    if (summary)
        *summary = {countRead == kTokenOk ? count : 0, 0};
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
    PointReading in = {fin, found, true, 0, {}, 0};
    const int last = J;
    bool readToTheLast = true;
    char stop[kProblemSize + 128] = "";
    for (int i = 0; i <= last; ++i) {
        short x = 0, y = 0;
        char problem[kProblemSize];
        if (!ReadPoint(in, i, x, y, problem)) {
            J = i - 1;
            readToTheLast = false;
            if (J >= 0)
                std::snprintf(stop, sizeof stop, "reading stopped at point %d (%s); points 0 to %d kept", i, problem,
                              J);
            else
                std::snprintf(stop, sizeof stop, "reading stopped at point 0 (%s); no points kept", problem);
            break;
        }
        VERTEX[i][0] = x;
        VERTEX[i][1] = y;
    }
    const NumberAsSeparator& n = in.numberAsSeparator;
    const bool withNotes = notes == LayoutNotes::kWritten;
    if (withNotes && n.seen && n.ordinal != in.stopNamedSeparator)
        std::fprintf(stderr,
                     "%s: point %d: the separator after %s is the number %s: most likely a separator is missing "
                     "there, as in \"%s , %s\", and the numbers after it are read one place off (an x taken for a y); "
                     "the points are kept as read\n",
                     name, n.point, n.axis, n.text, n.numberBefore, n.text);
    if (stop[0] != '\0')
        std::fprintf(stderr, "%s: %s\n", name, stop);
    if (withNotes && readToTheLast && count == last && last >= 0) {
        const Trailing t = CountTrailingWords(fin);
        if (t.words > 0)
            ReportTrailingWords(name, last, t);
    }
    J_ORIG = J;
    if (summary)
        summary->pointsRead = J >= 0 ? J + 1 : 0;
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
