/*
 * Tests points, a line's bounding box and a polygon's vertices against the canvas, with x in
 * 0..kCanvasWidth - 1 and y in 0..kCanvasHeight - 1.
 */
#include "common/WindowArea.h"

#include "common/Tables.h"

bool PointInWindow(int x, int y)
{
    return x >= 0 && x < kit::kCanvasWidth && y >= 0 && y < kit::kCanvasHeight;
}

bool LineTouchesWindow(int x0, int y0, int x1, int y1)
{
    // Only the bounding box is tested, so a diagonal whose box meets the window counts as touching
    // it.
    const int left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
    const int top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
    return right >= 0 && left < kit::kCanvasWidth && bottom >= 0 && top < kit::kCanvasHeight;
}

bool PolygonLeavesWindow(const short VERTEX[][2], int J)
{
    // Cut so that the loop stays inside the table; a negative J tests no point and gives false.
    if (J > kLastEntry)
        J = kLastEntry;
    for (int k = 0; k <= J; ++k)
        if (!PointInWindow(VERTEX[k][0], VERTEX[k][1]))
            return true;
    return false;
}
