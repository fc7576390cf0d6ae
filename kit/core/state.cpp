// The drawing state and the calls that only change it.
#include <cstdio>

#include "kit/backend.h"
#include "kit/core/state.h"

namespace kit {

namespace {
// The one drawing state every call reads and writes; ResetState replaces it whole with a default
// DrawState.
DrawState gState;

// Colour numbers outside 0..15 keep their low four bits, as 4-bit palettes do.
int ValidColor(int color, const char* op)
{
    if (color >= 0 && color <= 15)
        return color;
    // Out-of-range colours are reported once per call and folded, e.g. 17 becomes 1 and -1 becomes
    // 15.
    std::fprintf(stderr, "kit: %s: colour %d is not 0..15, using %d\n", op, color, color & 15);
    return color & 15;
}
}  // namespace

DrawState& State()
{
    return gState;
}

void ResetState()
{
    gState = DrawState();
}

}  // namespace kit

using kit::Record;
using kit::RecordWithText;
using kit::State;

int initwindow(int width, int height, const char* title, int left, int top, bool dbflag, bool closeflag)
{
    // The two flags are only recorded, as 0 or 1; a null title is passed to the backend as an
    // empty string.
    RecordWithText(kit::Op::kInitwindow, title, width, height, left, top, dbflag ? 1 : 0, closeflag ? 1 : 0);
    // State is reset and the canvas cleared before the backend opens, so the first frame it is
    // told about is blank.
    kit::ResetState();
    kit::ClearCanvas();
    kit::BackendOpen(width, height, title ? title : "", left, top);
    kit::BackendCanvasChanged();
    return 0;
}

void setcolor(int color)
{
    Record(kit::Op::kSetcolor, color);
    State().color = kit::ValidColor(color, "setcolor");
}

int getcolor()
{
    return State().color;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness)
{
    Record(kit::Op::kSetlinestyle, linestyle, upattern, thickness);
    // Only solid lines are drawn; the style and pattern are kept for the record.
    State().lineStyle = linestyle;
    State().pattern = upattern;
    // Out-of-range thickness falls back to 1, not to the nearest bound: 20 gives 1.
    if (thickness < 1 || thickness > 15) {
        std::fprintf(stderr, "kit: setlinestyle: thickness %d is not 1..15, using 1\n", thickness);
        thickness = 1;
    }
    State().thickness = thickness;
}

void setfillstyle(int pattern, int color)
{
    Record(kit::Op::kSetfillstyle, pattern, color);
    // Every pattern fills solid.
    State().fillPattern = pattern;
    State().fillColor = kit::ValidColor(color, "setfillstyle");
}

void moveto(int x, int y)
{
    Record(kit::Op::kMoveto, x, y);
    State().x = x;
    State().y = y;
}

int getx()
{
    return State().x;
}
int gety()
{
    return State().y;
}

void delay(int ms)
{
    Record(kit::Op::kDelay, ms);
    // Negative delays are passed on as 0.
    kit::BackendDelay(ms > 0 ? ms : 0);
}

int getch()
{
    // The key is recorded only after the backend returns it, so the record holds the value
    // returned.
    int key = kit::BackendGetch();
    Record(kit::Op::kGetch, key);
    return key;
}

int PlaySoundA(const char* name, void* /*module*/, unsigned long flags)
{
    RecordWithText(kit::Op::kPlaySoundA, name, flags);
    kit::BackendPlaySound(name, flags);
    // Returns 1 whatever the backend does.
    return 1;
}
