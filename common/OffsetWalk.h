// The walk that extends a circuit point by point along a point list (the
// polygon or the offset polygon), keeping only turns of one kind.
//
// A walk is set up by:
//   AppendTurn  the turn code at the last point that appends the offered point
//               (1 for a walk along the offset polygon, -1 along the polygon);
//   BackTurns   the turn codes over which it backs up (a mask of WalkTurnBit);
//   Floor       the index of the point it never removes nor looks below
//               (the point before the walk's first point);
//   StopTags    tags of points it never backs up over ("" for none);
//   MaxBack     how many points before the last one it may remove (-1: any).
#pragma once

// Bit of a turn code in a BackTurns mask.
constexpr int WalkTurnBit(int code)
{
    return code == 1 ? 1 : code == -1 ? 2 : code == 2 ? 4 : code == -2 ? 8 : 0;
}

constexpr int kWalkRight = WalkTurnBit(1);
constexpr int kWalkLeft = WalkTurnBit(-1);
constexpr int kWalkReversal = WalkTurnBit(2);
constexpr int kWalkStraight = WalkTurnBit(-2);

// Offers P (with its vertex index and tag) to the walk over U, K, E whose last
// point is U[k], and returns the new last index.
// When the turn U[k-1] -> U[k] -> P is AppendTurn, P is appended at k + 1.
// Otherwise P takes the place of U[k]; before that, points m = k-1, k-2, ...
// above Floor are dropped while U[m] has no stop tag and the turn
// U[m-1] -> U[m] -> P is one of BackTurns (at most MaxBack of them).
// With k < 1 there is no turn to test and P is appended.
// A point that would go past the tables' last entry is not written; Full is
// then set to true and k is returned unchanged.
int OfferToWalk(short U[][2], int K[], char E[], int k, short Px, short Py, int Index, char Tag, int AppendTurn,
                int BackTurns, int Floor, const char* StopTags, int MaxBack, bool& Full);

// Offers List[From + 1] up to List[To - 1], each with its own index and
// ListTag, and then the end point (EndX, EndY) with EndIndex and EndTag in
// place of List[To]. Nothing is offered when From >= To.
// Returns the new last index, or -1 (nothing offered) when an entry outside
// List[0 .. ListLast] would be needed.
int WalkAlong(const short List[][2], int ListLast, int From, int To, char ListTag, short EndX, short EndY, int EndIndex,
              char EndTag, short U[][2], int K[], char E[], int k, int AppendTurn, int BackTurns, int Floor,
              const char* StopTags, int MaxBack, bool& Full);
