// A small program on the window variant of the kit, driven by the X11 test
// scripts and the window CPU benchmark.
//   window_probe keys       draws the test picture, prints every getch value
//                           on a line of its own, marks each key with a square
//   window_probe idle       draws the test picture, then waits in getch
//   window_probe animate    draws a 2-pixel step every 17 ms, forever
//   window_probe ticks      delays 17 ms, forever, without a window or a
//                           drawing (what the waits alone cost)
//   window_probe sleep MS   draws, prints "delaying", delays MS, prints "done"
//   window_probe late MS N  draws, prints "delaying", delays MS, then prints
//                           the next N getch values and returns from main
//   window_probe sound NAME MS   PlaySoundA(NAME) asynchronously, waits MS,
//                           stops the sound, prints "stopped" (no window)
//   window_probe soundpeak NAME MS   the same, then prints the process's
//                           peak resident memory as "peak KB"
//   window_probe playkey NAME    draws, plays NAME asynchronously, prints
//                           "playing", waits for a key, stops the sound and
//                           returns from main
//   window_probe playdelay NAME MS   draws, plays NAME asynchronously,
//                           prints "delaying", delays MS, prints "done"
//   window_probe lineart    draws line art (see LineArt), prints "drawn",
//                           then waits in getch
//   window_probe palette    draws the sixteen colours (see Palette), prints
//                           "drawn", then waits in getch
//   window_probe busy MS    draws the test picture, prints "computing" and
//                           computes MS without a kit call, prints "done",
//                           then waits in getch
//   window_probe blocked MS the same, but sleeps MS outside the kit instead
// In the modes that wait MS (sound, soundpeak, sleep, late, busy, blocked)
// an MS of 0 waits instead until the process is sent SIGUSR1, so that a
// test can end the wait when it has seen what it waits for, however slow
// the machine: sound, sleep and late delay 10 ms at a time, busy computes,
// blocked waits for the signal outside the kit.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "kit/bgikit.h"

namespace {

void Picture()
{
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    setcolor(LIGHTMAGENTA);
    rectangle(100, 100, 400, 300);
    setfillstyle(SOLID_FILL, YELLOW);
    floodfill(250, 200, LIGHTMAGENTA);

    rectangle(1000, 300, 1800, 900);
    setfillstyle(SOLID_FILL, RED);
    floodfill(1400, 600, LIGHTMAGENTA);

    setcolor(LIGHTGREEN);
    moveto(500, 100);
    lineto(900, 100);
    setlinestyle(SOLID_LINE, 1, 2);
    moveto(500, 200);
    lineto(900, 600);
    setlinestyle(SOLID_LINE, 1, 1);

    setcolor(WHITE);
    settextstyle(6, HORIZ_DIR, 5);
    outtextxy(100, 500, " Windows BGI probe ");
}

// A filled LIGHTCYAN square for the n-th key, so a screenshot shows that the
// window repaints while the program waits in getch.
void KeyMark(int n)
{
    const int x = 100 + 40 * (n % 40), y = 900;
    setcolor(LIGHTCYAN);
    rectangle(x, y, x + 29, y + 29);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    floodfill(x + 15, y + 15, LIGHTCYAN);
}

// Thin line art of the kinds the programs draw: a line of text in
// LIGHTBLUE (font 8, size 3) at (212, 912); 1-pixel WHITE lines, 13 pixels
// apart so that every phase of a scaled grid occurs, 30 vertical ones at
// x = 100 + 13k from y 300 to 500 and 30 horizontal ones at y = 520 + 13k
// from x 100 to 500; and a staircase path of 24 segments of 24 pixels in
// alternate LIGHTBLUE and LIGHTRED from (1000, 300) to (1288, 588), 1 pixel
// wide, and the same 2 pixels wide from (1400, 300) to (1688, 588).
void LineArt()
{
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    setcolor(WHITE);
    for (int k = 0; k < 30; ++k) {
        moveto(100 + 13 * k, 300);
        lineto(100 + 13 * k, 500);
        moveto(100, 520 + 13 * k);
        lineto(500, 520 + 13 * k);
    }
    for (int thickness : {1, 2}) {
        setlinestyle(SOLID_LINE, 1, thickness);
        int x = thickness == 1 ? 1000 : 1400, y = 300;
        moveto(x, y);
        for (int k = 0; k < 24; ++k) {
            setcolor(k % 2 ? LIGHTRED : LIGHTBLUE);
            if (k % 2)
                y += 24;
            else
                x += 24;
            lineto(x, y);
        }
    }
    setlinestyle(SOLID_LINE, 1, 1);
    setcolor(LIGHTBLUE);
    settextstyle(8, HORIZ_DIR, 3);
    outtextxy(212, 912, " Lines and letters keep their colours when the window is scaled down: B/b P/p M/m C/c \n");
}

// The sixteen colours side by side: colour c fills the box from
// (100 c + 20, 100) to (100 c + 99, 300), outline included; BLACK's box is
// the background itself.
void Palette()
{
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    for (int c = 1; c < 16; ++c) {
        const int x = 100 * c + 20;
        setcolor(c);
        rectangle(x, 100, x + 79, 300);
        setfillstyle(SOLID_FILL, c);
        floodfill(x + 40, 200, c);
    }
}

// SIGUSR1 is blocked from the start in every thread (the kit's and SDL's
// inherit the mask), so it waits as pending until the probe looks.
void HoldUntilSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool SignalCame()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGUSR1) == 1;
}

void BlockUntilSignal()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGUSR1);
    int sig = 0;
    while (sigwait(&set, &sig) != 0) {
    }
}

// delay(ms), or with ms 0 delays of 10 ms until SIGUSR1 came.
void DelayOrUntilSignal(int ms)
{
    if (ms > 0) {
        delay(ms);
        return;
    }
    while (!SignalCame())
        delay(10);
}

long PeakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    HoldUntilSignal();
    const char* mode = argc > 1 ? argv[1] : "keys";
    const bool peak = std::strcmp(mode, "soundpeak") == 0;
    if (std::strcmp(mode, "sound") == 0 || peak) {
        if (argc < 4) {
            std::fprintf(stderr, "usage: window_probe %s NAME MS\n", mode);
            return 2;
        }
        // The kit's delays count from the process's start; the first one
        // ends that start-up allowance, so that the wait below is MS from here.
        delay(0);
        PlaySoundA(argv[2], nullptr, SND_FILENAME | SND_ASYNC);
        DelayOrUntilSignal(std::atoi(argv[3]));
        PlaySoundA(nullptr, nullptr, 0);
        std::printf("stopped\n");
        if (peak)
            std::printf("peak %ld\n", PeakKb());
        return 0;
    }
    if (std::strcmp(mode, "playkey") == 0 || std::strcmp(mode, "playdelay") == 0) {
        if (argc < 3) {
            std::fprintf(stderr, "usage: window_probe %s NAME [MS]\n", mode);
            return 2;
        }
        Picture();
        PlaySoundA(argv[2], nullptr, SND_FILENAME | SND_ASYNC);
        if (mode[4] == 'k') {
            std::printf("playing\n");
            std::fflush(stdout);
            getch();
        } else {
            std::printf("delaying\n");
            std::fflush(stdout);
            DelayOrUntilSignal(argc > 3 ? std::atoi(argv[3]) : 5000);
            std::printf("done\n");
        }
        PlaySoundA(nullptr, nullptr, 0);
        return 0;
    }
    if (std::strcmp(mode, "lineart") == 0 || std::strcmp(mode, "palette") == 0) {
        if (mode[0] == 'l')
            LineArt();
        else
            Palette();
        std::printf("drawn\n");
        std::fflush(stdout);
        for (;;)
            getch();
    }
    if (std::strcmp(mode, "ticks") == 0) {
        for (;;)
            delay(17);
    }
    if (std::strcmp(mode, "animate") == 0) {
        initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
        setcolor(YELLOW);
        int x = 0, y = 10;
        for (;;) {
            moveto(x, y);
            lineto(x + 2, y);
            x += 2;
            if (x >= 1890) {
                x = 0;
                y = y >= 990 ? 10 : y + 4;
            }
            delay(17);
        }
    }
    Picture();
    if (std::strcmp(mode, "busy") == 0 || std::strcmp(mode, "blocked") == 0) {
        // The picture was drawn; no delay, getch or sound follows it for a while.
        std::printf("computing\n");
        std::fflush(stdout);
        const long ms = argc > 2 ? std::atol(argv[2]) : 3000;
        if (mode[0] == 'b' && mode[1] == 'u') {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
            volatile unsigned long spin = 0;
            while (ms > 0 ? std::chrono::steady_clock::now() < end : (spin & 0xFFFF) != 0 || !SignalCame())
                spin = spin + 1;
        } else if (ms > 0) {
            usleep(static_cast<useconds_t>(ms) * 1000);
        } else {
            BlockUntilSignal();
        }
        std::printf("done\n");
        std::fflush(stdout);
        for (;;)
            getch();
    }
    if (std::strcmp(mode, "sleep") == 0) {
        std::printf("delaying\n");
        std::fflush(stdout);
        DelayOrUntilSignal(argc > 2 ? std::atoi(argv[2]) : 5000);
        std::printf("done\n");
        return 0;
    }
    if (std::strcmp(mode, "late") == 0) {
        std::printf("delaying\n");
        std::fflush(stdout);
        DelayOrUntilSignal(argc > 2 ? std::atoi(argv[2]) : 1000);
        const int n = argc > 3 ? std::atoi(argv[3]) : 1;
        for (int i = 0; i < n; ++i)
            std::printf("%d\n", getch());
        return 0;
    }
    if (std::strcmp(mode, "idle") == 0) {
        for (;;)
            getch();
    }
    for (int n = 0;; ++n) {
        const int k = getch();
        std::printf("%d\n", k);
        std::fflush(stdout);
        KeyMark(n);
    }
}
