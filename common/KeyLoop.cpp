/*
 * Runs the display loop: each key from getch selects a mode (B border, P pin, C circuit, M
 * mosaic), the picture is blanked in BLACK and that mode draws its own. The loop starts as if 'b'
 * had been the last key and ends after the first key outside these four. Leaving mosaic mode first
 * erases the thick circuit and every tile. SettleTags sets the 'b' and 'r' tags that pin mode
 * shows, and MosaicTile gives each tile's corner and inner fill point.
 */
#include "common/KeyLoop.h"

#include <cstdio>

#include "common/Overlaps.h"
#include "common/Polylines.h"
#include "common/TableIndex.h"
#include "common/Tables.h"
#include "kit/bgikit.h"

namespace {

bool IsModeKey(char key)
{
    switch (key) {
        case 'B':
        case 'b':
        case 'P':
        case 'p':
        case 'C':
        case 'c':
        case 'M':
        case 'm':
            return true;
        default:
            return false;
    }
}

bool IsMosaicKey(char key)
{
    return key == 'M' || key == 'm';
}

// One step of the fill point from P toward the corner; false when they agree.
bool FillCoordinateToward(int from, int to, int& fill)
{
    // One pixel from P toward the corner, so that floodfill starts inside the rectangle rather
    // than on its outline.
    if (from < to)
        fill = from + 1;
    else if (from > to)
        fill = from - 1;
    else
        return false;
    return true;
}

}  // namespace

// A point already tagged 'b' keeps it; any other becomes 'b' when it equals some polygon vertex,
// such as U[k] = (10, 20) matching VERTEX[3], and 'r' otherwise.
void SettleTags(const short VERTEX[][2], int J, const short U[][2], char E[], int W)
{
    J = GuardLastIndex(J, {});
    W = GuardLastIndex(W, {});
    for (int k = 0; k <= W; k++) {
        if (E[k] == 'b')
            continue;
        E[k] = 'r';
        for (int q = 0; q <= J; q++) {
            if (U[k][0] == VERTEX[q][0] && U[k][1] == VERTEX[q][1]) {
                E[k] = 'b';
                break;
            }
        }
    }
}

int MosaicTile(const short VERTEX[][2], const short VERTEX0[][2], int J, int k, short& x_diag, short& y_diag,
               int& x_fill, int& y_fill)
{
    // Returning 2 marks both fill coordinates unset, so the caller leaves the tile unfilled; the
    // fill point keeps its old values.
    if (k < 0 || k >= J || J > kLastEntry) {
        x_diag = VERTEX[0][0];
        y_diag = VERTEX[0][1];
        return 2;
    }
    const short Px = VERTEX[k][0];
    const short Py = VERTEX[k][1];
    // VERTEX0 is held reversed: with J = 5, tile k = 0 takes its corner from VERTEX0[4].
    x_diag = VERTEX0[J - 1 - k][0];
    y_diag = VERTEX0[J - 1 - k][1];
    if (Px != x_diag && Py != y_diag) {
        FillCoordinateToward(Px, x_diag, x_fill);
        FillCoordinateToward(Py, y_diag, y_fill);
        return 0;
    }

    // With J = 6 and k = 5, next is 7 and wraps to 1, the point after the closing vertex.
    int next = k + 2;
    if (next > J)
        next -= J;  // the point after the closing vertex is VERTEX[1]
    if (next > J)
        next = J;
    x_diag = VERTEX[next][0];
    y_diag = VERTEX[next][1];
    int unset = 0;
    if (!FillCoordinateToward(Px, x_diag, x_fill))
        unset++;
    if (!FillCoordinateToward(Py, y_diag, y_fill))
        unset++;
    return unset;
}

void RunKeyLoop(const short VERTEX[][2], const short VERTEX0[][2], int J, const short U[][2], const char E[], int W,
                short XYmin[][2], short XYmax[][2], double Slope[], const KeyLoopSettings& Settings)
{
    // Counted from J before the guard, then capped: J = 10 with EdgesWithoutTile = 1 gives tiles k
    // = 0 .. 8; a negative count draws no tile.
    int TileCount = J - Settings.EdgesWithoutTile;
    J = GuardLastIndex(J, {});
    W = GuardLastIndex(W, {});
    if (TileCount > J)
        TileCount = J;

    char t = 'b';
    short x_diag = 0, y_diag = 0;
    int x_fill = 0, y_fill = 0;

    while (IsModeKey(t)) {
        const char CC = static_cast<char>(getch());

        // Only when the previous key was M and this one is not, so the black fill erases the white
        // tiles before the blanking below.
        if (IsMosaicKey(t) && !IsMosaicKey(CC)) {
            if (Settings.WidePenBeforeCircuitErase)
                setlinestyle(0, 1, 2);
            setcolor(BLACK);
            DrawPolyline(U, 0, W);
            for (int k = 0; k < TileCount; k++) {
                const bool fillable = MosaicTile(VERTEX, VERTEX0, J, k, x_diag, y_diag, x_fill, y_fill) == 0;
                setlinestyle(0, 1, 1);
                setcolor(LIGHTMAGENTA);
                rectangle(VERTEX[k][0], VERTEX[k][1], x_diag, y_diag);
                setfillstyle(SOLID_FILL, BLACK);
                if (fillable)
                    floodfill(x_fill, y_fill, LIGHTMAGENTA);
                setlinestyle(0, 1, Settings.TileErasePen);
                setcolor(BLACK);
                rectangle(VERTEX[k][0], VERTEX[k][1], x_diag, y_diag);
            }
        }

        // Whatever any mode may have drawn goes, 1 pixel wide.
        setcolor(BLACK);
        // Runs for every key, even the one that ends the loop, before any mode draws.
        setlinestyle(0, 1, 1);
        DrawPolyline(VERTEX0, 0, J);
        for (int s = 0; s <= W; s++)
            Cross(U[s][0], U[s][1], 6, BLACK, BLACK);
        DrawPolyline(VERTEX, 0, J);
        DrawPolyline(U, 0, W);

        if (CC == 'B' || CC == 'b') {
            setcolor(LIGHTCYAN);
            DrawPolyline(VERTEX0, 0, J);
            setcolor(WHITE);
            DrawPolyline(VERTEX, 0, J);
        }

        if (!IsMosaicKey(CC))
            DrawCircuitSegments(U, W);

        EdgeSharing(U, XYmin, XYmax, Slope, W, Xconst);

        if (CC == 'P' || CC == 'p') {
            for (int s = 0; s <= W; s++) {
                if (E[s] == 'b')
                    Cross(U[s][0], U[s][1], 6, WHITE, LIGHTMAGENTA);
                else if (E[s] == 'r')
                    Cross(U[s][0], U[s][1], 6, WHITE, LIGHTCYAN);
            }
        }

        if (IsMosaicKey(CC)) {
            setcolor(BLACK);
            DrawPolyline(U, 0, W);
            for (int k = 0; k < TileCount; k++) {
                const int unset = MosaicTile(VERTEX, VERTEX0, J, k, x_diag, y_diag, x_fill, y_fill);
                // One "error" line for each fill coordinate MosaicTile could not set.
                for (int e = 0; e < unset; e++)
                    std::puts(kNoFillPointLine);
                setcolor(LIGHTMAGENTA);
                rectangle(VERTEX[k][0], VERTEX[k][1], x_diag, y_diag);
                setfillstyle(SOLID_FILL, WHITE);
                // No fill point inside a tile that is a line: outline only.
                if (unset == 0)
                    floodfill(x_fill, y_fill, LIGHTMAGENTA);
                setcolor(LIGHTGRAY);
                rectangle(VERTEX[k][0], VERTEX[k][1], x_diag, y_diag);
            }
            setlinestyle(0, 1, 2);
            DrawCircuitSegments(U, W);
            EdgeSharing(U, XYmin, XYmax, Slope, W, Xconst);
        }

        // The mode test at the top sees this key only after it has been drawn, so a closing key
        // still leaves the blanked picture with circuit and shared edges.
        t = CC;
    }
}
