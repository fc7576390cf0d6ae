// The clockwise program's dump of its tables to "DataPellorin.txt": its five
// blocks, their line breaks, the end of the file and its replacement.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "clockwise/PolygonDump.h"
#include "common/Tables.h"
#include "tests/support/RoadRunner.h"

namespace {

// The name is relative, so the dump lands in whatever directory SetUp has changed into.
constexpr const char* kDumpFile = "DataPellorin.txt";

// Five distinguishable point tables and a tag table, 700 entries each.
struct DumpTables {
    // Each table holds values from its own range so that a block in the dump shows which table it
    // came from: ORIG holds k and -k, VERTEX holds 100+k, VERTEX0 holds 200+k, and U holds 300+k
    // and -300-k.
    std::unique_ptr<short[][2]> ORIG{new short[kTableSize][2]}, VERTEX{new short[kTableSize][2]},
        VERTEX0{new short[kTableSize][2]}, U{new short[kTableSize][2]};
    std::unique_ptr<char[]> E{new char[kTableSize]};
    DumpTables()
    {
        for (int k = 0; k < kTableSize; ++k) {
            ORIG[k][0] = static_cast<short>(k);
            ORIG[k][1] = static_cast<short>(-k);
            VERTEX[k][0] = VERTEX[k][1] = static_cast<short>(100 + k);
            VERTEX0[k][0] = VERTEX0[k][1] = static_cast<short>(200 + k);
            U[k][0] = static_cast<short>(300 + k);
            U[k][1] = static_cast<short>(-300 - k);
            // The tags repeat b, r, f, c, so entry k carries the letter k % 4; entry 9, for
            // example, is 'r'.
            E[k] = "brfc"[k % 4];
        }
    }
    // Each count is the index of the last entry to dump, so -1 gives an empty block; K sets the
    // count of both the U points and the E tags.
    int Write(int J_ORIG, int I, int J, int K)
    {
        return cr::WritePolToFile(ORIG.get(), VERTEX.get(), VERTEX0.get(), U.get(), E.get(), J_ORIG, I, J, K);
    }
};

std::string ReadDump()
{
    // The file is read in binary so that every line break is compared exactly as written.
    std::ifstream in(kDumpFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test writes in a fresh working directory of its own.
class CrDump : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Changing into a fresh temporary directory keeps the relative dump file of each test
        // apart from every other test's.
        dir_ = road::MakeTempDir();
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldCwd_ = cwd;
        // If chdir fails the test stops here, so it never writes into the old working directory.
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override
    {
        // The file is removed before changing back, because its relative name only points into the
        // temporary directory until then; rmdir can then succeed on the emptied directory.
        std::remove(kDumpFile);
        ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
        rmdir(dir_.c_str());
    }
    std::string dir_, oldCwd_;
};

TEST_F(CrDump, FiveBlocksInTheirOrder)
{
    DumpTables t;
    // Seven points, an empty block, exactly five points, two points, three tags.
    EXPECT_EQ(t.Write(6, -1, 4, 2), 0);
    EXPECT_EQ(ReadDump(),
              "6\n"
              "0 , 0 , 1 , -1 , 2 , -2 , 3 , -3 , 4 , -4 , \n"
              "5 , -5 , 6 , -6 , \n"
              "-1\n"
              "\n"
              "4\n"
              "200 , 200 , 201 , 201 , 202 , 202 , 203 , 203 , 204 , 204 , \n"
              "\n"
              "2\n"
              "300 , -300 , 301 , -301 , 302 , -302 , \n"
              "2\n"
              "b , r , f , ");
}

TEST_F(CrDump, BlockEndsByCount)
{
    struct Row {
        const char* what;
        int J_ORIG, I, J, K;
        std::string expected;
    };
    const Row rows[] = {
        {"a last index of -1 gives the count and an empty line; no tags end the file on the count's line break", -1, -1,
         -1, -1, "-1\n\n-1\n\n-1\n\n-1\n\n-1\n"},
        {"exactly five points: one full line, then an empty line", 4, -1, -1, -1,
         "4\n0 , 0 , 1 , -1 , 2 , -2 , 3 , -3 , 4 , -4 , \n\n-1\n\n-1\n\n-1\n\n-1\n"},
        {"one point: the line break after the block ends its only line", -1, 0, -1, -1,
         "-1\n\n0\n100 , 100 , \n-1\n\n-1\n\n-1\n"},
    };
    DumpTables t;
    // One DumpTables object serves every row, and each Write replaces the file the row before it
    // left.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(t.Write(row.J_ORIG, row.I, row.J, row.K), 0);
        EXPECT_EQ(ReadDump(), row.expected);
    }
}

TEST_F(CrDump, TenTagsEndTheFileWithALineBreakElevenWithTheSeparator)
{
    DumpTables t;
    t.Write(-1, -1, -1, 9);
    const std::string ten = ReadDump();
    // The ten tags with indices 0 to 9 fill one line exactly, so that line ends with a break; the
    // eleventh tag starts a new line ending only in its separator.
    const std::string tenTail = "\n9\nb , r , f , c , b , r , f , c , b , r , \n";
    ASSERT_GE(ten.size(), tenTail.size());
    EXPECT_EQ(ten.substr(ten.size() - tenTail.size()), tenTail);

    t.Write(-1, -1, -1, 10);
    const std::string eleven = ReadDump();
    const std::string elevenTail = "\n10\nb , r , f , c , b , r , f , c , b , r , \nf , ";
    ASSERT_GE(eleven.size(), elevenTail.size());
    EXPECT_EQ(eleven.substr(eleven.size() - elevenTail.size()), elevenTail);
}

TEST_F(CrDump, ASecondCallReplacesTheFile)
{
    DumpTables t;
    // The first write is made much larger so that a shorter second file shows the file was
    // truncated and not overwritten in place.
    t.Write(30, 30, 30, 30);
    const std::string first = ReadDump();
    t.Write(0, -1, -1, -1);
    const std::string second = ReadDump();
    EXPECT_LT(second.size(), first.size());
    EXPECT_EQ(second, "0\n0 , 0 , \n-1\n\n-1\n\n-1\n\n-1\n");
}

TEST_F(CrDump, WritesIntoTheWorkingDirectory)
{
    DumpTables t;
    t.Write(-1, -1, -1, -1);
    // Opening the file through the absolute directory path confirms where the relative name
    // resolved.
    std::ifstream in(dir_ + "/" + kDumpFile);
    EXPECT_TRUE(in.good());
}

TEST_F(CrDump, AFileThatCannotBeOpenedIsSkippedSilently)
{
    // A directory of that name cannot be opened for writing.
    ASSERT_EQ(mkdir(kDumpFile, 0700), 0);
    DumpTables t;
    // Capturing stderr checks that the failure to open the file prints no message.
    testing::internal::CaptureStderr();
    EXPECT_EQ(t.Write(3, 3, 3, 3), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(rmdir(kDumpFile), 0);
}

}  // namespace
