// Test-side controls of the headless kit: virtual clock, scripted keys,
// the record of every kit call, and the in-memory canvas.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/bgikit.h"

namespace kit {

// The call record is kept compactly inside the kit and has a capacity: a
// run of any length keeps at most that many calls (kDefaultRecordLimit
// unless SetRecordLimit says otherwise). A call that finds it full is not
// kept but counted, and the first such call writes one line on stderr.
// Integer arguments are kept as 32-bit values.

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

// Back to the state before initwindow: black canvas, empty record of the
// default capacity, clock 0, no scripted keys, no snapshot, WHITE, solid
// 1-pixel lines, position (0, 0), default text style.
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

// The recorded calls, in order. The vector is brought up to date by each
// call of Calls(); ClearCalls empties it.
const std::vector<Call>& Calls();
void ClearCalls();
// The recorded calls named `op`, in order.
std::vector<Call> CallsNamed(const std::string& op);
// Number of calls kept, without building Calls().
std::size_t CallCount();

// Capacity of the record, in calls; 0 keeps nothing (for runs whose record
// no one reads: every call then costs one test of a flag). Setting it
// empties the record; HeadlessReset brings back kDefaultRecordLimit.
constexpr std::size_t kDefaultRecordLimit = 4000000;
void SetRecordLimit(std::size_t maxCalls);
std::size_t RecordLimit();
// Calls made while the record was full, since the record was last emptied.
long CallsNotRecorded();

// A copy of the canvas as it stands when the program asks for its n-th key
// (counted from 1 since HeadlessReset), before the key is read. n of 0 or
// less takes none. HeadlessReset drops the request and the copy.
void SnapshotAtRead(int n);
bool SnapshotTaken();
// The copy's pixel (palette index; -1 off the canvas or without a copy).
int SnapshotPixel(int x, int y);
bool SaveSnapshotPng(const char* path);

// Canvas access (palette index 0..15; off-canvas reads give -1).
int Pixel(int x, int y);
// Number of pixels of the given colour in the whole canvas.
long CountPixels(int color);
// PNG of the canvas: a 4-bit palette image at zlib's fastest level.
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
