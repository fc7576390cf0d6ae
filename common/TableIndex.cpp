#include "common/TableIndex.h"

#include <cstdio>

#include "common/Tables.h"

int ClampLastIndex(int last, const char* routine)
{
    if (last <= kLastEntry)
        return last;
    std::fprintf(stderr, "%s: last index %d lies past the tables' end, cut to %d\n", routine, last, kLastEntry);
    return kLastEntry;
}

int ClampLastIndexToTables(int last, const char* routine)
{
    if (last >= 0)
        return ClampLastIndex(last, routine);
    std::fprintf(stderr, "%s: last index %d lies before the tables' start, raised to 0\n", routine, last);
    return 0;
}

bool RefuseLastIndex(int last, const char* routine, const char* consequence)
{
    if (last <= kLastEntry)
        return false;
    std::fprintf(stderr, "%s: last index %d lies past the tables' end, %s\n", routine, last, consequence);
    return true;
}

int LastIndexInTables(int last)
{
    return last > kLastEntry ? kLastEntry : last;
}
