#pragma once

#include <QByteArray>

#include <csignal>
#include <cstdlib>
#include <string>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// A virtual X server (Xvfb) of the test program's own, on the first free display, ended with the
// object (or with the test program, should it be killed). For tests of what only a real window system shows: exposes, the input queue.
class VirtualXServer {
public:
    VirtualXServer() = default;
    ~VirtualXServer()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // Starts the server; its display (":N"), or empty when it did not start within 20 s.
    QByteArray Start()
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return {};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test program killed takes its server with it
            const std::string fd = std::to_string(pipe[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        const QByteArray display = ReadDisplay(pipe[0]);
        ::close(pipe[0]);
        return display;
    }

private:
    // The server writes its display number, then a new line, once it takes clients.
    static QByteArray ReadDisplay(int fd)
    {
        QByteArray number;
        pollfd readable{fd, POLLIN, 0};
        char c = 0;
        while (::poll(&readable, 1, 20000) == 1 && ::read(fd, &c, 1) == 1) {
            if (c == '\n')
                return number.isEmpty() ? QByteArray() : ":" + number;
            number += c;
        }
        return {};
    }

    pid_t pid_ = -1;
};
