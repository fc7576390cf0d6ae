/*
 * Clamps a last index to the tables' range and writes each change to stderr only when the rule
 * names a routine.
 */
#include "common/TableIndex.h"

#include <cstdio>

#include "common/Tables.h"

int GuardLastIndex(int last, const LastIndexRule& Rule)
{
    if (last > kLastEntry) {
        if (Rule.Routine != nullptr)
            std::fprintf(stderr, "%s: last index %d lies past the tables' end, %s\n", Rule.Routine, last, Rule.PastEnd);
        return kLastEntry;
    }
    // Without RaiseNegative, -1 comes back as -1, so a caller's loop from 0 to it runs no time.
    if (last < 0 && Rule.RaiseNegative) {
        if (Rule.Routine != nullptr)
            std::fprintf(stderr, "%s: last index %d lies before the tables' start, raised to 0\n", Rule.Routine, last);
        return 0;
    }
    return last;
}
