// Drawing cost of the window variant in a real window (run it under an X
// server, e.g. Xvfb; bench/run.sh does): a 2-pixel lineto (wall time and CPU
// of the whole process, window thread included), a full-canvas flood fill,
// and how soon a drawing call shows on the screen, read back through a
// connection of our own to the X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "kit/bgikit.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// 2-pixel segments as the edge animation draws them, along a zig-zag path.
void LinetoBench()
{
    for (int thickness : {1, 2}) {
        setlinestyle(SOLID_LINE, 1, thickness);
        setcolor(thickness == 1 ? WHITE : YELLOW);
        const long n = 1000000;
        int x = 100, y = 100, dir = 2;
        moveto(x, y);
        const double c0 = CpuSeconds();
        const auto t0 = Clock::now();
        for (long i = 0; i < n; ++i) {
            x += dir;
            if (x > 1800 || x < 100) {
                dir = -dir;
                y = y >= 900 ? 100 : y + 4;
            }
            lineto(x, y);
        }
        const auto t1 = Clock::now();
        const double c1 = CpuSeconds();
        std::printf(
            "window lineto, 2-pixel segments, %d px pen: %.3f us wall, %.3f us CPU (both threads) per call"
            " (goal <= 5 us)\n",
            thickness, Seconds(t0, t1) / n * 1e6, (c1 - c0) / n * 1e6);
    }
}

void FloodfillBench()
{
    const int runs = 20;
    setcolor(LIGHTMAGENTA);
    rectangle(0, 0, 1899, 999);
    const auto t0 = Clock::now();
    for (int i = 0; i < runs; ++i) {
        setfillstyle(SOLID_FILL, i % 2 ? BLACK : WHITE);
        floodfill(950, 500, LIGHTMAGENTA);
    }
    const auto t1 = Clock::now();
    std::printf("window floodfill of the full 1900 x 1000 canvas: %.2f ms (goal <= 10 ms)\n",
                Seconds(t0, t1) / runs * 1e3);
}

// The kit's window, found by its caption among the root's children.
Window FindWindow(Display* d)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        Window root = DefaultRootWindow(d), parent, *children = nullptr;
        unsigned n = 0;
        Window found = 0;
        if (XQueryTree(d, root, &root, &parent, &children, &n)) {
            for (unsigned i = 0; i < n && !found; ++i) {
                char* name = nullptr;
                if (XFetchName(d, children[i], &name) && name) {
                    if (std::strcmp(name, "Windows BGI") == 0)
                        found = children[i];
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

unsigned long PixelAt(Display* d, Window w, int x, int y)
{
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img)
        return ~0UL;
    const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
    XDestroyImage(img);
    return p;
}

// Milliseconds from a drawing call until the X server shows it (a 5 x 5
// square at (x, y) in the given colour); 1000 when it has not shown after a second.
double ShowLatencyMs(Display* d, Window w, int x, int y, int color, unsigned long rgb)
{
    setfillstyle(SOLID_FILL, color);
    setcolor(color);
    const auto t0 = Clock::now();
    for (int k = 0; k < 5; ++k) {
        moveto(x, y + k);
        lineto(x + 4, y + k);
    }
    for (;;) {
        if (PixelAt(d, w, x + 2, y + 2) == rgb)
            return Seconds(t0, Clock::now()) * 1e3;
        if (Seconds(t0, Clock::now()) > 1.0)
            return 1000;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void Summary(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("window: a drawing call shows on screen %s: median %.1f ms, worst %.1f ms of %zu (goal <= 17 ms)\n",
                what, ms[ms.size() / 2], ms.back(), ms.size());
}

void LatencyBench()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::printf("window latency: cannot open the display\n");
        return;
    }
    const Window w = FindWindow(d);
    if (!w) {
        std::printf("window latency: the window was not found\n");
        XCloseDisplay(d);
        return;
    }
    setcolor(BLACK);  // a clean canvas where the squares go
    for (int y = 0; y < 200; ++y) {
        moveto(0, y);
        lineto(1899, y);
    }
    std::vector<double> idle, busy;
    const int colors[2] = {YELLOW, LIGHTCYAN};
    const unsigned long rgb[2] = {0xFFFF00, 0x80FFFF};
    for (int i = 0; i < 20; ++i) {
        // After a pause the window thread sleeps and the call must wake it.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        idle.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 20, colors[i % 2], rgb[i % 2]));
        // Right after, it is still ticking on its own.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 7));
        busy.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 80, colors[i % 2], rgb[i % 2]));
    }
    Summary("after an idle spell", idle);
    Summary("while drawing", busy);
    XCloseDisplay(d);
}

}  // namespace

int main()
{
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    LatencyBench();
    LinetoBench();
    FloodfillBench();
    return 0;
}
