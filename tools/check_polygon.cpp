// check_polygon: says at once what DemoTavrin-AR (or, with -p cr,
// DemoTavrin-CR) will make of a polygon file: the reader's complaints, the
// edges the run will reject and why, oblique edges, and whether the polygon
// closes. Nothing is shown and nothing waits.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/PolygonCheck.h"

namespace {

const char kUsage[] =
    "usage: check_polygon [-p ar|cr] FILE\n"
    "\n"
    "Reads the polygon file FILE as DemoTavrin-AR (or, with -p cr,\n"
    "DemoTavrin-CR) reads its own, runs that program's edge checks over it\n"
    "without a window and without waiting, and prints on stdout, one line\n"
    "each: the reader's messages, every edge the run will reject (its end\n"
    "points, the check and the earlier edge or point it meets), every edge\n"
    "that is neither horizontal nor vertical, and whether the polygon is\n"
    "closed. A good file prints nothing.\n"
    "\n"
    "  -p PROG  ar (DemoTavrin-AR, the default) or cr (DemoTavrin-CR).\n"
    "\n"
    "Exit code: 0 when nothing was printed, 1 when something was, 2 on bad\n"
    "arguments.\n";

int Usage(const char* why)
{
    if (why)
        std::fprintf(stderr, "check_polygon: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string programName = "ar";
    const char* file = nullptr;
    bool optionsDone = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (!optionsDone && arg == "-p") {
            if (i + 1 >= argc)
                return Usage("-p needs a value");
            programName = argv[++i];
        } else if (!optionsDone && (arg == "-h" || arg == "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else if (file) {
            return Usage("give one FILE");
        } else {
            file = argv[i];
        }
    }
    if (!file)
        return Usage("need FILE");
    if (programName != "ar" && programName != "cr")
        return Usage(("unknown program " + programName + " (ar or cr)").c_str());
    const CheckedProgram program = programName == "cr" ? CheckedProgram::kClockwise : CheckedProgram::kAnticlockwise;
    const int lines = CheckPolygonFile(file, program, stdout);
    std::fflush(stdout);
    return lines > 0 ? 1 : 0;
}
