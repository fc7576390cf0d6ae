/*
 * Runs a program's road with stdout pointing into a pipe that is already full, so the road's first
 * write to stdout blocks. A watcher thread polls /proc until it sees the calling thread inside
 * write(1, ...), then records the kit call count, whether the last call played a sound, and how
 * far the polygon file has been read. It then drains the pipe until end of file and keeps only
 * what followed the filler. The filling, the redirection and the restore must come in this order,
 * or the drain never ends.
 */
#include "tests/support/ConsoleLineStop.h"
#include "tests/support/OutputCapture.h"

#include "kit/headless.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace road {

namespace {

// Fills the pipe's buffer through its write end; returns the bytes written.
long FillPipe(int writeEnd)
{
    // Non-blocking, so the fill stops with EAGAIN instead of hanging once the pipe is full.
    fcntl(writeEnd, F_SETFL, O_NONBLOCK);
    long filled = 0;
    const std::string block(4096, '#');
    for (ssize_t n; (n = write(writeEnd, block.data(), block.size())) > 0 || (n < 0 && errno == EINTR);)
        filled += n > 0 ? n : 0;
    // Single bytes take up whatever room is left that is smaller than one block.
    for (ssize_t n; (n = write(writeEnd, block.data(), 1)) > 0;)
        filled += n;
    // O_NONBLOCK belongs to the open file description that fd 1 will share after dup2, so it must
    // be cleared for the road's write to wait rather than fail.
    fcntl(writeEnd, F_SETFL, 0);
    return filled;
}

// Whether thread `tid` stands in write(1, ...).
bool InWriteToStdout(long tid)
{
    // The first field of this file is the number of the system call the thread is blocked in,
    // followed by its arguments in hex, so fd 1 shows as 0x1.
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string line;
    std::getline(in, line);
    return line.rfind(std::to_string(SYS_write) + " 0x1 ", 0) == 0;
}

// How far the descriptor open on `path` has read, or -1.
long ReadPosition(const std::string& path)
{
    // Descriptors 0 to 2 are skipped, and each link target is compared with `path` character for
    // character.
    for (int fd = 3; fd < 1024; ++fd) {
        char target[4096];
        const ssize_t len = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
        if (len <= 0 || std::string(target, static_cast<size_t>(len)) != path)
            continue;
        // fdinfo is read as key/value pairs until the "pos:" line, which holds the current offset.
        std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
        std::string key;
        long value = -1;
        while (info >> key >> value)
            if (key == "pos:")
                return value;
    }
    return -1;
}

}  // namespace

ConsoleLineMoment RunUntilConsoleLine(const Program& program, const std::string& polygonText, const std::string& keys,
                                      const std::string& workDir)
{
    const std::string file = workDir + "/" + program.polygonFile;
    std::ofstream(file, std::ios::binary) << polygonText;

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe failed");
    const long filler = FillPipe(pipeFds[1]);

    ConsoleLineMoment seen;
    // The road runs on this thread, so this is the thread id the watcher inspects.
    const long roadThread = syscall(SYS_gettid);
    std::thread watcher([&] {
        // 1000 polls at 10 ms each gives about 10 s before giving up.
        for (int n = 0; n < 1000 && !seen.reached; ++n) {
            seen.reached = InWriteToStdout(roadThread);
            if (!seen.reached)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (seen.reached) {
            const std::vector<kit::Call>& calls = kit::Calls();  // the road is blocked: nothing changes it
            seen.calls = static_cast<long>(calls.size());
            seen.soundLast = !calls.empty() && calls.back().op == "PlaySoundA" && !calls.back().text.empty();
            seen.filePos = ReadPosition(file);
        }
        std::string all;
        char buf[65536];
        // These reads also unblock the road once the snapshot is taken. End of file comes only
        // after fd 1 is restored, because the other write end was closed right after dup2.
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);)
            all.append(buf, n > 0 ? static_cast<size_t>(n) : 0);
        // Example: with a filler of 65536 bytes and 65560 bytes read, the road wrote 24 bytes.
        seen.stdoutAfter = all.size() >= static_cast<size_t>(filler) ? all.substr(filler) : "(filler lost)";
    });

    // Flushing first keeps earlier buffered output out of the full pipe.
    capture::FlushAll();
    const int savedOut = dup(1);
    dup2(pipeFds[1], 1);
    close(pipeFds[1]);
    kit::HeadlessReset();
    kit::SetKeyScript(keys);
    auto store = std::make_unique<RunTableStore>();
    RunTables tables = store->Tables();
    char cwd[4096];
    // If this fails, the road never runs, exitCode stays -1, and the watcher times out before
    // draining.
    const bool moved = getcwd(cwd, sizeof cwd) && chdir(workDir.c_str()) == 0;
    if (moved)
        seen.exitCode = program.road(tables);
    capture::FlushAll();
    dup2(savedOut, 1);  // the pipe's last writer goes: the watcher reads to its end
    close(savedOut);
    watcher.join();
    close(pipeFds[0]);
    if (moved && chdir(cwd) != 0)
        throw std::runtime_error("cannot return to the old working directory");
    seen.J_ORIG = tables.J_ORIG;
    return seen;
}

}  // namespace road
