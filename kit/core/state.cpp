// The drawing state, the calls that only change it, and the call record.
#include <cstdio>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {

namespace {
DrawState gState;
std::vector<Call> gCalls;

// Colour numbers outside 0..15 keep their low four bits, as 4-bit palettes do.
int ValidColor(int color, const char* op) {
    if (color >= 0 && color <= 15) return color;
    std::fprintf(stderr, "kit: %s: colour %d is not 0..15, using %d\n", op, color, color & 15);
    return color & 15;
}
}  // namespace

DrawState& State() { return gState; }

void ResetState() { gState = DrawState(); }

std::vector<Call>& CallRecord() { return gCalls; }

void Record(const char* op, std::vector<long> args, const std::string& text) {
    if (!BackendRecordsCalls()) return;
    Call call;
    call.op = op;
    call.args = std::move(args);
    call.text = text;
    call.time = BackendNowMs();
    gCalls.push_back(std::move(call));
}

}  // namespace kit

using kit::Record;
using kit::State;

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag, bool closeflag) {
    Record("initwindow", {width, height, left, top, dbflag ? 1 : 0, closeflag ? 1 : 0}, title ? title : "");
    kit::ResetState();
    kit::ClearCanvas();
    kit::BackendOpen(width, height, title ? title : "", left, top);
    kit::BackendCanvasChanged();
    return 0;
}

void setcolor(int color) {
    Record("setcolor", {color});
    State().color = kit::ValidColor(color, "setcolor");
}

int getcolor() { return State().color; }

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    Record("setlinestyle", {linestyle, static_cast<long>(upattern), thickness});
    // Only solid lines are drawn; the style and pattern are kept for the record.
    State().lineStyle = linestyle;
    State().pattern = upattern;
    if (thickness < 1 || thickness > 15) {
        std::fprintf(stderr, "kit: setlinestyle: thickness %d is not 1..15, using 1\n", thickness);
        thickness = 1;
    }
    State().thickness = thickness;
}

void setfillstyle(int pattern, int color) {
    Record("setfillstyle", {pattern, color});
    // Every pattern fills solid.
    State().fillPattern = pattern;
    State().fillColor = kit::ValidColor(color, "setfillstyle");
}

void moveto(int x, int y) {
    Record("moveto", {x, y});
    State().x = x;
    State().y = y;
}

int getx() { return State().x; }
int gety() { return State().y; }

void delay(int ms) {
    Record("delay", {ms});
    kit::BackendDelay(ms > 0 ? ms : 0);
}

int getch() {
    int key = kit::BackendGetch();
    Record("getch", {key});
    return key;
}

int PlaySoundA(const char* name, void* /*module*/, unsigned long flags) {
    Record("PlaySoundA", {static_cast<long>(flags)}, name ? name : "");
    kit::BackendPlaySound(name, flags);
    return 1;
}
