/*
 * Runs one of the demo programs headless on a chosen polygon file and keeps what it prints.
 * kDemoPrograms pairs each program name with its polygon file name, its road function and its
 * checked-program kind, and FindDemoProgram and DemoProgramFor look entries up. RunRoadOnFile
 * enters a fresh temporary directory, links the given file there under the program's own polygon
 * file name, and runs RunRoadHeadless inside CaptureOutput. CaptureOutput sends stdout and stderr
 * to temporary files and reads them back afterwards.
 */
#include "tools/HeadlessRoad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "anticlockwise/RoadAR.h"
#include "anticlockwise/SettingsAR.h"
#include "clockwise/RoadCR.h"
#include "clockwise/SettingsCR.h"
#include "kit/headless.h"

namespace {

const DemoProgram kDemoPrograms[] = {
    {"ar", ar::kPolygonFile, ar::RunDemoTavrinAR, false, CheckedProgram::kAnticlockwise},
    {"cr", cr::kPolygonFile, cr::RunDemoTavrinCR, true, CheckedProgram::kClockwise},
};

// The whole text of a temporary file, from its start.
std::string ReadBack(std::FILE* f)
{
    std::string text;
    // The body has just written to this file, so its position is at the end; reading starts over
    // from the beginning.
    std::rewind(f);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    return text;
}

}  // namespace

const DemoProgram* FindDemoProgram(const std::string& name)
{
    for (const DemoProgram& p : kDemoPrograms)
        if (name == p.name)
            return &p;
    return nullptr;
}

const DemoProgram& DemoProgramFor(CheckedProgram program)
{
    // Any value other than kClockwise gets entry 0, "ar". The indices follow the order of
    // kDemoPrograms.
    return program == CheckedProgram::kClockwise ? kDemoPrograms[1] : kDemoPrograms[0];
}

int RunRoadHeadless(const DemoProgram& program, RunTables& t, const std::vector<int>& keys, int snapshotAtRead)
{
    // The reset comes first so that the key script and the record limit apply to a fresh kit. A
    // snapshotAtRead of 0 or less takes no snapshot.
    kit::HeadlessReset();
    kit::SetKeyScript(keys);
    kit::SetRecordLimit(0);  // nothing here reads the call record
    if (snapshotAtRead > 0)
        kit::SnapshotAtRead(snapshotAtRead);
    return program.road(t);
}

ScratchDirectory::ScratchDirectory(const char* prefix)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    home_ = fs::current_path(ec).string();
    std::string pattern = (fs::temp_directory_path(ec) / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp fills in the XXXXXX of pattern in place, and that becomes path_.
    if (ec || home_.empty() || !mkdtemp(pattern.data())) {
        why_ = std::string("cannot make a directory: ") + std::strerror(errno);
        return;
    }
    path_ = pattern;
    if (chdir(path_.c_str()) != 0) {
        why_ = "cannot enter " + path_ + ": " + std::strerror(errno);
        return;
    }
    entered_ = true;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    // The old directory is restored only if chdir succeeded. A directory that was made is removed
    // even if it was never entered.
    if (entered_)
        std::filesystem::current_path(home_, ignored);
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

void CaptureOutput(const std::function<void()>& body, std::string* out, std::string* err)
{
    // Flushing before dup2 keeps earlier buffered text out of the capture files.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::FILE* outFile = out ? std::tmpfile() : nullptr;
    std::FILE* errFile = err ? std::tmpfile() : nullptr;
    // If any handle failed, nothing is redirected, the body still runs, and *out and *err are left
    // untouched.
    const bool redirected = savedOut >= 0 && savedErr >= 0 && null >= 0 && (outFile || !out) && (errFile || !err);
    if (redirected) {
        // A stream with a null out or err pointer goes to /dev/null.
        dup2(outFile ? fileno(outFile) : null, STDOUT_FILENO);
        dup2(errFile ? fileno(errFile) : null, STDERR_FILENO);
    }
    body();
    // This flush moves the body's buffered output into the files before the old streams are
    // restored.
    std::fflush(stdout);
    std::fflush(stderr);
    if (redirected) {
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedErr, STDERR_FILENO);
    }
    for (int fd : {null, savedOut, savedErr})
        if (fd >= 0)
            close(fd);
    for (auto [file, text] : {std::pair{outFile, out}, std::pair{errFile, err}}) {
        if (!file)
            continue;
        if (redirected)
            *text = ReadBack(file);
        std::fclose(file);
    }
}

bool RunRoadOnFile(const DemoProgram& program, const char* path, RunTables& t, const std::vector<int>& keys,
                   RoadOutput& output, std::string& why)
{
    std::error_code ec;
    // The run happens inside the scratch directory, so a relative path would no longer resolve
    // there.
    const std::filesystem::path target = std::filesystem::absolute(path, ec);
    ScratchDirectory scratch("check_polygon");
    if (!scratch.Entered()) {
        why = scratch.Why();
        return false;
    }
    // The program opens its usual file name, and that name now leads to the chosen file.
    std::filesystem::create_symlink(target, program.polygonFile, ec);
    if (ec) {
        why = "cannot link " + target.string() + " into " + program.polygonFile + ": " + ec.message();
        return false;
    }
    // A nonzero exit of the program still returns true; its code is kept in output.exitCode.
    CaptureOutput([&] { output.exitCode = RunRoadHeadless(program, t, keys, 0); }, &output.out, &output.err);
    return true;
}
