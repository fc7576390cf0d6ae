// Speed of the kit's drawing core, measured on the headless variant.
#include <chrono>
#include <cstdio>

#include "bench/Zigzag.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// 2-pixel segments as the edge animation draws them, along a zig-zag path.
void LinetoBench()
{
    for (int thickness : {1, 2}) {
        // Each pen width starts from a freshly reset headless kit, so the second pass does not
        // inherit the first one's state or call record.
        kit::HeadlessReset();
        setlinestyle(SOLID_LINE, 1, thickness);
        const long n = 2000000;
        Zigzag path;
        moveto(path.x, path.y);
        auto t0 = Clock::now();
        for (long i = 0; i < n; ++i) {
            path.Step();
            lineto(path.x, path.y);
            // True at i = 0, 65536, 131072 and so on, so the record is cleared about 31 times over
            // the 2,000,000 steps.
            if ((i & 0xffff) == 0)
                kit::ClearCalls();  // keep the call record small
        }
        auto t1 = Clock::now();
        // The rate is steps divided by elapsed seconds, in millions: 2,000,000 steps in 0.5 s
        // prints 4.00.
        std::printf("lineto, 2-pixel segments, %d px pen: %.2f million per second\n", thickness,
                    n / Seconds(t0, t1) / 1e6);
    }
}

void FloodfillBench()
{
    kit::HeadlessReset();
    const int runs = 20;
    auto t0 = Clock::now();
    for (int i = 0; i < runs; ++i) {
        // Odd runs fill black and even runs white, so the colour changes on every run.
        setfillstyle(SOLID_FILL, i % 2 ? BLACK : WHITE);
        floodfill(950, 500, LIGHTMAGENTA);
    }
    auto t1 = Clock::now();
    std::printf("floodfill of the full 1900 x 1000 canvas: %.2f ms\n", Seconds(t0, t1) / runs * 1e3);
}

void TextBench()
{
    const char* message = " Edges intersect each other - this edge is dropped now.... \n";  // 60 characters
    struct Style {
        int font, size;
    } styles[] = {{8, 3}, {6, 5}};
    for (Style s : styles) {
        kit::HeadlessReset();
        settextstyle(s.font, HORIZ_DIR, s.size);
        auto c0 = Clock::now();
        // The first call is timed on its own and kept out of the 2000-run average below.
        outtextxy(62, 12, message);  // first use: font opened, glyphs rasterised
        auto c1 = Clock::now();
        const int runs = 2000;
        auto t0 = Clock::now();
        for (int i = 0; i < runs; ++i) {
            setcolor(i % 2 ? BLACK : YELLOW);
            outtextxy(62, 12, message);
        }
        auto t1 = Clock::now();
        // Drops the record of this style's calls before the next style resets the kit.
        kit::ClearCalls();
        std::printf("outtextxy of a 60-character message, font %d size %d: %.1f us (first call %.0f us)\n", s.font,
                    s.size, Seconds(t0, t1) / runs * 1e6, Seconds(c0, c1) * 1e6);
    }
}

}  // namespace

int main()
{
    LinetoBench();
    FloodfillBench();
    TextBench();
    return 0;
}
