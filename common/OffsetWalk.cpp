/*
 * Extends a circuit point by point: OfferToWalk either appends the offered point or rewinds over
 * points the turn rule rejects. WalkAlong feeds it a run of list points and then an end point.
 * Out.Last and Out.Full carry the state from one offer to the next.
 */
#include "common/OffsetWalk.h"

#include "common/Geometry.h"
#include "common/Tables.h"

namespace {

bool IsStopTag(const char* StopTags, char tag)
{
    // A null StopTags means no stop tags, the same as "".
    if (StopTags == nullptr)
        return false;
    for (const char* s = StopTags; *s != '\0'; ++s)
        if (*s == tag)
            return true;
    return false;
}

int Turn(const short A[2], const short B[2], short Px, short Py)
{
    return FunGeAngle2(A[0], A[1], B[0], B[1], Px, Py);
}

}  // namespace

int OfferToWalk(CircuitWriting& Out, const WalkPoint& P, const WalkRule& Rule, int Floor)
{
    const int k = Out.Last;
    if (k < 0 || k > kLastEntry) {
        Out.Full = true;
        return k;
    }

    short(*U)[2] = Out.U;
    int at;
    // With Last below 1 there is no turn to test, so the point is appended.
    if (k < 1 || Turn(U[k - 1], U[k], P.x, P.y) == Rule.AppendTurn) {
        if (k + 1 > kLastEntry) {
            Out.Full = true;
            return k;
        }
        at = k + 1;
    } else {
        // Point k is always replaced; look further back from k - 1.
        int m = k - 1;
        int removed = 0;
        // Example: with Last = 5, if the turn at U[4] is a back turn and the one at U[3] is not, m
        // ends at 3 and P is written at 4, dropping points 4 and 5.
        while (m > Floor && m >= 1 && (Rule.MaxBack < 0 || removed < Rule.MaxBack) &&
               !IsStopTag(Rule.StopTags, Out.E[m]) &&
               (Rule.BackTurns & WalkTurnBit(Turn(U[m - 1], U[m], P.x, P.y))) != 0) {
            --m;
            ++removed;
        }
        at = m + 1;
    }

    PutCircuitEntry(U, Out.K, Out.E, at, P.x, P.y, P.Index, P.Tag);
    Out.Last = at;
    return at;
}

int WalkAlong(const short List[][2], int ListLast, int From, int To, char ListTag, const WalkPoint& End,
              CircuitWriting& Out, const WalkRule& Rule, int Floor)
{
    if (From >= To)
        return Out.Last;
    // Checked before any offer, so a -1 result leaves Out untouched.
    if (From + 1 < 0 || To - 1 > ListLast || To - 1 > kLastEntry)
        return -1;

    for (int n = From + 1; n < To; ++n)
        OfferToWalk(Out, {List[n][0], List[n][1], n, ListTag}, Rule, Floor);
    return OfferToWalk(Out, End, Rule, Floor);
}
