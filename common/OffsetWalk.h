// The walk that extends a circuit point by point along a point list (the
// polygon or the offset polygon), keeping only turns of one kind.
#pragma once

#include "common/ListRoutines.h"

// Bit of a turn code in a BackTurns mask.
constexpr int WalkTurnBit(int code)
{
    return code == 1 ? 1 : code == -1 ? 2 : code == 2 ? 4 : code == -2 ? 8 : 0;
}

constexpr int kWalkRight = WalkTurnBit(1);
constexpr int kWalkLeft = WalkTurnBit(-1);
constexpr int kWalkReversal = WalkTurnBit(2);
constexpr int kWalkStraight = WalkTurnBit(-2);

// MaxBack of a walk that may remove any number of points.
constexpr int kAnyNumberBack = -1;

// A walk's rule:
//   AppendTurn  the turn code at the last point that appends the offered point
//               (1 for a walk along the offset polygon, -1 along the polygon);
//   BackTurns   the turn codes over which it backs up (a mask of WalkTurnBit);
//   StopTags    tags of points it never backs up over ("" for none);
//   MaxBack     how many points before the last one it may remove
//               (kAnyNumberBack: any).
struct WalkRule {
    int AppendTurn;
    int BackTurns;
    const char* StopTags;
    int MaxBack;
};

// A point offered to a walk: where it lies, its vertex index and its tag.
struct WalkPoint {
    short x, y;
    int Index;
    char Tag;
};

// Offers P to the walk over the circuit Out whose last point is
// Out.U[Out.Last], following Rule, and returns the new last index (Out.Last).
// Floor is the index of the point the walk never removes nor looks below (the
// point before the walk's first point).
// When the turn U[Last-1] -> U[Last] -> P is Rule.AppendTurn, P is appended
// at Last + 1. Otherwise P takes the place of U[Last]; before that, points
// m = Last-1, Last-2, ... above Floor are dropped while U[m] has no stop tag
// and the turn U[m-1] -> U[m] -> P is one of Rule.BackTurns (at most
// Rule.MaxBack of them). With Last < 1 there is no turn to test and P is
// appended. A point that would go past the tables' last entry is not
// written; Out.Full is then set and Out.Last stays as it is.
int OfferToWalk(CircuitWriting& Out, const WalkPoint& P, const WalkRule& Rule, int Floor);

// Offers List[From + 1] up to List[To - 1], each with its own index and
// ListTag, and then End in place of List[To], to the walk over Out (as
// OfferToWalk). Nothing is offered when From >= To.
// Returns the new last index, or -1 (nothing offered, Out untouched) when an
// entry outside List[0 .. ListLast] would be needed.
int WalkAlong(const short List[][2], int ListLast, int From, int To, char ListTag, const WalkPoint& End,
              CircuitWriting& Out, const WalkRule& Rule, int Floor);
