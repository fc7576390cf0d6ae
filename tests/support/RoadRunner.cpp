/*
 * Runs either program's road in a scratch directory under the headless kit and collects its exit
 * code, stdout, stderr and tables. RunRoad writes or removes the polygon file and hands over to
 * RunRoadAsIs, which resets the kit, loads the keys, makes a zeroed table store, changes into the
 * work directory and captures output around the road. Overloads without a Program use kAR, and
 * string key scripts become one code per byte. MakeTempDir makes unique directories, all deleted
 * at exit.
 */
#include "tests/support/RoadRunner.h"
#include "tests/support/OutputCapture.h"

#include "anticlockwise/RoadAR.h"
#include "anticlockwise/SettingsAR.h"
#include "clockwise/RoadCR.h"
#include "clockwise/SettingsCR.h"
#include "common/RunTables.h"
#include "kit/headless.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace road {

const Program kAR = {"DemoTavrin-AR", ar::kPolygonFile, ar::kSoundFile, ar::RunDemoTavrinAR};
const Program kCR = {"DemoTavrin-CR", cr::kPolygonFile, cr::kSoundFile, cr::RunDemoTavrinCR};
const Program* const kBothPrograms[2] = {&kAR, &kCR};

std::vector<Point> Points(const short table[][2], int last)
{
    std::vector<Point> points;
    // Stops at `last` or at entry 699, whichever comes first. A `last` of -1 gives an empty list.
    for (int k = 0; k <= last && k < 700; ++k)
        points.emplace_back(table[k][0], table[k][1]);
    return points;
}

namespace {

// Every directory MakeTempDir made, removed with what it holds when the test
// program ends, so that test runs leave nothing behind in the temporary
// directory whatever a test wrote there.
std::vector<std::string>& MadeDirs()
{
    static std::vector<std::string> dirs;
    return dirs;
}

void RemoveMadeDirs()
{
    std::error_code ignored;
    for (const std::string& dir : MadeDirs())
        std::filesystem::remove_all(dir, ignored);
}

}  // namespace

std::string MakeTempDir()
{
    const char* base = std::getenv("TMPDIR");
    // Uses TMPDIR when it is set and non-empty, otherwise /tmp. mkdtemp replaces the XXXXXX.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/demotavrin-road-XXXXXX";
    // mkdtemp rewrites its argument in place, so it needs a writable copy ending in a NUL.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    // MadeDirs() builds the static vector before atexit registers the cleanup, so the cleanup runs
    // while the vector still exists.
    if (MadeDirs().empty())
        std::atexit(RemoveMadeDirs);
    MadeDirs().emplace_back(buf.data());
    return std::string(buf.data());
}

RoadResult RunRoad(const Program& program, const std::optional<std::string>& polygonText, const std::vector<int>& keys,
                   const std::string& workDir)
{
    const std::string file = workDir + "/" + program.polygonFile;
    // Removing the file first means a missing text leaves no file rather than one from an earlier
    // run.
    std::remove(file.c_str());
    if (polygonText) {
        std::ofstream out(file, std::ios::binary);
        out << *polygonText;
    }
    return RunRoadAsIs(program, keys, workDir);
}

RoadResult RunRoadAsIs(const Program& program, const std::vector<int>& keys, const std::string& workDir)
{
    kit::HeadlessReset();
    kit::SetKeyScript(keys);

    RoadResult result;
    result.store = std::make_shared<RunTableStore>();  // value-initialised: all zero
    result.tables = result.store->Tables();

    char cwd[4096];
    // The road opens its files by relative name, so it runs in workDir and the old directory is
    // restored afterwards.
    if (!getcwd(cwd, sizeof cwd))
        throw std::runtime_error("getcwd failed");
    if (chdir(workDir.c_str()) != 0)
        throw std::runtime_error("chdir failed: " + workDir);

    // Flushing before capture keeps output buffered by earlier code out of the captured text.
    capture::FlushAll();
    {
        capture::Capture out(1), err(2);
        result.exitCode = program.road(result.tables);
        // The road's buffered output must reach the descriptors while they still point at the
        // capture files.
        capture::FlushAll();
        result.err = err.Finish();
        result.out = out.Finish();
    }
    if (chdir(cwd) != 0)
        throw std::runtime_error("cannot return to the old working directory");

    return result;
}

RoadResult RunRoad(const Program& program, const std::optional<std::string>& polygonText, const std::string& keys,
                   const std::string& workDir)
{
    std::vector<int> codes;
    // Through unsigned char, bytes above 127 become codes 128 to 255 rather than negative values.
    for (unsigned char ch : keys)
        codes.push_back(ch);
    return RunRoad(program, polygonText, codes, workDir);
}

RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::vector<int>& keys,
                   const std::string& workDir)
{
    return RunRoad(kAR, polygonText, keys, workDir);
}

RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::string& keys, const std::string& workDir)
{
    return RunRoad(kAR, polygonText, keys, workDir);
}

RoadResult RunRoadAsIs(const std::vector<int>& keys, const std::string& workDir)
{
    return RunRoadAsIs(kAR, keys, workDir);
}

std::string PolygonFileText(const std::vector<Point>& points)
{
    std::ostringstream text;
    const int last = static_cast<int>(points.size()) - 1;
    // The first line holds the last index, so three points write "2".
    text << last << "\n";
    for (int i = 0; i <= last; ++i) {
        text << points[i].first << " , " << points[i].second;
        if (i < last)
            text << " , ";
        // Every fifth point ends a line. Example: (1,2),(3,4),(5,6) gives "2\n1 , 2 , 3 , 4 , 5 ,
        // 6\n". A multiple of five points leaves an empty last line.
        if ((i + 1) % 5 == 0)
            text << "\n";
    }
    text << "\n";
    return text.str();
}

void WritePolygonFile(const std::string& path, const std::vector<Point>& points)
{
    std::ofstream out(path, std::ios::binary);
    out << PolygonFileText(points);
}

}  // namespace road
