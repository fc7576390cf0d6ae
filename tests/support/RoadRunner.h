// Runs the whole road of either program on the headless kit, in a temporary
// working directory, and hands back what it printed and its final tables.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/RunTables.h"

namespace road {

// One of the two programs as the road tests run it.
struct Program {
    const char* name;         // "DemoTavrin-AR", "DemoTavrin-CR"
    const char* polygonFile;  // read from the working directory
    const char* soundFile;    // the name the road plays
    DemoRoad road;
};
extern const Program kAR;
extern const Program kCR;
// Both, for tests that hold for either program.
extern const Program* const kBothPrograms[2];

using Point = std::pair<int, int>;

// Points 0..last of a point table (at most its 700 entries), for easy comparison.
std::vector<Point> Points(const short table[][2], int last);

struct RoadResult {
    int exitCode = -1;
    std::string out;  // what the road wrote to stdout
    std::string err;  // what the road wrote to stderr
    // The road's tables and scalars after the run, kept in `store` (shared by
    // the copies of this result).
    std::shared_ptr<RunTableStore> store;
    RunTables tables{};
};

// A fresh empty directory under the system's temporary directory; it goes,
// with what it holds, when the test program ends.
std::string MakeTempDir();

// Resets the headless kit, sets the key script, writes `polygonText` as the
// program's polygon file into `workDir` (no file when it is empty), runs the
// program's road there over fresh zeroed tables and restores the working
// directory.
RoadResult RunRoad(const Program& program, const std::optional<std::string>& polygonText, const std::vector<int>& keys,
                   const std::string& workDir);
RoadResult RunRoad(const Program& program, const std::optional<std::string>& polygonText, const std::string& keys,
                   const std::string& workDir);
// The same in `workDir` as it stands (whatever polygon file is there).
RoadResult RunRoadAsIs(const Program& program, const std::vector<int>& keys, const std::string& workDir);

// The anticlockwise program (kAR) in each of the three.
RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::vector<int>& keys,
                   const std::string& workDir);
RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::string& keys, const std::string& workDir);
RoadResult RunRoadAsIs(const std::vector<int>& keys, const std::string& workDir);

// The polygon file's text for these points: the last index, then
// "x , y" pairs joined by " , ", five pairs to a line.
std::string PolygonFileText(const std::vector<Point>& points);
// Writes that text to `path`.
void WritePolygonFile(const std::string& path, const std::vector<Point>& points);

}  // namespace road
