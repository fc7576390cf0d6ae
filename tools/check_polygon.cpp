// check_polygon: says at once what DemoTavrin-AR (or, with -p cr,
// DemoTavrin-CR) will make of a polygon file: the reader's complaints and
// notes, the edges the run will reject and why, oblique edges, the chain the
// rejections leave, whether the polygon closes, and what the program's whole
// road meets on the headless kit. Nothing is shown and nothing waits.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/PolygonCheck.h"
#include "tools/ToolUsage.h"

namespace {

const char kUsage[] =
    "usage: check_polygon [-p ar|cr] FILE\n"
    "\n"
    "Reads the polygon file FILE as DemoTavrin-AR (or, with -p cr,\n"
    "DemoTavrin-CR) reads its own, runs that program's whole road over it\n"
    "without a window and without waiting (its key loop shown Mosaic mode),\n"
    "and prints on stdout, one line each: the reader's messages (with a\n"
    "separator that is a plain number and words after the last point),\n"
    "every edge the run will reject (its end points, the check and the\n"
    "earlier edge or point it meets), every edge that is neither horizontal\n"
    "nor vertical, every such edge that the rejections leave in the chain\n"
    "the run keeps, and whether the polygon and that chain are closed; then\n"
    "what the road meets: a stop at the tooth-index message that waits for a\n"
    "key, a circuit cut at 700 points, a Mosaic tile without an inner point\n"
    "(the console's \"error\" lines), the empty-input road. A file the whole\n"
    "road takes without any of these prints nothing.\n"
    "\n"
    "  -p PROG  ar (DemoTavrin-AR, the default) or cr (DemoTavrin-CR).\n"
    "\n"
    "Exit code: 0 when nothing was printed, 1 when something was, 2 on bad\n"
    "arguments.\n";

int Usage(const char* why)
{
    return BadArguments("check_polygon", why, kUsage);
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
