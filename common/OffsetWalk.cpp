#include "common/OffsetWalk.h"

#include "common/Geometry.h"
#include "common/Tables.h"

namespace {

bool IsStopTag(const char* StopTags, char tag)
{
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

int OfferToWalk(short U[][2], int K[], char E[], int k, short Px, short Py, int Index, char Tag, int AppendTurn,
                int BackTurns, int Floor, const char* StopTags, int MaxBack, bool& Full)
{
    if (k < 0 || k > kLastEntry) {
        Full = true;
        return k;
    }

    int at;
    if (k < 1 || Turn(U[k - 1], U[k], Px, Py) == AppendTurn) {
        if (k + 1 > kLastEntry) {
            Full = true;
            return k;
        }
        at = k + 1;
    } else {
        // Point k is always replaced; look further back from k - 1.
        int m = k - 1;
        int removed = 0;
        while (m > Floor && m >= 1 && (MaxBack < 0 || removed < MaxBack) && !IsStopTag(StopTags, E[m]) &&
               (BackTurns & WalkTurnBit(Turn(U[m - 1], U[m], Px, Py))) != 0) {
            --m;
            ++removed;
        }
        at = m + 1;
    }

    U[at][0] = Px;
    U[at][1] = Py;
    K[at] = Index;
    E[at] = Tag;
    return at;
}

int WalkAlong(const short List[][2], int ListLast, int From, int To, char ListTag, short EndX, short EndY, int EndIndex,
              char EndTag, short U[][2], int K[], char E[], int k, int AppendTurn, int BackTurns, int Floor,
              const char* StopTags, int MaxBack, bool& Full)
{
    if (From >= To)
        return k;
    if (From + 1 < 0 || To - 1 > ListLast || To - 1 > kLastEntry)
        return -1;

    for (int n = From + 1; n < To; ++n)
        k = OfferToWalk(U, K, E, k, List[n][0], List[n][1], n, ListTag, AppendTurn, BackTurns, Floor, StopTags, MaxBack,
                        Full);
    return OfferToWalk(U, K, E, k, EndX, EndY, EndIndex, EndTag, AppendTurn, BackTurns, Floor, StopTags, MaxBack, Full);
}
