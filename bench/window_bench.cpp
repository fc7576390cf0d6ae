// Drawing cost of the window variant in a real window (run it under an X
// server, e.g. Xvfb; bench/run.sh does): a 2-pixel lineto (wall time and CPU
// of the whole process, window thread included), a full-canvas flood fill,
// and how soon a drawing call shows on the screen, read back through a
// connection of our own to the X server.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "bench/Zigzag.h"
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
        Zigzag path;
        moveto(path.x, path.y);
        const double c0 = CpuSeconds();
        const auto t0 = Clock::now();
        for (long i = 0; i < n; ++i) {
            path.Step();
            lineto(path.x, path.y);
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

// What the program does right after the drawing call, until it shows.
enum class After {
    kDelay,     // delay, as an animation does
    kComputes,  // computes without a kit call
    kBlocked,   // sleeps outside the kit (a blocking read, say)
};

// Milliseconds from a drawing call until the X server shows it (a 5 x 5
// square at (x, y) in the given colour), watched from a thread of its own
// on its own connection; 2000 when it has not shown after two seconds.
double ShowLatencyMs(Display* d, Window w, int x, int y, int color, unsigned long rgb, After after)
{
    setcolor(color);
    std::atomic<bool> shown{false};
    double ms = 2000;
    const auto t0 = Clock::now();
    for (int k = 0; k < 5; ++k) {
        moveto(x, y + k);
        lineto(x + 4, y + k);
    }
    std::thread watcher([&] {
        while (Seconds(t0, Clock::now()) < 2.0) {
            if (PixelAt(d, w, x + 2, y + 2) == rgb) {
                ms = Seconds(t0, Clock::now()) * 1e3;
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        shown = true;
    });
    while (!shown) {
        if (after == After::kDelay) {
            delay(5);
        } else if (after == After::kBlocked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            volatile int spin = 0;
            while (spin < 100000)
                spin = spin + 1;
        }
    }
    watcher.join();
    return ms;
}

void Summary(const char* what, const char* goal, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("window: a drawing call shows on screen %s: median %.1f ms, worst %.1f ms of %zu (%s)\n", what,
                ms[ms.size() / 2], ms.back(), ms.size(), goal);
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
    for (int y = 0; y < 300; ++y) {
        moveto(0, y);
        lineto(1899, y);
    }
    delay(50);
    std::vector<double> idle, busy, computing, blocked;
    const int colors[2] = {YELLOW, LIGHTCYAN};
    const unsigned long rgb[2] = {0xFFFF00, 0x80FFFF};
    for (int i = 0; i < 20; ++i) {
        const int c = colors[i % 2];
        const unsigned long v = rgb[i % 2];
        // After a pause, and right after another change.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        idle.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 20, c, v, After::kDelay));
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 7));
        busy.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 80, c, v, After::kDelay));
        if (i < 10) {
            computing.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 140, c, v, After::kComputes));
            blocked.push_back(ShowLatencyMs(d, w, 20 + 40 * i, 200, c, v, After::kBlocked));
        }
    }
    Summary("before a delay, after an idle spell", "goal <= 17 ms", idle);
    Summary("before a delay, while drawing", "goal <= 17 ms", busy);
    Summary("while the program computes", "goal <= 17 ms", computing);
    Summary("while the program is blocked outside the kit", "at most a second and a frame", blocked);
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
