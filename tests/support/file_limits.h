#pragma once

// Stand-ins for a full disk and a FIFO in tests of the programs' file handling. Header only.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A full disk for this process while the object lives: files may not grow past `bytes` (the
// file-size limit of `ulimit -f`), so a longer write fails with EFBIG as one on a full disk fails
// with ENOSPC. SIGXFSZ is ignored meanwhile, as the programs ignore it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A FIFO at `path` for tests of paths that must be refused. Should the code under test open it
// anyway and block, a watchdog opens the other end after a few seconds (and again while the
// object lives), so the test fails on its checks instead of hanging.
class TestFifo {
public:
    explicit TestFifo(std::string path) : path_(std::move(path)) {
        EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        watchdog_ = std::thread([this] {
            for (int tick = 1; !stop_; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                Drain();
                if (tick % 30 != 0)
                    continue;
                // Our reading end stays open and drained (a writer blocked in its open goes on to
                // its end); our writing end closes at once (a blocked reader reads the end).
                if (reader_ < 0)
                    reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
                if (const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); writer >= 0)
                    ::close(writer);
            }
        });
    }
    ~TestFifo() {
        stop_ = true;
        watchdog_.join();
        if (reader_ >= 0)
            ::close(reader_);
    }
    TestFifo(const TestFifo&) = delete;
    TestFifo& operator=(const TestFifo&) = delete;

    const std::string& path() const { return path_; }

private:
    void Drain() const {
        char bytes[65536];
        while (reader_ >= 0 && ::read(reader_, bytes, sizeof bytes) > 0) {
        }
    }

    std::string path_;
    std::atomic<bool> stop_{false};
    int reader_ = -1;
    std::thread watchdog_;
};
