/*
 * Writes a run's point tables and tags as text blocks. Each block is headed by the last index the
 * caller passed, even when fewer rows follow.
 */
#include "common/TableDump.h"

#include "common/TableIndex.h"

namespace {

void WritePointBlock(std::ostream& out, const short P[][2], int last)
{
    out << last << std::endl;
    const int end = GuardLastIndex(last, {});  // the count line says what the caller holds
    for (int i = 0; i <= end; i++) {
        out << P[i][0] << " , " << P[i][1] << " , ";
        // A line break follows entries 4, 9, and so on; with last = 6, five points go on the first
        // line and two on the second, then the closing line feed.
        if ((i + 1) % 5 == 0)
            out << std::endl;
    }
    out << std::endl;
}

}  // namespace

int WriteTableBlocks(std::ostream& out, const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2],
                     const short U[][2], const char E[], int J_ORIG, int I, int J, int K)
{
    WritePointBlock(out, VERTEX_ORIG, J_ORIG);
    WritePointBlock(out, VERTEX, I);
    WritePointBlock(out, VERTEX0, J);
    WritePointBlock(out, U, K);

    out << K << std::endl;
    // Cut in the same way as the point blocks, so the head shows K as given while at most 700 tags
    // follow.
    const int end = GuardLastIndex(K, {});
    for (int i = 0; i <= end; i++) {
        out << E[i] << " , ";
        if ((i + 1) % 10 == 0)
            out << std::endl;
    }
    return 0;
}
