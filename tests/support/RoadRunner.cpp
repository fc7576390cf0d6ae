#include "RoadRunner.h"
#include "OutputCapture.h"

#include "anticlockwise/RoadAR.h"
#include "kit/headless.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace road {

namespace {

struct RoadArrays {
    short VERTEX[700][2], WERTEX[700][2], XYmin[700][2], XYmax[700][2];
    double Slope[700];
    int IndSharedEdge[700];
    short VERTEX0[700][2], H[700][2], Z[700][2], U[700][2];
    char C[700], E[700];
    int I[700], K[700];
};

void CopyPoints(PointTable& to, const short from[700][2])
{
    for (int k = 0; k < 700; ++k) {
        to[k][0] = from[k][0];
        to[k][1] = from[k][1];
    }
}

}  // namespace

std::vector<Point> RoadTables::Points(const PointTable& table, int last)
{
    std::vector<Point> points;
    for (int k = 0; k <= last && k < 700; ++k)
        points.emplace_back(table[k][0], table[k][1]);
    return points;
}

std::string MakeTempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/demotavrin-road-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    return std::string(buf.data());
}

RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::vector<int>& keys,
                   const std::string& workDir)
{
    const std::string file = workDir + "/DataPellorin-AR.txt";
    std::remove(file.c_str());
    if (polygonText) {
        std::ofstream out(file, std::ios::binary);
        out << *polygonText;
    }
    return RunRoadAsIs(keys, workDir);
}

RoadResult RunRoadAsIs(const std::vector<int>& keys, const std::string& workDir)
{
    kit::HeadlessReset();
    kit::SetKeyScript(keys);

    auto arrays = std::make_unique<RoadArrays>();  // value-initialised: all zero
    RoadResult result;
    int J = 0, J_ORIG = 0, W = 0, WW = 0;

    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        throw std::runtime_error("getcwd failed");
    if (chdir(workDir.c_str()) != 0)
        throw std::runtime_error("chdir failed: " + workDir);

    capture::FlushAll();
    {
        capture::Capture out(1), err(2);
        RoadArrays& a = *arrays;
        result.exitCode = ar::RunDemoTavrinAR(a.VERTEX, a.WERTEX, a.XYmin, a.XYmax, a.Slope, a.IndSharedEdge, a.VERTEX0,
                                          a.H, a.Z, a.C, a.I, a.U, a.E, a.K, J, J_ORIG, W, WW);
        capture::FlushAll();
        result.err = err.Finish();
        result.out = out.Finish();
    }
    if (chdir(cwd) != 0)
        throw std::runtime_error("cannot return to the old working directory");

    const RoadArrays& a = *arrays;
    RoadTables& t = result.tables;
    CopyPoints(t.VERTEX, a.VERTEX);
    CopyPoints(t.WERTEX, a.WERTEX);
    CopyPoints(t.XYmin, a.XYmin);
    CopyPoints(t.XYmax, a.XYmax);
    CopyPoints(t.VERTEX0, a.VERTEX0);
    CopyPoints(t.H, a.H);
    CopyPoints(t.Z, a.Z);
    CopyPoints(t.U, a.U);
    for (int k = 0; k < 700; ++k) {
        t.Slope[k] = a.Slope[k];
        t.IndSharedEdge[k] = a.IndSharedEdge[k];
        t.I[k] = a.I[k];
        t.K[k] = a.K[k];
        t.C[k] = a.C[k];
        t.E[k] = a.E[k];
    }
    t.J = J;
    t.J_ORIG = J_ORIG;
    t.W = W;
    t.WW = WW;
    return result;
}

RoadResult RunRoad(const std::optional<std::string>& polygonText, const std::string& keys,
                   const std::string& workDir)
{
    std::vector<int> codes;
    for (unsigned char ch : keys)
        codes.push_back(ch);
    return RunRoad(polygonText, codes, workDir);
}

std::string PolygonFileText(const std::vector<Point>& points)
{
    std::ostringstream text;
    const int last = static_cast<int>(points.size()) - 1;
    text << last << "\n";
    for (int i = 0; i <= last; ++i) {
        text << points[i].first << " , " << points[i].second;
        if (i < last)
            text << " , ";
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
