// Keeping indices inside the 700-entry tables: the test of an index and the
// guard of a caller's last index.
#pragma once

// True when 0 <= n <= last: n names one of the entries 0..last (the written
// entries of a table, or all of them with last = 699).
constexpr bool IndexWithin(long long n, int last)
{
    return n >= 0 && n <= last;
}

// What GuardLastIndex does with a last index outside the tables.
//   Routine        named in the line on stderr; nullptr: no line at all
//   PastEnd        what the line says happens to a last index past 699
//   RaiseNegative  a negative last index is raised to 0 (otherwise it is
//                  returned as it is, the caller's affair)
struct LastIndexRule {
    const char* Routine = nullptr;
    const char* PastEnd = "cut to 699";
    bool RaiseNegative = false;
};

// last, cut to the tables' last entry (699) when it lies past it and, with
// Rule.RaiseNegative, raised to 0 when it is negative. Each change gives one
// line on stderr when Rule names a routine:
//   "<Routine>: last index <last> lies past the tables' end, <PastEnd>\n"
//   "<Routine>: last index <last> lies before the tables' start, raised to 0\n".
// A routine that refuses a last index past the end tests the result against
// its argument.
int GuardLastIndex(int last, const LastIndexRule& Rule);
