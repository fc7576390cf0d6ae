// Helpers for the edge check and edge validation tests: point lists with
// their edge tables, and the kit's call record as readable lines.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/Geometry.h"
#include "common/Tables.h"
#include "kit/bgikit.h"
#include "kit/headless.h"

namespace edgetest {

using Points = std::vector<std::pair<int, int>>;

// A point list of 700 entries and its edge tables, as the validation has them.
struct Polygon {
    short VERTEX[kTableSize][2] = {};
    short XYmin[kTableSize][2] = {};
    short XYmax[kTableSize][2] = {};
    double Slope[kTableSize] = {};
    int Ind[kTableSize] = {};
    int J = 0;
};

inline void Load(Polygon& p, const Points& pts)
{
    p.J = static_cast<int>(pts.size()) - 1;
    for (int k = 0; k <= p.J; ++k) {
        p.VERTEX[k][0] = static_cast<short>(pts[k].first);
        p.VERTEX[k][1] = static_cast<short>(pts[k].second);
    }
    for (int k = 1; k <= p.J; ++k)
        Arena(p.VERTEX, p.XYmin, p.XYmax, p.Slope, k, Xconst);
}

// A fresh window with an empty call record and the clock at 0.
inline void FreshWindow()
{
    kit::HeadlessReset();
    initwindow(1900, 1000, "Windows BGI", 0, 0, false, true);
    kit::ClearCalls();
}

inline std::string Xy(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

// The call record as lines "op(args)"; outtextxy also names the colour it
// was drawn in: "outtextxy(62,12,c12,<text>)". With `ops` given, only those.
inline std::vector<std::string> Trace(std::initializer_list<const char*> ops = {})
{
    std::set<std::string> keep(ops.begin(), ops.end());
    std::vector<std::string> out;
    int colour = WHITE;
    for (const kit::Call& c : kit::Calls()) {
        if (c.op == "setcolor" && !c.args.empty())
            colour = static_cast<int>(c.args[0]);
        if (!keep.empty() && !keep.count(c.op))
            continue;
        std::string line = c.op + "(";
        for (size_t a = 0; a < c.args.size(); ++a)
            line += (a ? "," : "") + std::to_string(c.args[a]);
        if (c.op == "outtextxy")
            line += ",c" + std::to_string(colour) + "," + c.text;
        out.push_back(line + ")");
    }
    return out;
}

inline std::string Call(const char* op, std::initializer_list<long> args)
{
    std::string line = std::string(op) + "(";
    bool first = true;
    for (long a : args) {
        line += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    return line + ")";
}

inline std::string Text(int colour, const char* text)
{
    return "outtextxy(62,12,c" + std::to_string(colour) + "," + text + ")";
}

// Sum of all recorded delays.
inline long TotalDelay()
{
    long sum = 0;
    for (const kit::Call& c : kit::CallsNamed("delay"))
        sum += c.args[0];
    return sum;
}

}  // namespace edgetest
