/*
 * Redirects one standard descriptor into a temporary file with dup2, keeping a duplicate of the
 * original to put back. Finish restores the descriptor first, then rewinds the file and reads it
 * whole.
 */
#include "tests/support/OutputCapture.h"

#include <unistd.h>

#include <iostream>
#include <stdexcept>

namespace capture {

void FlushAll()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

Capture::Capture(int fd) : fd_(fd)
{
    file_ = std::tmpfile();
    if (!file_)
        throw std::runtime_error("tmpfile failed");
    saved_ = dup(fd_);
    dup2(fileno(file_), fd_);
}

Capture::~Capture()
{
    // saved_ is -1 after Restore, so the descriptor is never restored twice.
    if (saved_ >= 0)
        Restore();
    if (file_)
        std::fclose(file_);
}

std::string Capture::Finish()
{
    Restore();
    std::string text;
    std::rewind(file_);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0)
        text.append(buf, n);
    return text;
}

void Capture::Restore()
{
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
}

}  // namespace capture
