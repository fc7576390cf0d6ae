// A small program on the window variant of the kit, driven by the X11 test
// scripts and the window CPU benchmark.
//   window_probe keys       draws the test picture, prints every getch value
//                           on a line of its own, marks each key with a square
//   window_probe idle       draws the test picture, then waits in getch
//   window_probe animate    draws a 2-pixel step every 17 ms, forever
//   window_probe sleep MS   draws, prints "delaying", delays MS, prints "done"
//   window_probe late MS N  draws, prints "delaying", delays MS, then prints
//                           the next N getch values and returns from main
//   window_probe sound NAME MS   PlaySoundA(NAME) asynchronously, waits MS,
//                           stops the sound, prints "stopped" (no window)
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/bgikit.h"

namespace {

void Picture() {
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
void KeyMark(int n) {
    const int x = 100 + 40 * (n % 40), y = 900;
    setcolor(LIGHTCYAN);
    rectangle(x, y, x + 29, y + 29);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    floodfill(x + 15, y + 15, LIGHTCYAN);
}

}  // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "keys";
    if (std::strcmp(mode, "sound") == 0) {
        if (argc < 4) {
            std::fprintf(stderr, "usage: window_probe sound NAME MS\n");
            return 2;
        }
        PlaySoundA(argv[2], nullptr, SND_FILENAME | SND_ASYNC);
        delay(std::atoi(argv[3]));
        PlaySoundA(nullptr, nullptr, 0);
        std::printf("stopped\n");
        return 0;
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
    if (std::strcmp(mode, "sleep") == 0) {
        std::printf("delaying\n");
        std::fflush(stdout);
        delay(argc > 2 ? std::atoi(argv[2]) : 5000);
        std::printf("done\n");
        return 0;
    }
    if (std::strcmp(mode, "late") == 0) {
        std::printf("delaying\n");
        std::fflush(stdout);
        delay(argc > 2 ? std::atoi(argv[2]) : 1000);
        const int n = argc > 3 ? std::atoi(argv[3]) : 1;
        for (int i = 0; i < n; ++i) std::printf("%d\n", getch());
        return 0;
    }
    if (std::strcmp(mode, "idle") == 0) {
        for (;;) getch();
    }
    for (int n = 0;; ++n) {
        const int k = getch();
        std::printf("%d\n", k);
        std::fflush(stdout);
        KeyMark(n);
    }
}
