// The two programs as the tools run them: each one's whole road on the
// headless kit, in a directory of its own, with what it prints caught.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/RunTables.h"

// Which program a tool runs or checks.
enum class CheckedProgram { kAnticlockwise, kClockwise };

// What differs between the two programs for the tools.
struct DemoProgram {
    const char* name;         // as -p gives it: "ar", "cr"
    const char* polygonFile;  // read from the working directory
    DemoRoad road;
    bool ownTableWriter;     // the program has a table writer of its own (WritePolToFile)
    CheckedProgram checked;  // whose reader and edge checks a check uses
};

// The program -p names ("ar" or "cr"), or nullptr.
const DemoProgram* FindDemoProgram(const std::string& name);
const DemoProgram& DemoProgramFor(CheckedProgram program);

// Resets the headless kit, sets the key script (see kit::SetKeyScript),
// keeps no call record, asks for the snapshot at the program's n-th key read
// (0: none) and runs the program's road over `t` in the current directory.
// Returns the road's exit code.
int RunRoadHeadless(const DemoProgram& program, RunTables& t, const std::vector<int>& keys, int snapshotAtRead);

// A fresh directory under the system's temporary directory (its name begins
// with `prefix`), entered on construction; the destructor goes back to the
// directory the process was in and removes it with what it holds. Entered()
// is false, with Why() saying why, when it could not be made or entered.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* prefix);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    bool Entered() const { return entered_; }
    const std::string& Why() const { return why_; }

private:
    std::string home_, path_, why_;
    bool entered_ = false;
};

// Runs `body` with stdout and stderr sent to temporary files and gives back
// what each received (out or err nullptr: that stream goes to /dev/null).
// When the streams cannot be redirected, body runs with them as they are and
// nothing is given back.
void CaptureOutput(const std::function<void()>& body, std::string* out, std::string* err);

// What a road run over a polygon file printed.
struct RoadOutput {
    int exitCode = -1;
    std::string out, err;
};

// Runs the program's road over the polygon file `path` (whatever its name)
// with the keys given: in a scratch directory that holds a link to the file
// under the program's file name, stdout and stderr caught. False, with the
// reason in `why`, when the directory or the link could not be made.
bool RunRoadOnFile(const DemoProgram& program, const char* path, RunTables& t, const std::vector<int>& keys,
                   RoadOutput& output, std::string& why);
