// Runs a window program and reports how long it took to reach its key loop:
// the moment its main thread starts a wait for a key (a futex wait that
// lasts at least a second, after the first delay: delays sleep in
// clock_nanosleep, drawing runs, and before the first delay the thread may
// wait for its window to open), found by looking at /proc/PID/syscall every
// half millisecond. Then the program is killed.
//   keyloop_time WORKDIR PROGRAM
// prints "keyloop MS cpu MS" (the program's CPU time up to then), or
// "ended MS" when the program ended first; exit code 1 on a failure.
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The number of the system call the thread sleeps in, -1 while it runs (or on a failure).
long SyscallOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/syscall", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return -1;
    char buf[64] = {};
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0 || buf[0] < '0' || buf[0] > '9')
        return -1;
    return std::strtol(buf, nullptr, 10);
}

// User and system CPU of the whole process so far, in ms.
double CpuMs(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    std::FILE* f = std::fopen(path, "r");
    if (!f)
        return -1;
    char buf[1024] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::string s(buf, n);
    const size_t close = s.rfind(')');
    if (close == std::string::npos)
        return -1;
    // Fields after the command name: state is the 3rd, utime the 14th, stime the 15th.
    const char* p = s.c_str() + close + 2;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(p, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: keyloop_time WORKDIR PROGRAM\n");
        return 1;
    }
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        if (chdir(argv[1]) != 0)
            _exit(127);
        const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0)
            _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        execl(argv[2], argv[2], static_cast<char*>(nullptr));
        _exit(127);
    }
    bool delayed = false;
    bool waiting = false;
    Clock::time_point since{};
    double cpuAtWait = 0;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::printf("ended %.1f\n", Ms(t0, Clock::now()));
            return 0;
        }
        const auto now = Clock::now();
        if (Ms(t0, now) > 600000)
            break;
        const long call = SyscallOf(pid);
        if (call == SYS_clock_nanosleep || call == SYS_nanosleep)
            delayed = true;
        if (delayed && call == SYS_futex) {
            if (!waiting) {
                waiting = true;
                since = now;
                cpuAtWait = CpuMs(pid);
            } else if (Ms(since, now) >= 1000) {
                std::printf("keyloop %.1f cpu %.1f\n", Ms(t0, since), cpuAtWait);
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return 0;
            }
        } else {
            waiting = false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::fprintf(stderr, "keyloop_time: no key loop within 600 s\n");
    return 1;
}
