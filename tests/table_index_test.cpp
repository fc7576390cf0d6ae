// Keeping indices inside the tables: the test of an index, the cut of a
// caller's last index, its stderr line, and the quiet bound of the drawing
// routines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "common/TableIndex.h"
#include "common/Tables.h"

namespace {

// Chooses the options GuardLastIndex gets: a named routine that cuts only past the end, one that
// also raises negatives, and an empty option set that cuts with no stderr line.
enum Routine { kClamp, kClampBothEnds, kQuiet };

struct IndexCase {
    const char* what;
    Routine routine;
    int last;
    int result;
    // Compared exactly, so an empty string means the call must write nothing at all.
    std::string err;  // the whole of stderr
};

// Lets gtest name a failing parameter by its description instead of dumping the struct's bytes.
void PrintTo(const IndexCase& c, std::ostream* os)
{
    *os << c.what;
}

class LastIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LastIndex, StaysInsideTheTables)
{
    const IndexCase& c = GetParam();
    // Capture starts before the call so any line it writes is caught and checked whole.
    testing::internal::CaptureStderr();
    // A value no case expects, so a routine the switch missed fails the check instead of passing
    // by chance.
    int result = -12345;
    switch (c.routine) {
        case kClamp:
            result = GuardLastIndex(c.last, {.Routine = "Walker"});
            break;
        case kClampBothEnds:
            result = GuardLastIndex(c.last, {.Routine = "Walker", .RaiseNegative = true});
            break;
        case kQuiet:
            result = GuardLastIndex(c.last, {});
            break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
}

// Names are built from the index (case0, case1, ...) because the descriptions hold spaces and
// colons, which gtest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastIndex,
    ::testing::Values(IndexCase{"cut: the last entry itself stays", kClamp, 699, 699, ""},
                      IndexCase{"cut: one past the end", kClamp, 700, 699,
                                "Walker: last index 700 lies past the tables' end, cut to 699\n"},
                      IndexCase{"cut: far past the end", kClamp, 5000, 699,
                                "Walker: last index 5000 lies past the tables' end, cut to 699\n"},
                      IndexCase{"cut: a negative index is the caller's affair", kClamp, -3, -3, ""},
                      IndexCase{"cut: zero", kClamp, 0, 0, ""},
                      IndexCase{"both ends: past the end", kClampBothEnds, 701, 699,
                                "Walker: last index 701 lies past the tables' end, cut to 699\n"},
                      IndexCase{"both ends: negative is raised to 0", kClampBothEnds, -4, 0,
                                "Walker: last index -4 lies before the tables' start, raised to 0\n"},
                      IndexCase{"both ends: zero stays", kClampBothEnds, 0, 0, ""},
                      IndexCase{"both ends: inside stays", kClampBothEnds, 350, 350, ""},
                      IndexCase{"quiet: past the end, no line", kQuiet, 900, 699, ""},
                      IndexCase{"quiet: inside stays", kQuiet, 12, 12, ""},
                      IndexCase{"quiet: negative stays", kQuiet, -1, -1, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

struct RefuseCase {
    const char* what;
    int last;
    bool refused;
    std::string err;
};

// With PastEnd set, a refusal shows as a result that differs from the index passed in: 700 comes
// back changed and writes "nothing built", while 699 and -1 come back as given with no line.
TEST(LastIndex, RefusedPastTheEndOnly)
{
    const RefuseCase cases[] = {
        {"the last entry is fine", kLastEntry, false, ""},
        {"one past it is refused", kTableSize, true,
         "Builder: last index 700 lies past the tables' end, nothing built\n"},
        {"a negative index is not refused", -1, false, ""},
    };
    for (const RefuseCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_EQ(GuardLastIndex(c.last, {.Routine = "Builder", .PastEnd = "nothing built"}) != c.last, c.refused);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
}

// n is long long so 3000000000, beyond int, reaches IndexWithin unwrapped.
struct WithinCase {
    const char* what;
    long long n;
    int last;
    bool within;
};

// An index counts only when 0 <= n <= last, so a last of -1 holds nothing and even 0 fails.
TEST(IndexWithin, NamesOnlyTheEntriesUpToTheLast)
{
    const WithinCase cases[] = {
        {"the first entry", 0, 5, true},
        {"the last entry", 5, 5, true},
        {"one past the last", 6, 5, false},
        {"one before the first", -1, 5, false},
        {"the tables' last entry", kLastEntry, kLastEntry, true},
        {"past the tables, beyond int", 3000000000LL, kLastEntry, false},
        {"an empty list holds nothing", 0, -1, false},
    };
    // The description goes into the failure message, since the loop gives every case the same
    // line.
    for (const WithinCase& c : cases)
        EXPECT_EQ(IndexWithin(c.n, c.last), c.within) << c.what;
}

}  // namespace
