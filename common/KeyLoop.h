// The key loop of both programs: each key redraws the picture in the display
// mode it selects (Border, Pin, Mosaic, Circuit); any other key ends the loop.
#pragma once

#include "common/Setting.h"

// Every tag other than 'b' becomes 'b' on a polygon vertex, 'r' elsewhere.
void SettleTags(const short VERTEX[][2], int J, const short U[][2], char E[], int W);

// Console line, once for each coordinate of a tile's fill point that
// MosaicTile cannot set (puts adds the line feed).
inline constexpr char kNoFillPointLine[] = "error";

// Corner and fill point of mosaic tile k: the rectangle from VERTEX[k] to the
// offset corner of vertex k + 1 (VERTEX0 is held reversed), or to VERTEX[k + 2]
// when that rectangle would be a line. Returns how many coordinates of the
// fill point could not be set (P shares them with the corner); the tile is
// then left unfilled. A fallback corner past the last point wraps round the
// closed polygon to VERTEX[k + 2 - J].
int MosaicTile(const short VERTEX[][2], const short VERTEX0[][2], int J, int k, short& x_diag, short& y_diag,
               int& x_fill, int& y_fill);

// What differs between the programs' key loops.
//   EdgesWithoutTile: how many of the polygon's last edges get no mosaic
//     tile: tiles k = 0 .. J - 1 - EdgesWithoutTile (at most J tiles).
//   WidePenBeforeCircuitErase: leaving Mosaic mode sets the 2-pixel pen
//     before erasing the thick circuit.
//   TileErasePen: width of the BLACK outline that erases a tile.
struct KeyLoopSettings {
    Setting<int> EdgesWithoutTile;
    Setting<bool> WidePenBeforeCircuitErase;
    Setting<int> TileErasePen;
};

void RunKeyLoop(const short VERTEX[][2], const short VERTEX0[][2], int J, const short U[][2], const char E[], int W,
                short XYmin[][2], short XYmax[][2], double Slope[], const KeyLoopSettings& Settings);
