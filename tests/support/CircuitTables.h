// Circuit points and the 700-entry tables they live in, for the tests of the
// circuit phases: construction, list routines, tooth repair and completion.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/Tables.h"

namespace circuittest {

// A point as the fixtures load it into a polygon table.
struct P {
    int x, y;
};

// One circuit entry: point, tag and vertex index.
struct Entry {
    int x, y;
    char tag;
    int index;
    bool operator==(const Entry& o) const { return x == o.x && y == o.y && tag == o.tag && index == o.index; }
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e)
{
    return os << "(" << e.x << ", " << e.y << ") '" << e.tag << "' " << e.index;
}

// Entries 0..last of the circuit tables Z, C and I (never past their end).
inline std::vector<Entry> Entries(const short Z[][2], const char C[], const int I[], int last)
{
    std::vector<Entry> out;
    for (int k = 0; k <= last && k < kTableSize; ++k)
        out.push_back({Z[k][0], Z[k][1], C[k], I[k]});
    return out;
}

// What unwritten entries of a poisoned table hold.
constexpr short kPoison = -7777;

// A circuit entry as the poisoned tables below hold it.
struct Pt {
    short x, y;
    char tag;
    int index;
};

// The entries as one line, "(x,y)<tag><index> " each, for comparing lists.
inline std::string Show(const std::vector<Pt>& pts)
{
    std::string s;
    for (const Pt& p : pts)
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")" + p.tag + std::to_string(p.index) + " ";
    return s;
}

// Each table lives in its own 700-entry block, so that the sanitizer sees any
// read or write outside it; unwritten entries hold a poison value.
struct Circuit {
    std::unique_ptr<short[][2]> Z{new short[kTableSize][2]};
    std::unique_ptr<int[]> I{new int[kTableSize]};
    std::unique_ptr<char[]> C{new char[kTableSize]};

    Circuit()
    {
        for (int k = 0; k < kTableSize; ++k) {
            Z[k][0] = Z[k][1] = kPoison;
            I[k] = -555;
            C[k] = '?';
        }
    }
    explicit Circuit(const std::vector<Pt>& pts) : Circuit() { Set(pts); }
    void Set(const std::vector<Pt>& pts)
    {
        for (size_t k = 0; k < pts.size(); ++k) {
            Z[k][0] = pts[k].x;
            Z[k][1] = pts[k].y;
            C[k] = pts[k].tag;
            I[k] = pts[k].index;
        }
    }
    std::vector<Pt> Get(int last) const
    {
        std::vector<Pt> out;
        for (int k = 0; k <= last; ++k)
            out.push_back({Z[k][0], Z[k][1], C[k], I[k]});
        return out;
    }
    // Every entry still holds the poison.
    bool Untouched() const
    {
        for (int k = 0; k < kTableSize; ++k)
            if (Z[k][0] != kPoison || Z[k][1] != kPoison || I[k] != -555 || C[k] != '?')
                return false;
        return true;
    }
};

// A polygon table in its own poisoned 700-entry block.
struct Polygon {
    std::unique_ptr<short[][2]> P{new short[kTableSize][2]};

    Polygon()
    {
        for (int k = 0; k < kTableSize; ++k)
            P[k][0] = P[k][1] = kPoison;
    }
    explicit Polygon(const std::vector<std::pair<short, short>>& pts) : Polygon() { Set(pts); }
    void Set(const std::vector<std::pair<short, short>>& pts)
    {
        for (size_t k = 0; k < pts.size(); ++k) {
            P[k][0] = pts[k].first;
            P[k][1] = pts[k].second;
        }
    }
};

}  // namespace circuittest
