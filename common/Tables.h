// Table sizes and constants shared by both demonstration programs.
#pragma once

// Every point list, edge table and circuit table has this many entries. A
// point list is short[kTableSize][2]: [0] is x, [1] is y (window pixels, y
// downward).
constexpr int kTableSize = 700;
constexpr int kLastEntry = kTableSize - 1;

// Slope value that marks a vertical edge (and an edge of zero length).
constexpr int Xconst = 123456789;

// Message anchor of the on-screen messages.
constexpr int xtext = 12;
constexpr int ytext = 12;

// Turn codes.
constexpr int kRightTurn = 1;
constexpr int kLeftTurn = -1;
constexpr int kReversal = 2;
constexpr int kStraight = -2;
