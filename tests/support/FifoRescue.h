// A FIFO in place of a polygon file, with a helper thread that opens it for
// writing after 5 s: a reader that waits for a writer after all then goes
// on, so that its test ends (and fails) instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace road {

class FifoRescue {
public:
    // Makes the FIFO at `path`; Made() says whether that worked.
    explicit FifoRescue(std::string path) : path_(std::move(path)), made_(mkfifo(path_.c_str(), 0600) == 0)
    {
        if (made_)
            helper_ = std::thread([this] { Rescue(); });
    }
    ~FifoRescue() { Finish(); }
    FifoRescue(const FifoRescue&) = delete;
    FifoRescue& operator=(const FifoRescue&) = delete;

    bool Made() const { return made_; }

    // Ends the helper and removes the FIFO; true when the helper had to open
    // it, that is when the reader waited for a writer.
    bool Finish()
    {
        done_ = true;
        if (helper_.joinable())
            helper_.join();
        if (made_)
            std::remove(path_.c_str());
        made_ = false;
        return rescued_;
    }

private:
    void Rescue()
    {
        for (int n = 0; n < 500 && !done_; ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done_)
            return;
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        rescued_ = fd >= 0;
        if (fd >= 0)
            close(fd);
    }

    std::string path_;
    bool made_;
    std::atomic<bool> done_{false}, rescued_{false};
    std::thread helper_;
};

}  // namespace road
