// Turns a collected chain into the program's polygon: straight points out,
// started at its rightmost (lowest) vertex, brought into one rotation sense.
#pragma once

// The rotation sense a closed polygon is brought into, named by the turn code
// it then shows at its start vertex (and at every convex corner).
constexpr int kSenseAnticlockwise = -1;
constexpr int kSenseClockwise = 1;

// ChainCollected below: whether the validation collected a chain at all.
constexpr bool kChainCollected = true;
constexpr bool kNoChainCollected = false;

// Builds VERTEX[0..J] from the collected chain WERTEX[0..J] (WERTEX is scratch
// afterwards), draws it in WHITE when J > 0 and refills edge-table entries
// 0..J-1. Sense decides the orientation: a closed polygon is reversed when it
// turns the other way at its start vertex; an open chain is turned so that its
// start vertex comes first (anticlockwise) or last (clockwise).
// ChainCollected is false when no chain was collected at all (empty file): the
// polygon is then the single point (0, 0).
void NormalisePolygon(short VERTEX[][2], short WERTEX[][2], short XYmin[][2], short XYmax[][2], double Slope[], int& J,
                      bool ChainCollected, int Sense);
