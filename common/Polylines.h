// Point lists drawn as connected lines: the circuit in its alternating colours.
#pragma once

// The circuit U[0..W] as one path from U[0]: segment s (to U[s]) in LIGHTBLUE
// when s is odd, LIGHTRED when even, so the first is LIGHTBLUE. Leaves the
// colour of the last segment current (the caller's colour when W < 1).
// W must lie inside the tables.
void DrawCircuitSegments(const short U[][2], int W);
