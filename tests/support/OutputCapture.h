// Sending stdout or stderr into a string while the code under test runs.
#pragma once

#include <cstdio>
#include <string>

namespace capture {

// Flushes std::cout, std::cerr, stdout and stderr, so that nothing written
// before a capture starts (or before it ends) lands on the wrong side of it.
void FlushAll();

// Sends one standard descriptor (1 or 2) into an anonymous file until
// Finish(), which gives back what was written; the destructor restores the
// descriptor should Finish() never be called.
class Capture {
public:
    explicit Capture(int fd);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::string Finish();

private:
    void Restore();
    int fd_;
    int saved_ = -1;
    FILE* file_ = nullptr;
};

}  // namespace capture
