// Point tables (short L[700][2]) to and from lists of (x, y) pairs, and the
// staircase chain that fills a table to its last entry.
#pragma once

#include <utility>
#include <vector>

namespace pointlist {

using Points = std::vector<std::pair<int, int>>;

// Writes the points into L from entry 0 on.
inline void Fill(short L[][2], const Points& pts)
{
    for (size_t k = 0; k < pts.size(); ++k) {
        L[k][0] = static_cast<short>(pts[k].first);
        L[k][1] = static_cast<short>(pts[k].second);
    }
}

// Entries from..to of L.
inline Points List(const short L[][2], int from, int to)
{
    Points out;
    for (int k = from; k <= to; ++k)
        out.emplace_back(L[k][0], L[k][1]);
    return out;
}

// An open chain of `points` corners, one grid step right, then one down, and so on.
inline Points Staircase(int points)
{
    Points chain;
    for (int k = 0; k < points; ++k)
        chain.emplace_back(12 * ((k + 1) / 2), 12 * (k / 2));
    return chain;
}

}  // namespace pointlist
