// The whole anticlockwise road, file reading and edge validation included,
// on a few hundred generated polygon files: good polygons, crossing and
// touching walks, oblique, odd and zero-length edges, wrong counts, extreme
// coordinates and plain garbage. Whatever the file, the run must end with
// exit code 0, print the console line and at most Mosaic "error" lines, keep
// every index inside the 700 entries and write whole lines to stderr.
//
// ROAD_FUZZ_SEED and ROAD_FUZZ_CASES in the environment run another seed or
// another number of files; a failure names the seed and the case.
#include "tests/support/PolygonGenerators.h"
#include "tests/support/RoadRunner.h"
#include "tests/support/RoadWorkDir.h"

#include "anticlockwise/ToothRepair.h"
#include "common/Tables.h"
#include "kit/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using polygen::Pt;

constexpr unsigned kDefaultSeed = 20240917;
constexpr int kDefaultCases = 500;

unsigned SeedFromEnvironment()
{
    const char* s = std::getenv("ROAD_FUZZ_SEED");
    return s && *s ? static_cast<unsigned>(std::strtoul(s, nullptr, 10)) : kDefaultSeed;
}

int CasesFromEnvironment()
{
    const char* s = std::getenv("ROAD_FUZZ_CASES");
    return s && *s ? std::atoi(s) : kDefaultCases;
}

// --- files -------------------------------------------------------------------

// lo..hi; plain arithmetic on the generator's output, so that a seed gives
// the same files with every standard library.
int Uniform(std::mt19937& rng, int lo, int hi)
{
    const unsigned span = static_cast<unsigned>(static_cast<long long>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<long long>(rng() % span));
}

bool Chance(std::mt19937& rng, int percent)
{
    return Uniform(rng, 0, 99) < percent;
}

// The file text for `count` and the points, in one of several spellings
// that all read the same: the writer's own, numbers glued to their commas,
// words and semicolons as separators, tabs and CR LF line ends, trailing text.
std::string SpellFile(std::mt19937& rng, long long count, const std::vector<Pt>& pts)
{
    const int style = Uniform(rng, 0, 3);
    if (style == 0 && count == static_cast<long long>(pts.size()) - 1)
        return road::PolygonFileText(pts);
    static const char* kWords[] = {",", ";", "and", "|", "--", "x"};
    std::string text = (style == 3 ? "  \t" : "") + std::to_string(count) + (style == 2 ? "\r\n" : "\n");
    for (size_t i = 0; i < pts.size(); ++i) {
        const std::string x = std::to_string(pts[i].first), y = std::to_string(pts[i].second);
        const char* word = style == 2 ? kWords[Uniform(rng, 0, 5)] : style == 3 ? ";" : ",";
        const char* gap = style == 2 ? "\t" : " ";
        if (style == 1)
            text += x + ", " + y;  // a separator may follow its number directly
        else
            text += x + gap + word + gap + y;
        if (i + 1 < pts.size())
            text += style == 1 ? ", " : std::string(gap) + word + gap;
        if (i % 7 == 6)
            text += style == 2 ? "\r\n" : "\n";
    }
    if (style == 3)
        text += "   trailing words 1 2 3";  // nothing after the last y is read
    return text + "\n";
}

// A rectilinear walk on the 12-pixel grid with even lengths: it may cross,
// touch or run back over itself. Closed when `close` is set.
std::vector<Pt> GridWalk(std::mt19937& rng, int points, bool close)
{
    std::vector<Pt> pts = {{12 * Uniform(rng, 10, 150), 12 * Uniform(rng, 5, 80)}};
    bool horizontal = Chance(rng, 50);
    while (static_cast<int>(pts.size()) < points) {
        Pt p = pts.back();
        const int step = 12 * Uniform(rng, 1, 6) * (Chance(rng, 50) ? 1 : -1);
        if (horizontal)
            p.first = std::clamp(p.first + step, 0, 1896);
        else
            p.second = std::clamp(p.second + step, 0, 996);
        if (p != pts.back() || Chance(rng, 10))
            pts.push_back(p);
        if (Chance(rng, 85))
            horizontal = !horizontal;
    }
    if (close && !pts.empty())
        pts.push_back(pts.front());
    return pts;
}

// A walk with faults mixed in: oblique, odd-length and zero-length edges,
// repeated points, off-grid corners; sometimes off the window.
std::vector<Pt> DirtyWalk(std::mt19937& rng, int points)
{
    const bool offWindow = Chance(rng, 20);
    std::vector<Pt> pts = {{Uniform(rng, 0, 1899), Uniform(rng, 0, 999)}};
    while (static_cast<int>(pts.size()) < points) {
        Pt p = pts.back();
        const int r = Uniform(rng, 0, 99);
        if (r < 35)
            p.first += 12 * Uniform(rng, -6, 6);
        else if (r < 70)
            p.second += 12 * Uniform(rng, -6, 6);
        else if (r < 78)
            p = {p.first + Uniform(rng, -90, 90), p.second + Uniform(rng, -90, 90)};  // oblique
        else if (r < 86)
            (Chance(rng, 50) ? p.first : p.second) += 2 * Uniform(rng, -30, 30) + 1;  // odd length
        else if (r < 92) {
            // zero length: the point again
        } else
            p = pts[Uniform(rng, 0, static_cast<int>(pts.size()) - 1)];  // an earlier point again
        if (!offWindow) {
            p.first = std::clamp(p.first, 0, 1899);
            p.second = std::clamp(p.second, 0, 999);
        } else {
            p.first = std::clamp(p.first * (Chance(rng, 5) ? 7 : 1), -32768, 32767);
            p.second = std::clamp(p.second * (Chance(rng, 5) ? 7 : 1), -32768, 32767);
        }
        pts.push_back(p);
    }
    if (Chance(rng, 50))
        pts.push_back(pts.front());
    return pts;
}

// Corners at the 16-bit extremes and just off the window; rectilinear where
// the walk keeps one coordinate.
std::vector<Pt> ExtremeWalk(std::mt19937& rng, int points)
{
    static const int kValues[] = {-32768, -32767, -32766, -1, 0, 1, 998, 999, 1000, 1898, 1899, 1900, 32766, 32767};
    auto value = [&] { return kValues[Uniform(rng, 0, 13)]; };
    std::vector<Pt> pts = {{value(), value()}};
    // Long edges are drawn 2 pixels a step: a few points are enough.
    while (static_cast<int>(pts.size()) < points) {
        Pt p = pts.back();
        if (Chance(rng, 80))
            (pts.size() % 2 ? p.first : p.second) = value();
        else
            p = {value(), value()};
        pts.push_back(p);
    }
    if (Chance(rng, 60))
        pts.push_back(pts.front());
    return pts;
}

// Tokens a hostile file is made of.
std::string GarbageToken(std::mt19937& rng)
{
    static const char* kTokens[] = {
        ",",
        ";",
        "-",
        "+",
        "--5",
        "+-3",
        "1e3",
        "0x1F",
        "12.5",
        ".5",
        "abc",
        "120,120",
        "120,",
        ",120",
        "32768",
        "-32769",
        "99999999999999999999",
        "2147483647",
        "-2147483648",
        "2147483648",
        "00012",
        "-0",
        "+12",
        "\xff\xfe",
        "\x80",
        "nan",
        "inf",
        "٣",
    };
    const int r = Uniform(rng, 0, 99);
    if (r < 40)
        return std::to_string(12 * Uniform(rng, -10, 160));
    if (r < 85)
        return kTokens[Uniform(rng, 0, static_cast<int>(std::size(kTokens)) - 1)];
    std::string bytes;  // raw bytes, NUL and controls included
    const int n = Uniform(rng, 1, 6);
    for (int k = 0; k < n; ++k)
        bytes += static_cast<char>(Uniform(rng, 0, 255));
    return bytes;
}

std::string GarbageFile(std::mt19937& rng)
{
    static const char* kSpaces[] = {" ", "  ", "\t", "\n", "\r\n", "\v", "\f", ""};
    std::string text;
    if (Chance(rng, 50))
        text = std::to_string(Uniform(rng, -3, 40)) + "\n";  // a count, then garbage
    const int n = Uniform(rng, 0, 120);
    for (int k = 0; k < n; ++k)
        text += GarbageToken(rng) + kSpaces[Uniform(rng, 0, Chance(rng, 90) ? 4 : 7)];
    return text;
}

// A blob polygon with another cell size (any even size, so that every edge
// stays even) moved anywhere in the 16-bit plane, up to its very edges.
std::vector<Pt> ScaledBlob(std::mt19937& rng)
{
    static const int kSizes[] = {2, 4, 6, 10, 14, 24, 36, 120, 600};
    const int size = kSizes[Uniform(rng, 0, 8)];
    std::vector<Pt> pts = polygen::RandomBlob(rng);
    int lo[2] = {INT_MAX, INT_MAX}, hi[2] = {INT_MIN, INT_MIN};
    for (Pt& p : pts) {
        p = {(p.first - 900) / 12 * size, (p.second - 500) / 12 * size};
        lo[0] = std::min(lo[0], p.first), hi[0] = std::max(hi[0], p.first);
        lo[1] = std::min(lo[1], p.second), hi[1] = std::max(hi[1], p.second);
    }
    int shift[2];
    for (int a = 0; a < 2; ++a) {
        const int from = -32768 - lo[a], to = 32767 - hi[a];  // every point inside the 16-bit range
        const int r = Uniform(rng, 0, 3);
        shift[a] = r == 0 ? from : r == 1 ? to : r == 2 ? (a == 0 ? 900 : 500) : Uniform(rng, from, to);
    }
    for (Pt& p : pts)
        p = {p.first + shift[0], p.second + shift[1]};
    return pts;
}

// A good polygon spoilt in one way: left open, walked twice, with a spike
// (out and back on one line), with a point repeated, or closed twice.
std::vector<Pt> SpoiltPolygon(std::mt19937& rng, std::string& how)
{
    std::vector<Pt> pts = Chance(rng, 50) ? polygen::RandomBlob(rng) : polygen::ToothedRectangle(rng, 200);
    while (pts.size() < 5)
        pts = polygen::RandomBlob(rng);
    const int at = Uniform(rng, 1, static_cast<int>(pts.size()) - 2);
    switch (Uniform(rng, 0, 4)) {
        case 0:
            how = "open";
            pts.resize(pts.size() - static_cast<size_t>(Uniform(rng, 1, 3)));
            break;
        case 1: {
            how = "walked twice";
            const std::vector<Pt> once = pts;
            pts.insert(pts.end(), once.begin() + 1, once.end());
            break;
        }
        case 2: {
            how = "spike";
            const Pt p = pts[at], q = pts[at + 1];
            const Pt tip = p.first == q.first ? Pt{p.first + 24, p.second} : Pt{p.first, p.second + 24};
            pts.insert(pts.begin() + at + 1, {tip, p});
            break;
        }
        case 3:
            how = "repeated point";
            pts.insert(pts.begin() + at, pts[at]);
            break;
        default:
            how = "closed twice";
            pts.push_back(pts.back());
            break;
    }
    return pts;
}

struct Case {
    std::string kind;
    std::optional<std::string> text;  // no file at all when empty
    std::vector<int> keys;
    bool goodPolygon = false;  // a simple closed rectilinear polygon, well spelled
    int points = 0;            // of a good polygon
    // What the reader must make of the file, where the case knows it: the
    // index of the last point read, and whether it says why it stopped.
    std::optional<int> readLast;
    std::optional<bool> readMessage;
    // Whether the road says that the count (0 or less) gives no edge, where known.
    std::optional<bool> noEdgeLine;
    // Whether the file's polygon has points outside the window, where known.
    std::optional<bool> leavesWindow;
};

// A well-spelled file of `pts` with the right count reads in full, silently
// but for the note on points outside the window.
void ReadsInFull(Case& c, const std::vector<Pt>& pts)
{
    c.readLast = static_cast<int>(pts.size()) - 1;
    c.readMessage = false;
    c.noEdgeLine = pts.size() < 2;
    c.leavesWindow = pts.size() >= 2 && std::any_of(pts.begin(), pts.end(), [](const Pt& p) {
                         return p.first < 0 || p.first > 1899 || p.second < 0 || p.second > 999;
                     });
}

const std::string kOutsideWindowNote =
    "DataPellorin-AR.txt: the polygon has points outside the 1900 x 1000 window; what lies outside is not drawn\n";
// The start of the console line at a tooth-index stop, up to the tooth point.
const std::string kToothStopStart =
    std::string(ar::kNoAlternativeConsoleLine).substr(0, std::string(ar::kNoAlternativeConsoleLine).find('%'));

std::vector<int> KeyScript(std::mt19937& rng)
{
    const int r = Uniform(rng, 0, 99);
    std::vector<int> keys;
    if (r < 60) {
        for (char c : std::string("bpmcMPBC"))
            keys.push_back(c);
        keys.push_back(27);  // Escape
    } else if (r < 72) {
        keys = {'m', 'M', 0, 72};  // an extended key: its 0 ends the loop
    } else if (r < 82) {
        // no keys: the script's end gives Escape
    } else {
        static const char kLetters[] = "bBpPmMcC";
        const int n = Uniform(rng, 1, 6);
        for (int k = 0; k < n; ++k)
            keys.push_back(kLetters[Uniform(rng, 0, 7)]);
        keys.push_back(Chance(rng, 50) ? 'x' : ' ');
    }
    return keys;
}

Case MakeCase(std::mt19937& rng, int n)
{
    Case c;
    c.keys = KeyScript(rng);
    switch (n % 11) {
        case 0:
        case 1: {
            std::vector<Pt> pts;
            if (n % 11 == 0) {
                c.kind = "blob";
                pts = polygen::RandomBlob(rng);
            } else {
                c.kind = "toothed rectangle";
                do
                    pts = polygen::ToothedRectangle(rng, Chance(rng, 15) ? kTableSize : 200);
                while (pts.size() < 5);
            }
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            c.goodPolygon = true;
            c.points = static_cast<int>(pts.size());
            ReadsInFull(c, pts);
            break;
        }
        case 2: {
            c.kind = "grid walk";
            const int points = Chance(rng, 30) ? Uniform(rng, 2, 5) : Uniform(rng, 2, Chance(rng, 10) ? 699 : 120);
            const std::vector<Pt> pts = GridWalk(rng, points, Chance(rng, 70));
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            ReadsInFull(c, pts);
            break;
        }
        case 3: {
            c.kind = "dirty walk";
            const std::vector<Pt> pts = DirtyWalk(rng, Uniform(rng, 2, Chance(rng, 10) ? 699 : 80));
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            ReadsInFull(c, pts);
            break;
        }
        case 4: {
            c.kind = "wrong count";
            static const long long kCounts[] = {0, -1, -7, 1, 2, 699, 700, 701, 5000, INT_MAX, INT_MIN, 2147483648LL};
            const long long count = kCounts[Uniform(rng, 0, 11)];
            const int given = std::vector<int>{0, 1, 3, 40, 699, 700, 760}[Uniform(rng, 0, 6)];
            std::vector<Pt> pts = GridWalk(rng, std::max(given, 1), false);
            pts.resize(given);
            c.text = SpellFile(rng, count, pts);
            c.noEdgeLine = count <= 0;
            // A count outside the int range reads nothing; a negative one no
            // point; a large one at most points 0 to 699; missing points stop it.
            if (count > INT_MAX) {
                c.readLast = 0;
                c.readMessage = true;
            } else if (count < 0) {
                c.readLast = static_cast<int>(count);
                c.readMessage = false;
            } else {
                const long long wanted = std::min<long long>(count, kLastEntry);
                c.readLast = static_cast<int>(std::min<long long>(wanted, given - 1));
                c.readMessage = count > kLastEntry || given - 1 < count;
            }
            break;
        }
        case 5: {
            c.kind = "extreme coordinates";
            const std::vector<Pt> pts = ExtremeWalk(rng, Uniform(rng, 2, 12));
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            ReadsInFull(c, pts);
            break;
        }
        case 6: {
            c.kind = "truncated";
            std::vector<Pt> pts = n % 2 ? polygen::RandomBlob(rng) : GridWalk(rng, Uniform(rng, 3, 60), true);
            std::string text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            text.resize(Uniform(rng, 0, static_cast<int>(text.size())));
            c.text = text;
            break;
        }
        case 7:
            c.kind = "garbage";
            c.text = GarbageFile(rng);
            break;
        case 9: {
            c.kind = "scaled blob";
            const std::vector<Pt> pts = ScaledBlob(rng);
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            c.goodPolygon = true;
            c.points = static_cast<int>(pts.size());
            ReadsInFull(c, pts);
            break;
        }
        case 10: {
            std::string how;
            const std::vector<Pt> pts = SpoiltPolygon(rng, how);
            c.kind = "spoilt polygon, " + how;
            c.text = SpellFile(rng, static_cast<long long>(pts.size()) - 1, pts);
            ReadsInFull(c, pts);
            break;
        }
        default: {
            const int r = Uniform(rng, 0, 7);
            static const char* kSmall[] = {"", " \n\t ", "\n", "-", "4", "4 ", "1 120 , 120 , 240", "0 120"};
            c.kind = "tiny file";
            if (r == 0) {
                c.kind = "no file";
                c.text = std::nullopt;
            } else if (r == 1) {
                c.kind = "binary";
                std::string bytes;
                const int len = Uniform(rng, 1, 600);
                for (int k = 0; k < len; ++k)
                    bytes += static_cast<char>(Uniform(rng, 0, 255));
                c.text = bytes;
            } else if (r == 2) {
                c.kind = "glued separators";  // a separator runs to the next white space
                std::string text = std::to_string(Uniform(rng, 1, 20)) + "\n";
                for (int k = 0; k < 20; ++k)
                    text += std::to_string(12 * Uniform(rng, 5, 80)) + (Chance(rng, 50) ? "," : ", ");
                c.text = text;
            } else if (r == 3) {
                // The smallest rectangles: one grid cell, two pixels, a thin strip.
                c.kind = "small rectangle";
                static const int kSides[] = {2, 4, 12, 14, 24, 36};
                const int w = kSides[Uniform(rng, 0, 5)], h = kSides[Uniform(rng, 0, 5)];
                const int x = 12 * Uniform(rng, 1, 150), y = 12 * Uniform(rng, 1, 80);
                std::vector<Pt> pts = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
                if (Chance(rng, 50))
                    std::reverse(pts.begin(), pts.end());
                pts.pop_back();
                std::rotate(pts.begin(), pts.begin() + Uniform(rng, 0, 3), pts.end());
                pts.push_back(pts.front());
                c.text = SpellFile(rng, 4, pts);
                c.goodPolygon = true;
                c.points = 5;
                ReadsInFull(c, pts);
            } else {
                c.text = kSmall[Uniform(rng, 0, 7)];
            }
            break;
        }
    }
    return c;
}

// A printable view of a file's beginning for the failure message.
std::string Preview(const std::optional<std::string>& text)
{
    if (!text)
        return "(no file)";
    std::string out;
    for (unsigned char ch : text->substr(0, 300)) {
        if (ch >= 32 && ch < 127)
            out += static_cast<char>(ch);
        else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", ch);
            out += buf;
        }
    }
    if (text->size() > 300)
        out += "... (" + std::to_string(text->size()) + " bytes)";
    return out;
}

// --- checks ------------------------------------------------------------------

bool InTable(long v)
{
    return v >= 0 && v <= kLastEntry;
}

bool IndexOrNone(long v)
{
    return v >= -1 && v <= kLastEntry;
}

// Whether the key loop draws a Mosaic picture before the key that ends it.
bool ReachesMosaic(const std::vector<int>& keys)
{
    for (int k : keys) {
        if (k == 'm' || k == 'M')
            return true;
        if (k <= 0 || k > 127 || std::string("bBpPcC").find(static_cast<char>(k)) == std::string::npos)
            return false;
    }
    return false;
}

void CheckRun(const Case& c, const road::RoadResult& r)
{
    const RunTables& t = r.tables;
    EXPECT_EQ(r.exitCode, 0);

    // Console: the line feed after the count, then only Mosaic "error" lines.
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out[0], '\n');
    std::string rest = r.out.substr(1);
    size_t errors = 0;
    while (rest.rfind("error\n", 0) == 0) {
        rest.erase(0, 6);
        ++errors;
    }
    EXPECT_EQ(rest, "") << "stdout holds more than the console line and error lines";
    if (errors > 0) {
        EXPECT_TRUE(ReachesMosaic(c.keys)) << errors << " error lines without a Mosaic picture";
        EXPECT_GE(t.J, 1);
    }

    // Stderr: whole lines only.
    if (!r.err.empty()) {
        EXPECT_EQ(r.err.back(), '\n') << r.err;
        EXPECT_EQ(r.err.find('\0'), std::string::npos);
        EXPECT_EQ(r.err.find("\n\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err[0], '\n');
        EXPECT_TRUE(
            std::all_of(r.err.begin(), r.err.end(), [](char ch) { return ch == '\n' || (ch >= 32 && ch < 127); }))
            << "stderr is plain text: " << r.err;
    }

    // The reader's part. The note on points outside the window comes once at
    // most and is no reading problem.
    std::string err = r.err;
    const size_t note = err.find(kOutsideWindowNote);
    if (note != std::string::npos)
        err.erase(note, kOutsideWindowNote.size());
    EXPECT_EQ(err.find(kOutsideWindowNote), std::string::npos) << "the note comes once: " << r.err;
    // So is the line on a count of 0 or less, which gives no edge.
    const size_t noEdge = err.find(", so the polygon has no edge");
    if (noEdge != std::string::npos) {
        const size_t from = err.rfind('\n', noEdge) == std::string::npos ? 0 : err.rfind('\n', noEdge) + 1;
        const size_t to = err.find('\n', noEdge);
        const std::string start = "DataPellorin-AR.txt: the index of the last point is ";
        EXPECT_EQ(err.compare(from, start.size(), start), 0) << r.err;
        err.erase(from, to == std::string::npos ? std::string::npos : to + 1 - from);
    }
    EXPECT_EQ(err.find(", so the polygon has no edge"), std::string::npos) << "that line comes once: " << r.err;
    // So are the lines at tooth-index stops, one for each time the message is shown.
    size_t toothLines = 0;
    for (size_t at = err.find(kToothStopStart); at != std::string::npos; at = err.find(kToothStopStart, at)) {
        EXPECT_TRUE(at == 0 || err[at - 1] == '\n') << r.err;
        const size_t to = err.find('\n', at);
        err.erase(at, to == std::string::npos ? std::string::npos : to + 1 - at);
        ++toothLines;
    }
    size_t toothMessages = 0;
    for (const kit::Call& call : kit::CallsNamed("outtextxy"))
        toothMessages += call.text == ar::kNoAlternativeMessage;
    EXPECT_EQ(toothLines, toothMessages) << "one console line at each tooth-index message";
    if (c.noEdgeLine)
        EXPECT_EQ(noEdge != std::string::npos, *c.noEdgeLine) << r.err;
    if (c.leavesWindow)
        EXPECT_EQ(note != std::string::npos, *c.leavesWindow) << r.err;
    if (c.readLast) {
        EXPECT_EQ(t.J_ORIG, *c.readLast) << "points read";
    }
    if (c.readMessage) {
        if (*c.readMessage)
            EXPECT_EQ(err.rfind("DataPellorin-AR.txt: ", 0), 0u) << "a message naming the file: " << r.err;
        else
            EXPECT_EQ(err.find("DataPellorin-AR.txt"), std::string::npos) << r.err;
    }

    // Scalars of the road.
    ASSERT_TRUE(InTable(t.J)) << "J " << t.J;
    EXPECT_TRUE(InTable(t.W)) << "W " << t.W;
    EXPECT_TRUE(InTable(t.WW)) << "WW " << t.WW;
    EXPECT_LE(t.J_ORIG, kLastEntry);

    // Every index table entry is a table index or -1.
    for (int k = 0; k < kTableSize; ++k) {
        ASSERT_TRUE(IndexOrNone(t.I[k])) << "I[" << k << "] = " << t.I[k];
        ASSERT_TRUE(IndexOrNone(t.K[k])) << "K[" << k << "] = " << t.K[k];
        ASSERT_TRUE(IndexOrNone(t.IndSharedEdge[k])) << "IndSharedEdge[" << k << "] = " << t.IndSharedEdge[k];
    }

    const size_t reads = kit::CallsNamed("getch").size();
    if (t.J >= 1) {
        // The circuit road: tags settled, the key loop read at least one key.
        for (int k = 0; k <= t.W; ++k)
            ASSERT_TRUE(t.E[k] == 'b' || t.E[k] == 'r') << "E[" << k << "] = " << int(t.E[k]);
        EXPECT_GE(reads, 1u);
        EXPECT_LE(t.J, t.J_ORIG) << "the validation and the cleaning only drop points";
    } else {
        EXPECT_EQ(reads, 0u) << "the empty-input road waits for no key";
    }

    if (c.goodPolygon) {
        EXPECT_EQ(err, "");
        EXPECT_GE(t.J, 4) << "every edge of a simple polygon is accepted";
        EXPECT_EQ(road::Points(t.VERTEX + t.J, 0), road::Points(t.VERTEX, 0)) << "the polygon stays closed";
    }
}

class RoadFuzz : public road::WorkDirTest {};

TEST_F(RoadFuzz, AnyPolygonFileEndsCleanlyInsideTheTables)
{
    const unsigned seed = SeedFromEnvironment();
    const int cases = CasesFromEnvironment();
    std::mt19937 rng(seed);
    // A run that hangs is ended by the test runner's time-out; this line says
    // which files were being run.
    std::printf("road fuzz: seed %u, %d cases\n", seed, cases);
    std::fflush(stdout);
    int circuitRoads = 0, emptyRoads = 0, withMessages = 0, outsideWindow = 0;
    for (int n = 0; n < cases && !HasFatalFailure(); ++n) {
        const Case c = MakeCase(rng, n);
        const road::RoadResult r = road::RunRoad(c.text, c.keys, dir_);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", case " + std::to_string(n) + " (" + c.kind +
                     "), file: " + Preview(c.text));
        CheckRun(c, r);
        (r.tables.J >= 1 ? circuitRoads : emptyRoads)++;
        withMessages += !r.err.empty();
        outsideWindow += r.err.find(kOutsideWindowNote) != std::string::npos;
    }
    // The files must have reached both roads and the reader's messages.
    EXPECT_GT(circuitRoads, cases / 4);
    EXPECT_GT(emptyRoads, cases / 10);
    EXPECT_GT(withMessages, cases / 10);
    EXPECT_GT(outsideWindow, cases / 50) << "polygons off the window were tried";
}

}  // namespace
