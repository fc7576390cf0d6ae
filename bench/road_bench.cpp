// Speed of the whole road of each program on the headless kit: the 700-point
// comb through all four display modes ("bpmc"), without a call record (as the
// renderer runs it) and with one (as the tests run it); the PNG of its final
// picture; the 700-point zigzag above the window, whose drawing takes no
// time; and the check of a polygon file (check_polygon) on the comb, which
// runs the whole road too. Figures are printed with their goals, not asserted.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "anticlockwise/RoadAR.h"
#include "clockwise/RoadCR.h"
#include "common/RunTables.h"
#include "kit/headless.h"
#include "tests/support/BigPolygons.h"
#include "tools/PolygonCheck.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The two programs: name, polygon file, road, and the check's name for it.
struct Program {
    const char* name;
    const char* polygonFile;
    DemoRoad road;
    CheckedProgram checked;
};
const Program kPrograms[] = {
    {"DemoTavrin-AR", "DataPellorin-AR.txt", ar::RunDemoTavrinAR, CheckedProgram::kAnticlockwise},
    {"DemoTavrin-CR", "DataPellorin-CR.txt", cr::RunDemoTavrinCR, CheckedProgram::kClockwise},
};

bool WritePolygon(const std::string& path, const std::vector<bigpoly::Pt>& pts)
{
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "%zu\n", pts.size() - 1);
    for (std::size_t k = 0; k < pts.size(); ++k)
        std::fprintf(f, "%d , %d%s", pts[k].first, pts[k].second, k + 1 < pts.size() ? " , " : "\n");
    return std::fclose(f) == 0;
}

// The road's console line and messages go to /dev/null while it runs.
struct Quiet {
    int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
    Quiet()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~Quiet()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(out);
        close(err);
    }
};

struct Run {
    double ms;
    std::size_t calls;
    long virtualMs;
    int J, W;
};

// One road in the working directory with the given keys and record limit.
Run RoadOnce(const Program& program, RunTableStore& store, const char* keys, std::size_t recordLimit)
{
    std::memset(&store, 0, sizeof store);
    RunTables t = store.Tables();
    kit::HeadlessReset();
    kit::SetKeyScript(keys);
    kit::SetRecordLimit(recordLimit);
    Clock::time_point t0, t1;
    {
        Quiet quiet;
        t0 = Clock::now();
        program.road(t);
        t1 = Clock::now();
    }
    return {Ms(t0, t1), kit::CallCount(), kit::Now(), t.J, t.W};
}

struct Spread {
    double min, median;
};

Spread Of(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2]};
}

constexpr int kRuns = 7;

// The check of the polygon file at `file` (the reader and the whole road).
void CheckFigures(const Program& program, const std::string& file, const char* what)
{
    std::vector<double> checkMs;
    int checkLines = 0;
    for (int k = 0; k < kRuns; ++k) {
        std::FILE* report = std::tmpfile();
        if (!report)
            return;
        const Clock::time_point t0 = Clock::now();
        checkLines = CheckPolygonFile(file.c_str(), program.checked, report);
        const Clock::time_point t1 = Clock::now();
        std::fclose(report);
        checkMs.push_back(Ms(t0, t1));
    }
    const Spread c = Of(checkMs);
    std::printf("  check of the %s's file (reader and whole road): %.1f / %.1f ms, %d lines (goal < 200 ms)\n", what,
                c.min, c.median, checkLines);
}

// The figures of one program, run in `dir`.
int Bench(const Program& program, const std::string& dir)
{
    const std::string file = dir + "/" + program.polygonFile;
    const std::string png = dir + "/final.png";
    if (!WritePolygon(file, bigpoly::Comb700())) {
        std::fprintf(stderr, "road_bench: cannot prepare %s\n", file.c_str());
        return 1;
    }
    static RunTableStore store;

    std::vector<double> bare, recorded, pngMs;
    Run last{};
    for (int k = 0; k < kRuns; ++k)
        bare.push_back(RoadOnce(program, store, "bpmc", 0).ms);
    for (int k = 0; k < kRuns; ++k) {
        last = RoadOnce(program, store, "bpmc", kit::kDefaultRecordLimit);
        recorded.push_back(last.ms);
    }
    long pngBytes = 0;
    for (int k = 0; k < kRuns; ++k) {
        const Clock::time_point t0 = Clock::now();
        const bool ok = kit::SavePng(png.c_str());
        const Clock::time_point t1 = Clock::now();
        if (!ok) {
            std::fprintf(stderr, "road_bench: cannot write %s\n", png.c_str());
            return 1;
        }
        pngMs.push_back(Ms(t0, t1));
    }
    if (FILE* f = std::fopen(png.c_str(), "rb")) {
        std::fseek(f, 0, SEEK_END);
        pngBytes = std::ftell(f);
        std::fclose(f);
    }

    const Spread b = Of(bare), r = Of(recorded), p = Of(pngMs);
    std::printf("%s, headless road, 700-point comb, keys \"bpmc\" (J %d, circuit of %d points; min / median of %d)\n",
                program.name, last.J, last.W + 1, kRuns);
    std::printf("  without a call record: %.1f / %.1f ms (goal <= 100 ms)\n", b.min, b.median);
    std::printf("  with the call record:  %.1f / %.1f ms, %zu calls kept\n", r.min, r.median, last.calls);
    std::printf("  PNG of the final picture: %.1f / %.1f ms, %ld bytes (goal <= 30 ms)\n", p.min, p.median, pngBytes);

    CheckFigures(program, file, "700-point comb");

    if (!WritePolygon(file, bigpoly::ZigzagAboveWindow()))
        return 1;
    const Run z = RoadOnce(program, store, "bpmc", kit::kDefaultRecordLimit);
    std::printf(
        "%s, headless road, 700-point zigzag above the window, keys \"bpmc\": %.1f ms, %zu calls kept, "
        "%.1f s of delays\n",
        program.name, z.ms, z.calls, z.virtualMs / 1000.0);
    CheckFigures(program, file, "700-point zigzag");

    std::remove(file.c_str());
    std::remove(png.c_str());
    return 0;
}

}  // namespace

int main()
{
    char dirTemplate[] = "/tmp/road-bench-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("road_bench: mkdtemp");
        return 1;
    }
    const std::string dir = dirTemplate;
    if (chdir(dir.c_str()) != 0) {
        std::fprintf(stderr, "road_bench: cannot enter %s\n", dir.c_str());
        return 1;
    }
    int rc = 0;
    for (const Program& program : kPrograms)
        rc |= Bench(program, dir);
    if (chdir("/") == 0)
        rmdir(dir.c_str());
    return rc;
}
