// The text blocks of a run's final tables: counts, five points or ten tags to
// a line, every value followed by " , ".
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/TableDump.h"
#include "common/Tables.h"

namespace {

struct Tables {
    short A[kTableSize][2] = {}, B[kTableSize][2] = {}, C[kTableSize][2] = {}, U[kTableSize][2] = {};
    char E[kTableSize] = {};
    Tables()
    {
        for (int i = 0; i < kTableSize; i++) {
            A[i][0] = static_cast<short>(i);
            A[i][1] = static_cast<short>(-i);
            B[i][0] = B[i][1] = static_cast<short>(100 + i);
            C[i][0] = C[i][1] = static_cast<short>(200 + i);
            U[i][0] = U[i][1] = static_cast<short>(300 + i);
            E[i] = i % 2 ? 'r' : 'b';
        }
    }
    std::string Write(int J_ORIG, int I, int J, int K)
    {
        std::ostringstream out;
        EXPECT_EQ(WriteTableBlocks(out, A, B, C, U, E, J_ORIG, I, J, K), 0);
        return out.str();
    }
};

TEST(TableDump, BlocksInOrderWithTheirLineBreaks)
{
    Tables t;
    // Six points break after the fifth; an empty point block is its count
    // and an empty line; exactly five points leave an empty line; 11 tags
    // end on the separator.
    const std::string text = t.Write(5, -1, 4, 10);
    const std::string want =
        "5\n"
        "0 , 0 , 1 , -1 , 2 , -2 , 3 , -3 , 4 , -4 , \n"
        "5 , -5 , \n"
        "-1\n"
        "\n"
        "4\n"
        "200 , 200 , 201 , 201 , 202 , 202 , 203 , 203 , 204 , 204 , \n"
        "\n"
        "10\n"
        "300 , 300 , 301 , 301 , 302 , 302 , 303 , 303 , 304 , 304 , \n"
        "305 , 305 , 306 , 306 , 307 , 307 , 308 , 308 , 309 , 309 , \n"
        "310 , 310 , \n"
        "10\n"
        "b , r , b , r , b , r , b , r , b , r , \n"
        "b , ";
    EXPECT_EQ(text, want);
}

TEST(TableDump, TenTagsEndTheTextWithALineBreak)
{
    Tables t;
    const std::string text = t.Write(-1, -1, -1, 9);
    const std::string tail = "9\nb , r , b , r , b , r , b , r , b , r , \n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(TableDump, CountsPastTheTablesWriteOnlyTheirEntries)
{
    Tables t;
    const std::string text = t.Write(-1, -1, -1, 5000);
    EXPECT_EQ(text.rfind("5000\n"), text.find("b , r , b , r , b , r , b , r , b , r , \n") - 5);
    // 700 tags: seventy full lines, ending on a line break.
    EXPECT_EQ(text.back(), '\n');
    // The circuit's block stops at U[699] (999, 999).
    EXPECT_NE(text.find("995 , 995 , 996 , 996 , 997 , 997 , 998 , 998 , 999 , 999 , \n\n5000\n"), std::string::npos);
    EXPECT_EQ(text.find("1000 , "), std::string::npos);
}

}  // namespace
