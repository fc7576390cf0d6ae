// Writes the harnesses' seed corpus: the shipped examples, small worked
// polygons, generated rectilinear polygons with teeth and notches, crossing,
// touching, oblique and off-window walks, and bad files. The same seed gives
// the same files.
//   fuzz_make_corpus SOURCE_DIR OUT_DIR
// writes OUT_DIR/polygon_file/, OUT_DIR/road_ar/ and OUT_DIR/road_cr/ (the
// road corpora start some files with a "keys:" line, the key script).
#include "tests/support/BigPolygons.h"
#include "tests/support/PolygonGenerators.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using polygen::Pt;

std::string Text(const std::vector<Pt>& pts, long long count)
{
    std::ostringstream text;
    text << count << "\n";
    for (size_t i = 0; i < pts.size(); ++i) {
        text << pts[i].first << " , " << pts[i].second;
        if (i + 1 < pts.size())
            text << " , ";
        if ((i + 1) % 5 == 0)
            text << "\n";
    }
    text << "\n";
    return text.str();
}

std::string Text(const std::vector<Pt>& pts)
{
    return Text(pts, static_cast<long long>(pts.size()) - 1);
}

struct Seed {
    std::string name, text;
    bool road = true;  // also a seed of the road harnesses
};

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary);
    f << text;
}

int Uniform(std::mt19937& rng, int lo, int hi)
{
    return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1));
}

// A rectilinear walk on the 12-pixel grid; it may cross, touch or run back.
std::vector<Pt> GridWalk(std::mt19937& rng, int points, bool close)
{
    std::vector<Pt> pts = {{12 * Uniform(rng, 10, 150), 12 * Uniform(rng, 5, 80)}};
    bool horizontal = rng() % 2 == 0;
    while (static_cast<int>(pts.size()) < points) {
        Pt p = pts.back();
        const int step = 12 * Uniform(rng, 1, 6) * (rng() % 2 ? 1 : -1);
        (horizontal ? p.first : p.second) += step;
        p.first = std::clamp(p.first, 0, 1896);
        p.second = std::clamp(p.second, 0, 996);
        pts.push_back(p);
        if (rng() % 100 < 85)
            horizontal = !horizontal;
    }
    if (close)
        pts.push_back(pts.front());
    return pts;
}

std::vector<Seed> MakeSeeds(const std::string& source)
{
    std::vector<Seed> seeds;
    auto add = [&](const std::string& name, const std::string& text, bool road = true) {
        seeds.push_back({name, text, road});
    };

    add("example-comb", ReadFile(source + "/examples/DataPellorin-AR.txt"));
    add("example-square", ReadFile(source + "/examples/square/DataPellorin-AR.txt"));
    add("example-tooth", ReadFile(source + "/examples/tooth/DataPellorin-AR.txt"));
    // Crafted polygons that reach rare branches (see the road test).
    add("fixture-tooth-message", ReadFile(source + "/tests/fixtures/tooth-message.txt"));
    add("fixture-circuit-cut", ReadFile(source + "/tests/fixtures/circuit-cut.txt"));

    // Worked polygons: a square, an L, a tooth on a rectangle, a 12 by 12
    // tooth, a bar with a finger, and the seven points the writer shows.
    add("worked-square", "4\n120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n");
    add("worked-l", Text({{360, 300}, {360, 180}, {240, 180}, {240, 120}, {120, 120}, {120, 300}, {360, 300}}));
    add("worked-tooth", Text({{400, 300},
                              {400, 100},
                              {212, 100},
                              {212, 60},
                              {200, 60},
                              {200, 100},
                              {100, 100},
                              {100, 300},
                              {400, 300}}));
    add("worked-small-tooth", Text({{240, 240},
                                    {240, 120},
                                    {192, 120},
                                    {192, 108},
                                    {180, 108},
                                    {180, 120},
                                    {120, 120},
                                    {120, 240},
                                    {240, 240}}));
    add("worked-finger", Text({{348, 500},
                               {348, 488},
                               {300, 488},
                               {300, 500},
                               {312, 500},
                               {312, 584},
                               {324, 584},
                               {324, 500},
                               {348, 500}}));
    add("worked-reversed-tooth", Text({{400, 300},
                                       {100, 300},
                                       {100, 100},
                                       {200, 100},
                                       {200, 60},
                                       {212, 60},
                                       {212, 100},
                                       {400, 100},
                                       {400, 300}}));
    // The square the other way round: the one program reverses it, the other keeps it.
    add("worked-square-anticlockwise", "4\n120 , 120 , 120 , 240 , 240 , 240 , 240 , 120 , 120 , 120\n");
    add("worked-writer", Text({{120, 120}, {240, 120}, {240, 240}, {360, 240}, {360, 360}, {120, 360}, {120, 120}}));

    std::mt19937 rng(20250112);
    for (int n = 0; n < 10; ++n) {
        std::vector<Pt> pts;
        do
            pts = polygen::ToothedRectangle(rng, 160);
        while (pts.size() < 5);
        add("toothed-" + std::to_string(n), Text(pts));
    }
    for (int n = 0; n < 12; ++n)
        add("blob-" + std::to_string(n), Text(polygen::RandomBlob(rng)));
    for (int n = 0; n < 6; ++n)
        add("crossing-walk-" + std::to_string(n), Text(GridWalk(rng, Uniform(rng, 4, 40), n % 2 == 0)));

    // Touching and shared stretches, a repeated vertex, a spike.
    add("touching",
        Text({{120, 120}, {360, 120}, {360, 240}, {240, 240}, {240, 120}, {240, 60}, {120, 60}, {120, 120}}));
    add("shared-stretch", Text({{120, 120},
                                {360, 120},
                                {360, 240},
                                {240, 240},
                                {240, 120},
                                {300, 120},
                                {300, 360},
                                {120, 360},
                                {120, 120}}));
    add("repeated-vertex", Text({{120, 120}, {240, 120}, {240, 240}, {240, 240}, {120, 240}, {120, 120}}));
    add("spike", Text({{120, 120}, {240, 120}, {240, 240}, {240, 120}, {240, 360}, {120, 360}, {120, 120}}));
    add("open-chain", Text({{120, 120}, {240, 120}, {240, 240}, {120, 240}}));
    add("oblique", "4\n100 , 100 , 200 , 200 , 300 , 100 , 200 , 0 , 100 , 100\n");
    add("oblique-then-good", Text({{120, 120}, {200, 170}, {240, 120}, {240, 240}, {120, 240}, {120, 120}}));
    add("odd-length", Text({{120, 120}, {241, 120}, {241, 240}, {120, 240}, {120, 120}}));
    add("off-grid", Text({{125, 121}, {245, 121}, {245, 243}, {125, 243}, {125, 121}}));

    // Off the window, but short: every step of the animation is drawn.
    add("off-window-left", Text({{-600, 120}, {-120, 120}, {-120, 480}, {-600, 480}, {-600, 120}}));
    add("off-window-below", Text({{120, 1200}, {1800, 1200}, {1800, 1300}, {120, 1300}, {120, 1200}}));
    add("across-the-edge", Text({{1800, 900}, {2100, 900}, {2100, 1104}, {1800, 1104}, {1800, 900}}));
    add("extreme", "4\n-32768 , -32768 , -32700 , -32768 , -32700 , -32700 , -32768 , -32700 , -32768 , -32768\n");

    // Spellings: glued commas, words, tabs and CR LF, trailing text.
    add("glued-commas", "4\n120, 120, 240, 120, 240, 240, 120, 240, 120, 120\n");
    add("word-separators", "4\r\n120\tand\t120 ; 240 x 120 | 240 -- 240 and 120 ; 240 , 120 , 120\r\n");
    add("trailing-text", "4 120 , 120 , 240 , 120 , 240 , 240 , 120 , 240 , 120 , 120 the end 7 8 9\n");
    add("plus-signs", "+4\n+120 , +120 , +240 , +120 , +240 , +240 , +120 , +240 , +120 , +120\n");

    // The table's limit: the last index 699 (700 points, the whole table),
    // 700 and 701 (one and two points more than the table holds; only points
    // 0 to 699 are read), each with as many points as it names: the comb that
    // fills the table, given its closing point once more at the end, and a
    // crossing walk of as many points.
    const std::vector<Pt> comb = bigpoly::Comb700();
    for (int extra = 0; extra <= 2; ++extra) {
        std::vector<Pt> pts = comb;
        for (int k = 0; k < extra; ++k)
            pts.push_back(comb.back());
        add("table-comb-" + std::to_string(699 + extra), Text(pts));
        add("table-walk-" + std::to_string(699 + extra), Text(GridWalk(rng, 699 + extra, true)));
    }

    // Bad files.
    add("empty", "");
    add("blank", " \n\t \n");
    add("count-zero", "0\n120 , 120\n");
    add("count-negative", "-4\n120 , 120 , 240 , 120\n");
    add("count-too-large", "700\n120 , 120 , 240 , 120 , 240 , 240\n");
    add("count-beyond-int", "2147483648\n120 , 120\n");
    add("count-not-a-number", "none , 120 , 120\n");
    add("point-not-a-number", "4 120 , 120 , 240 , 120 , 240 , oops\n");
    add("coordinate-beyond-short", "4\n120 , 120 , 32768 , 120 , 240 , 240 , 120 , 240 , 120 , 120\n");
    add("ends-early", "9\n120 , 120 , 240 , 120 , 240\n");
    add("glued-separator-eats-number", "4\n120 ,120 ,240 ,120 ,240 ,240 ,120 ,240 ,120 ,120\n");
    add("sign-alone", "4\n- , 120\n");
    add("binary", std::string("4\n\x00\xff\x80 , \x01\x02", 10) + "\n");
    add("huge-digits", "4\n99999999999999999999 , 1\n");

    // Key scripts for the road: every mode, an extended key, a tooth key.
    std::vector<Seed> withKeys;
    for (const Seed& s : seeds) {
        if (!s.road)
            continue;
        if (s.name == "worked-tooth" || s.name == "example-square")
            withKeys.push_back({s.name + "-keys-modes", "keys:bpmcMPBCx\n" + s.text, true});
        if (s.name == "example-tooth")
            withKeys.push_back({s.name + "-keys-extended", std::string("keys:mM\x00H\n", 7) + s.text, true});
        if (s.name == "fixture-tooth-message")
            withKeys.push_back({s.name + "-keys", "keys:xmq\n" + s.text, true});
        if (s.name == "table-comb-699")
            withKeys.push_back({s.name + "-keys-modes", "keys:mpcbx\n" + s.text, true});
        if (s.name == "toothed-0")
            withKeys.push_back({s.name + "-keys-mosaic", "keys:m \n" + s.text, true});
    }
    seeds.insert(seeds.end(), withKeys.begin(), withKeys.end());
    return seeds;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_DIR OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[2];
    for (const char* sub : {"", "/polygon_file", "/road_ar", "/road_cr"})
        mkdir((out + sub).c_str(), 0755);
    int files = 0;
    for (const Seed& s : MakeSeeds(argv[1])) {
        const bool keyed = s.text.rfind("keys:", 0) == 0;
        if (!keyed) {
            WriteFile(out + "/polygon_file/" + s.name, s.text);
            ++files;
        }
        if (s.road) {
            WriteFile(out + "/road_ar/" + s.name, s.text);
            WriteFile(out + "/road_cr/" + s.name, s.text);
            files += 2;
        }
    }
    std::printf("%d files written under %s\n", files, out.c_str());
    return 0;
}
