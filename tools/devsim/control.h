#pragma once

#include "event_loop.h"
#include "simulator.h"

#include <string>
#include <vector>

namespace devsim {

// The run-time control channel: one command per line on stdin, one answer line on stdout ("ok",
// "ok <values>" or "error <why>"), so a test knows a change is in force before it sends the next
// request. The end of stdin (the test is gone) ends the simulator. Commands: see README.md.
class Control {
public:
    Control(EventLoop& loop, Simulator& simulator);
    ~Control();

    void start();  // watches stdin

    // Runs one command line; returns the answer line (without the newline).
    std::string execute(const std::string& line);

private:
    void onReadable();

    EventLoop& loop_;
    Simulator& simulator_;
    std::string pending_;
};

// Splits a line at blanks.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace devsim
