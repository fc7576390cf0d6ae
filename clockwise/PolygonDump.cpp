#include "clockwise/PolygonDump.h"

#include <fstream>

#include "clockwise/SettingsCR.h"
#include "common/TableDump.h"

namespace cr {

int WritePolToFile(const short VERTEX_ORIG[][2], const short VERTEX[][2], const short VERTEX0[][2], const short U[][2],
                   const char E[], int J_ORIG, int I, int J, int K)
{
    // A stream that failed to open ignores every write.
    std::ofstream out(kDumpFile, std::ios::out | std::ios::trunc);
    WriteTableBlocks(out, VERTEX_ORIG, VERTEX, VERTEX0, U, E, J_ORIG, I, J, K);
    out.close();
    return 0;
}

}  // namespace cr
