/*
 * Writes the polygon VERTEX back out as text: a count line, then the points as comma-separated
 * pairs.
 */
#include "anticlockwise/PolygonDump.h"

#include <cstdio>

#include "anticlockwise/SettingsAR.h"
#include "common/Tables.h"

namespace ar {

int WritePolToFile(const short[][2], const short VERTEX[][2], const short[][2], const short[][2], const char[], int,
                   int I, int, int)
{
    FILE* fout = std::fopen(kDumpFile, "w");
    if (!fout)
        return 0;
    if (I > kLastEntry)
        I = kLastEntry;  // the table holds no more points
    std::fprintf(fout, "%d\n", I);
    for (int i = 0; i <= I; ++i) {
        std::fprintf(fout, "%d , %d", VERTEX[i][0], VERTEX[i][1]);
        if (i < I)
            std::fputs(" , ", fout);
        // Five points per line: with I = 6, points 0 to 4 fill the first line and points 5 and 6
        // the second.
        if ((i + 1) % 5 == 0)
            std::fputs("\n", fout);
    }
    std::fputs("\n", fout);
    std::fclose(fout);
    return 0;
}

}  // namespace ar
