// Test-side controls of the headless kit: virtual clock, scripted keys,
// the record of every kit call, and the in-memory canvas.
#pragma once

#include <string>
#include <vector>

namespace kit {

constexpr int kCanvasWidth = 1900;
constexpr int kCanvasHeight = 1000;

// One recorded kit call. `op` is the operation's name ("lineto", "delay",
// "outtextxy", "PlaySoundA", "getch", ...), `args` its integer arguments in
// the interface's order, `text` the string argument (outtextxy, initwindow,
// PlaySoundA; empty for a null name), `time` the virtual time in ms when the
// call was made. For getch, args[0] is the key returned.
struct Call {
    std::string op;
    std::vector<long> args;
    std::string text;
    long time = 0;
};

// Back to the state before initwindow: black canvas, empty record, clock 0,
// no scripted keys, WHITE, solid 1-pixel lines, position (0, 0), default text style.
void HeadlessReset();

// Keys that getch returns in order. When the script is used up, getch
// returns kScriptEnd (Escape) without waiting and counts the read.
// SetKeyScript replaces the script and restarts that count; AppendKeys adds
// keys to the end of the script.
constexpr int kScriptEnd = 27;
void SetKeyScript(const std::vector<int>& keys);
void SetKeyScript(const std::string& keys);
void AppendKeys(const std::vector<int>& keys);
int KeysLeft();
int ReadsPastScript();

// Virtual clock in ms (advanced by delay only).
long Now();

const std::vector<Call>& Calls();
void ClearCalls();
// The recorded calls named `op`, in order.
std::vector<Call> CallsNamed(const std::string& op);

// Canvas access (palette index 0..15; off-canvas reads give -1).
int Pixel(int x, int y);
// Number of pixels of the given colour in the whole canvas.
long CountPixels(int color);
bool SavePng(const char* path);

// Current state, for checks.
int CurrentColor();
int CurrentX();
int CurrentY();
int CurrentThickness();
int CurrentFillColor();
int CurrentFont();
int CurrentTextSize();

// Character cell of the current text style, and the width a text would take.
int TextHeight();
int TextWidth(const char* text);

}  // namespace kit
