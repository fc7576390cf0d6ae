// The drawing, key and sound operations the two demonstration programs use.
// Both kit variants (window and headless) implement exactly this interface.
#pragma once

enum BgiColor {
    BLACK = 0,
    BLUE = 1,
    GREEN = 2,
    CYAN = 3,
    RED = 4,
    MAGENTA = 5,
    BROWN = 6,
    LIGHTGRAY = 7,
    DARKGRAY = 8,
    LIGHTBLUE = 9,
    LIGHTGREEN = 10,
    LIGHTCYAN = 11,
    LIGHTRED = 12,
    LIGHTMAGENTA = 13,
    YELLOW = 14,
    WHITE = 15
};

constexpr int SOLID_LINE = 0;
constexpr int SOLID_FILL = 1;
constexpr int NORM_WIDTH = 1;
constexpr int THICK_WIDTH = 3;
constexpr int HORIZ_DIR = 0;

// Opens the window (headless: resets the canvas) and sets the initial state:
// canvas BLACK, colour WHITE, solid 1-pixel lines, current position (0, 0).
int initwindow(int width, int height, const char* title = "Windows BGI", int left = 0, int top = 0, bool dbflag = false,
               bool closeflag = true);

void setcolor(int color);
int getcolor();
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void setfillstyle(int pattern, int color);
void floodfill(int x, int y, int border);
void rectangle(int left, int top, int right, int bottom);
void moveto(int x, int y);
void lineto(int x, int y);
int getx();
int gety();
void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char* text);
void delay(int ms);
int getch();

// Sound, after the multimedia call of the same name.
constexpr unsigned long SND_SYNC = 0x0000;
constexpr unsigned long SND_ASYNC = 0x0001;
constexpr unsigned long SND_FILENAME = 0x00020000;
int PlaySoundA(const char* name, void* module, unsigned long flags);
