// Point lists drawn as connected lines: outlines, redraw windows and the
// circuit in its alternating colours.
#pragma once

// Each routine draws P[first] .. P[last] as one path of lineto calls; both
// indices must lie inside the tables (last below first draws no line). The
// steps that use them set colour and position in different orders, and the
// routines keep each order call for call.

// moveto P[first], then lineto P[first + 1] .. P[last] in the current colour.
void DrawPolyline(const short P[][2], int first, int last);

// moveto P[first], setcolor(Colour), then lineto P[first + 1] .. P[last].
void DrawPolyline(const short P[][2], int first, int last, int Colour);

// setcolor(Colour), moveto P[first], then lineto P[first] .. P[last]: the
// first line has zero length, so a lone point P[first] still shows.
void TracePolyline(const short P[][2], int first, int last, int Colour);

// The circuit U[0..W] as one path from U[0]: segment s (to U[s]) in LIGHTBLUE
// when s is odd, LIGHTRED when even, so the first is LIGHTBLUE. Leaves the
// colour of the last segment current (the caller's colour when W < 1).
// W must lie inside the tables.
void DrawCircuitSegments(const short U[][2], int W);
