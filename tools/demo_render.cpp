// demo_render: runs DemoTavrin-AR or DemoTavrin-CR on the headless kit in a
// given directory with a key script and writes the final picture as a PNG
// (and, on request, the final tables as text).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>

#include "clockwise/PolygonDump.h"
#include "clockwise/SettingsCR.h"
#include "common/PolygonFile.h"
#include "common/RunTables.h"
#include "common/TableDump.h"
#include "common/Tables.h"
#include "kit/headless.h"
#include "tools/HeadlessRoad.h"
#include "tools/PolygonCheck.h"
#include "tools/ToolUsage.h"

namespace {

// The usage text: printed on stdout for -h or --help, and on stderr after a bad argument through
// Usage.
const char kUsage[] =
    "usage: demo_render [-p ar|cr] [-k KEYS] [-t TABLES.txt] [-s] WORKDIR OUTPUT.png\n"
    "       demo_render [-p ar|cr] -c WORKDIR\n"
    "\n"
    "Runs DemoTavrin-AR (or, with -p cr, DemoTavrin-CR) on the headless kit\n"
    "in WORKDIR, which holds its polygon file (DataPellorin-AR.txt, or\n"
    "DataPellorin-CR.txt), and writes the final picture to OUTPUT.png.\n"
    "The banner and every delay take no real time.\n"
    "\n"
    "  -p PROG  the program: ar (DemoTavrin-AR, anticlockwise; the default)\n"
    "           or cr (DemoTavrin-CR, clockwise).\n"
    "  -k KEYS  the keys the program reads, in order. Plain characters stand\n"
    "           for themselves; escapes: \\e Escape (27), \\r Enter (13),\n"
    "           \\n line feed (10), \\t tab (9), \\\\ backslash, and \\N; for the\n"
    "           key value N in decimal (0..255). An extended key is its two\n"
    "           values: \\0;\\77; is the right arrow. After the last key every\n"
    "           read gets Escape, which ends the key loop; so \"m\" shows\n"
    "           Mosaic mode and then ends in Circuit mode.\n"
    "  -s       write the picture as it stood when the program asked for the\n"
    "           key after the script, before that key's redraw: \"-k b -s\"\n"
    "           gives the Border mode picture.\n"
    "  -t FILE  also write the final tables to FILE: the polygon as read, the\n"
    "           polygon, the offset polygon, the circuit and its tags, each\n"
    "           block headed by its last index. With -p cr the clockwise\n"
    "           program's own writer makes them: it writes DataPellorin.txt\n"
    "           in a temporary directory, which is copied to FILE; WORKDIR\n"
    "           is left as it was.\n"
    "\n"
    "  -c       check the polygon file in WORKDIR instead, as the program\n"
    "           will meet it (as check_polygon does): print the reader's\n"
    "           messages, every edge the run will reject (with the check and\n"
    "           the earlier edge), every oblique edge, the chain the\n"
    "           rejections leave, whether the polygon is closed, and what the\n"
    "           whole road meets (a tooth-index stop, a circuit cut, Mosaic\n"
    "           tiles without an inner point, the empty-input road), one line\n"
    "           each; nothing for a good file. No picture is written. Exit\n"
    "           code 0 when nothing was printed, 1 when something was.\n"
    "\n"
    "Relative OUTPUT and FILE names are taken from the directory demo_render\n"
    "is started in. Exit code: the program's, 0; 1 on a failure to write,\n"
    "2 on bad arguments.\n";

// Writes "demo_render: why" (nothing of the sort when why is nullptr) and the usage text on
// stderr; the 2 it returns is what main returns.
int Usage(const char* why)
{
    return BadArguments("demo_render", why, kUsage);
}

// The letters of the key script's escapes and the keys they stand for.
struct KeyEscape {
    char letter;
    int key;
};
// The backslash maps to itself, so "\\" in a key script gives one backslash key; digits are not
// here and go on to the decimal escape.
constexpr KeyEscape kKeyEscapes[] = {{'e', 27}, {'r', 13}, {'n', 10}, {'t', 9}, {'\\', '\\'}};

// The key a letter escape stands for, or -1.
int EscapedKey(char letter)
{
    // A linear search over the five escapes; any other letter gives -1, which makes ParseKeys read
    // a decimal escape instead.
    for (const KeyEscape& e : kKeyEscapes)
        if (e.letter == letter)
            return e.key;
    return -1;
}

// Decodes the key script; false (with a message) on a malformed escape.
bool ParseKeys(const std::string& text, std::vector<int>& keys)
{
    for (std::size_t i = 0; i < text.size(); i++) {
        // Taken as unsigned so that bytes above 127 become keys 128..255 and never negative
        // values.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c != '\\') {
            keys.push_back(c);
            continue;
        }
        // The increment puts i on the letter after the backslash; a backslash that ends the script
        // has no letter and is refused.
        if (++i >= text.size()) {
            std::fprintf(stderr, "demo_render: key script ends in a lone backslash\n");
            return false;
        }
        const int escaped = EscapedKey(text[i]);
        if (escaped >= 0) {
            keys.push_back(escaped);
            continue;
        }
        // The decimal escape "\N;" reads at most four digits. For example, in "\77;" i starts at
        // the first '7', j stops at the ';' and value is 77.
        std::size_t j = i;
        int value = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && j - i < 4)
            value = value * 10 + (text[j++] - '0');
        // Refused: no digit at all, the script ending before the ';', a fifth character that is
        // not ';' (as in "\12345;", which stops after four digits), or a value above 255. "\0;"
        // passes and gives 0, the first half of an extended key.
        if (j == i || j >= text.size() || text[j] != ';' || value > 255) {
            std::fprintf(stderr, "demo_render: bad escape in key script at \"\\%s\"\n", text.c_str() + i);
            return false;
        }
        keys.push_back(value);
        // This leaves i on the ';', which the loop's increment then steps over.
        i = j;
    }
    return true;
}

// The final tables through the clockwise program's writer, which writes its
// file in the working directory: run in a directory of its own, so that
// WORKDIR keeps only what it held, and the file copied to `to`.
bool WriteTablesThroughCR(const RunTables& t, const short VERTEX_ORIG[][2], int J_ORIG, const std::string& to)
{
    // Constructing it enters the new directory. Leaving the function returns to the previous
    // directory and removes the scratch directory with the dump file, after the copy below.
    ScratchDirectory scratch("demo_render");
    if (!scratch.Entered()) {
        std::fprintf(stderr, "demo_render: no directory for %s: %s\n", cr::kDumpFile, scratch.Why().c_str());
        return false;
    }
    // The writer puts its file in the current directory, the scratch one. The last argument is t.W
    // only when the final polygon has an entry (t.J >= 1); otherwise it is -1.
    cr::WritePolToFile(VERTEX_ORIG, t.VERTEX, t.VERTEX0, t.U, t.E, J_ORIG, t.J, t.J, t.J >= 1 ? t.W : -1);
    std::error_code ec;
    // cr::kDumpFile is resolved in the scratch directory, so `to` has to be absolute (main passes
    // it so). An existing file at `to` is overwritten.
    std::filesystem::copy_file(cr::kDumpFile, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "demo_render: cannot copy %s to %s: %s\n", cr::kDumpFile, to.c_str(),
                     ec.message().c_str());
    return !ec;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string keyText, tablesPath, programName = "ar";
    bool snapshotAtScriptEnd = false, checkOnly = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // The three options that take a value. The conditional picks which string gets the next
        // argument; when an option is repeated, the last value is kept.
        if (arg == "-k" || arg == "-t" || arg == "-p") {
            if (i + 1 >= argc)
                return Usage((arg + " needs a value").c_str());
            (arg == "-k" ? keyText : arg == "-t" ? tablesPath : programName) = argv[++i];
        } else if (arg == "-s") {
            snapshotAtScriptEnd = true;
        } else if (arg == "-c") {
            checkOnly = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else {
            positional.push_back(arg);
        }
    }
    // The check ignores -k, -s and -t. It builds the file's path from WORKDIR without entering it.
    if (checkOnly) {
        if (positional.size() != 1)
            return Usage("-c needs WORKDIR alone");
        const DemoProgram* checked = FindDemoProgram(programName);
        if (!checked)
            return Usage(("unknown program " + programName + " (ar or cr)").c_str());
        const std::string file = positional[0] + "/" + checked->polygonFile;
        const int lines = CheckPolygonFile(file.c_str(), checked->checked, stdout);
        std::fflush(stdout);
        return lines > 0 ? 1 : 0;
    }
    if (positional.size() != 2)
        return Usage("need WORKDIR and OUTPUT.png");
    const DemoProgram* program = FindDemoProgram(programName);
    if (!program)
        return Usage(("unknown program " + programName + " (ar or cr)").c_str());

    std::vector<int> keys;
    // ParseKeys has already written what was wrong, so Usage adds only the usage text.
    if (!ParseKeys(keyText, keys))
        return Usage(nullptr);

    namespace fs = std::filesystem;
    std::error_code ec;
    // The names are made absolute before the chdir below, so relative OUTPUT and FILE names are
    // taken from the starting directory.
    const fs::path pngPath = fs::absolute(positional[1], ec);
    const fs::path tablesFile = tablesPath.empty() ? fs::path() : fs::absolute(tablesPath, ec);
    // From here the current directory is WORKDIR, where the road reads the program's polygon file.
    if (chdir(positional[0].c_str()) != 0) {
        std::fprintf(stderr, "demo_render: cannot enter %s: %s\n", positional[0].c_str(), std::strerror(errno));
        return 1;
    }

    // The polygon as the file gives it, read before the road overwrites VERTEX;
    // the road's own read says what the reader has to say.
    static short VERTEX_ORIG[kTableSize][2];
    // The original polygon is read only when tables are asked for. Without -t, J_ORIG_READ keeps
    // its -1.
    int J_READ = 0, J_ORIG_READ = -1;
    if (!tablesPath.empty())
        ReadPolygonQuietly(program->polygonFile, VERTEX_ORIG, J_READ, J_ORIG_READ, nullptr);

    static RunTableStore store;
    RunTables t = store.Tables();

    // With -s the snapshot is taken at the read after the last scripted key. For example, "-k b"
    // has one key, so the snapshot is at read 2, before the redraw for the Escape that read gets.
    // 0 asks for no snapshot.
    const int rc = RunRoadHeadless(*program, t, keys, snapshotAtScriptEnd ? static_cast<int>(keys.size()) + 1 : 0);
    std::fflush(stdout);

    // On the empty-input road there is no circuit: an empty block.
    if (!tablesPath.empty() && program->ownTableWriter) {
        if (!WriteTablesThroughCR(t, VERTEX_ORIG, J_ORIG_READ, tablesFile.string()))
            return 1;
    } else if (!tablesPath.empty()) {
        std::ofstream out(tablesFile);
        WriteTableBlocks(out, VERTEX_ORIG, t.VERTEX, t.VERTEX0, t.U, t.E, J_ORIG_READ, t.J, t.J, t.J >= 1 ? t.W : -1);
        // The stream is closed before it is tested, so a write that fails when the buffer is
        // flushed on close is also reported.
        out.close();
        if (!out) {
            std::fprintf(stderr, "demo_render: cannot write %s\n", tablesFile.c_str());
            return 1;
        }
    }

    // A snapshot exists only if the program reached the read it was asked for. Otherwise -s falls
    // back to the final picture, with a note on stderr.
    const bool fromSnapshot = snapshotAtScriptEnd && kit::SnapshotTaken();
    if (snapshotAtScriptEnd && !fromSnapshot)
        std::fputs("demo_render: the program ended within the key script; -s writes the final picture\n", stderr);
    if (!(fromSnapshot ? kit::SaveSnapshotPng(pngPath.c_str()) : kit::SavePng(pngPath.c_str()))) {
        std::fprintf(stderr, "demo_render: cannot write %s\n", pngPath.c_str());
        return 1;
    }
    // Once the tables and the picture are written, the exit code is the road's own.
    return rc;
}
