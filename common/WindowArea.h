// The window's drawing area and whether a point or a line can be seen in it.
#pragma once

#include "kit/bgikit.h"

// The window's client area is the kit's canvas, pixels
// 0..kit::kCanvasWidth-1 by 0..kit::kCanvasHeight-1.

// The point lies in the window.
bool PointInWindow(int x, int y);

// A 1-pixel line from (x0, y0) to (x1, y1) may touch the window: its
// bounding box meets it. Exact for horizontal and vertical lines; an oblique
// line that passes a corner of the window by may count as touching.
bool LineTouchesWindow(int x0, int y0, int x1, int y1);

// Some point of VERTEX[0..J] lies outside the window (J above 699 counts as 699).
bool PolygonLeavesWindow(const short VERTEX[][2], int J);
