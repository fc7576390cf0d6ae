// Inside the core: the drawing state and the text metrics (the headless
// controls read both).
#pragma once

#include "kit/backend.h"
#include "kit/bgikit.h"

namespace kit {

struct DrawState {
    int color = WHITE;
    int lineStyle = SOLID_LINE;
    unsigned pattern = 1;
    int thickness = 1;
    int fillPattern = SOLID_FILL;
    int fillColor = WHITE;
    int x = 0;
    int y = 0;
    int font = 0;
    int direction = HORIZ_DIR;
    int charSize = 1;
};

DrawState& State();
// Colour, line style, fill, position and text style back to their defaults.
void ResetState();

// Text metrics of the current style (see text.cpp).
int CellHeight();
int CellAverageWidth();
int TextPixelWidth(const char* text);

}  // namespace kit
