// Counts pixels of a raw RGB screenshot (8 bits a channel, rows of WIDTH
// pixels) in named boxes: for each box the pixels that are not black and
// those of each colour asked for.
//   x11_count_boxes FILE.rgb WIDTH "NAME X Y W H [RRGGBB...]" ...
// prints "NAME nonblack N" and then "NAME RRGGBB N" for each colour.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    std::string name;
    long x = 0, y = 0, w = 0, h = 0;
    std::vector<std::string> colours;
    std::vector<unsigned long> rgb;
    std::vector<long> hits;
    long nonblack = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: x11_count_boxes FILE.rgb WIDTH \"NAME X Y W H [RRGGBB...]\" ...\n");
        return 2;
    }
    const long width = std::atol(argv[2]);
    std::vector<Box> boxes;
    for (int i = 3; i < argc; ++i) {
        std::istringstream in(argv[i]);
        Box b;
        if (!(in >> b.name >> b.x >> b.y >> b.w >> b.h) || width <= 0) {
            std::fprintf(stderr, "x11_count_boxes: bad box '%s'\n", argv[i]);
            return 2;
        }
        for (std::string c; in >> c;) {
            b.colours.push_back(c);
            b.rgb.push_back(std::strtoul(c.c_str(), nullptr, 16));
            b.hits.push_back(0);
        }
        boxes.push_back(b);
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (long y = 0; std::fread(row.data(), 1, row.size(), f) == row.size(); ++y) {
        for (Box& b : boxes) {
            if (y < b.y || y >= b.y + b.h)
                continue;
            for (long x = b.x < 0 ? 0 : b.x; x < b.x + b.w && x < width; ++x) {
                const unsigned long p =
                    (static_cast<unsigned long>(row[3 * x]) << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
                if (p != 0)
                    ++b.nonblack;
                for (size_t k = 0; k < b.rgb.size(); ++k)
                    b.hits[k] += p == b.rgb[k];
            }
        }
    }
    std::fclose(f);
    for (const Box& b : boxes) {
        std::printf("%s nonblack %ld\n", b.name.c_str(), b.nonblack);
        for (size_t k = 0; k < b.rgb.size(); ++k)
            std::printf("%s %s %ld\n", b.name.c_str(), b.colours[k].c_str(), b.hits[k]);
    }
    return 0;
}
