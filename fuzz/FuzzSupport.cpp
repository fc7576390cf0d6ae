/*
 * Gives the libFuzzer harnesses a private scratch directory and a way to run a target with its
 * stdout and stderr diverted into two capture files there. Initialize must run first: it
 * duplicates stderr for reports, creates the directory and its capture files, records the starting
 * directory and rewrites argv. Each run is then bracketed by RunCapture::Start, which redirects
 * descriptors 1 and 2 and enters the scratch directory, and Finish, which restores both, returns
 * home and reads then empties the captures. Report and Fail write to the duplicated descriptor, so
 * their lines survive both the redirection and libFuzzer's closing of the target's output.
 */
#include "fuzz/FuzzSupport.h"

#include <fcntl.h>
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// Plain stderr until Initialize replaces it with a duplicate, so a report made before Initialize
// still appears.
int gReportFd = 2;
std::string gScratch;
// Opened once and reused by every run; ReadAll empties them after reading, so each run's capture
// starts empty.
int gOutFd = -1, gErrFd = -1;
int gHomeFd = -1;  // the directory the fuzzer was started in

void RemoveScratch()
{
    // The capture files plus the polygon file names the harnesses write; rmdir fails and leaves
    // the directory if any other file remains in it.
    for (const char* name :
         {"/.stdout", "/.stderr", "/DataPellorin-AR.txt", "/DataPellorin-CR.txt", "/DataPellorin_AR.txt"})
        unlink((gScratch + name).c_str());
    rmdir(gScratch.c_str());
}

std::string ReadAll(int fd)
{
    std::string text;
    char buf[4096];
    // The descriptor shares its offset with the dup2'd descriptor 1 or 2, which the run left at
    // the end, so it must rewind before reading.
    lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, static_cast<size_t>(n));
    }
    // Truncating and rewinding lets the next run's output start at offset 0 without the bytes of
    // this one.
    if (ftruncate(fd, 0) != 0)
        Fail("cannot empty a capture file");
    lseek(fd, 0, SEEK_SET);
    return text;
}

// A prefix match that skips argv[0], so "-close_fd_mask=0" also counts as the flag being given.
bool HasFlag(int argc, char** argv, const char* flag)
{
    const size_t n = std::strlen(flag);
    for (int k = 1; k < argc; ++k)
        if (std::strncmp(argv[k], flag, n) == 0)
            return true;
    return false;
}

// One line to the harness's own stderr: the prefix, then the message.
void ReportLine(const char* prefix, const char* format, va_list ap)
{
    char line[4096];
    // A message longer than 4095 characters is cut off by vsnprintf, not overflowed.
    std::vsnprintf(line, sizeof line, format, ap);
    dprintf(gReportFd, "%s%s\n", prefix, line);
}

}  // namespace

void Report(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    ReportLine("", format, ap);
    va_end(ap);
}

void Fail(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    ReportLine("INVARIANT BROKEN: ", format, ap);
    va_end(ap);
    // Aborting makes libFuzzer treat the run as a crash and save the input.
    std::abort();
}

void Initialize(int* argc, char*** argv, const char* harness)
{
    // Duplicated before libFuzzer applies -close_fd_mask, so this descriptor stays open even when
    // fd 2 is closed.
    gReportFd = dup(2);
    if (gReportFd < 0)
        gReportFd = 2;
    // Sanitizer reports go where the harness's own messages go.
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(gReportFd)));

    const char* base = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp; harness name H gives "/tmp/H-XXXXXX", whose X's
    // mkdtemp replaces.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + harness + "-XXXXXX";
    // mkdtemp rewrites its argument in place, so it needs a writable NUL-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        Fail("cannot make a scratch directory under %s", pattern.c_str());
    gScratch = buf.data();
    gOutFd = open((gScratch + "/.stdout").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    gErrFd = open((gScratch + "/.stderr").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (gOutFd < 0 || gErrFd < 0)
        Fail("cannot make the capture files in %s", gScratch.c_str());
    // Kept so Finish can fchdir back no matter which directory the run left behind.
    gHomeFd = open(".", O_RDONLY | O_DIRECTORY);
    if (gHomeFd < 0)
        Fail("cannot open the working directory");
    // Runs only on a normal exit; the abort in Fail skips atexit handlers.
    std::atexit(RemoveScratch);

    // The extra flags live as long as the process: libFuzzer keeps the strings.
    static std::vector<char*> args;
    static std::string artifactFlag;
    args.assign(*argv, *argv + *argc);
    if (!HasFlag(*argc, *argv, "-close_fd_mask="))
        args.push_back(const_cast<char*>("-close_fd_mask=3"));
    if (!HasFlag(*argc, *argv, "-artifact_prefix=") && !HasFlag(*argc, *argv, "-exact_artifact_path=")) {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) {
            // The trailing slash makes libFuzzer's artifact names land inside this directory,
            // which stays fixed while runs change directory.
            artifactFlag = std::string("-artifact_prefix=") + cwd + "/";
            args.push_back(artifactFlag.data());
        }
    }
    // argv stays NULL-terminated, and argc counts the entries without that terminator.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

const std::string& ScratchDir()
{
    return gScratch;
}

void WriteScratchFile(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = gScratch + "/" + name;
    // Only a null pointer with size 0 removes the file; a non-null pointer with size 0 creates an
    // empty file.
    if (!data && size == 0) {
        unlink(path.c_str());
        return;
    }
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        Fail("cannot write %s", path.c_str());
    size_t done = 0;
    // Loops because write may store fewer bytes than asked.
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            Fail("cannot write %s", path.c_str());
        done += static_cast<size_t>(n);
    }
    close(fd);
}

void RunCapture::Start()
{
    // Flushing first keeps earlier buffered harness output out of the capture files.
    std::fflush(stdout);
    std::fflush(stderr);
    savedOut_ = dup(1);
    savedErr_ = dup(2);
    dup2(gOutFd, 1);
    dup2(gErrFd, 2);
    if (chdir(gScratch.c_str()) != 0)
        Fail("cannot enter %s", gScratch.c_str());
}

void RunCapture::Finish()
{
    // Flushing before restoring puts the run's buffered output into the captures rather than onto
    // the real descriptors.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut_, 1);
    dup2(savedErr_, 2);
    close(savedOut_);
    close(savedErr_);
    out = ReadAll(gOutFd);
    err = ReadAll(gErrFd);
    if (fchdir(gHomeFd) != 0)
        Fail("cannot return from %s", gScratch.c_str());
}

// Empty output passes; otherwise, for example, "a\n\nb\n" fails at its second line feed, and a tab
// fails as a byte below 32.
void CheckStderrLines(const std::string& err, const char* what)
{
    if (err.empty())
        return;
    if (err.back() != '\n')
        Fail("%s: stderr does not end with a line feed: \"%s\"", what, err.c_str());
    size_t lineStart = 0;
    for (size_t k = 0; k < err.size(); ++k) {
        const unsigned char ch = static_cast<unsigned char>(err[k]);
        if (ch == '\n') {
            if (k == lineStart)
                Fail("%s: an empty line on stderr: \"%s\"", what, err.c_str());
            lineStart = k + 1;
        } else if (ch < 32 || ch > 126) {
            Fail("%s: stderr holds byte 0x%02x, not plain text", what, ch);
        }
    }
}

void PoisonRegion(void* p, size_t n)
{
    // Without AddressSanitizer these macros do nothing, and the guard pattern alone catches stray
    // writes.
    ASAN_POISON_MEMORY_REGION(p, n);
}

void UnpoisonRegion(void* p, size_t n)
{
    ASAN_UNPOISON_MEMORY_REGION(p, n);
}

}  // namespace fuzz
