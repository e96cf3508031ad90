#pragma once

#include <string>
#include <vector>

// What the status timer does once a second, as a function of the open windows and downloads.
struct WindowCounts {
    int monitorWindows = 0;
    int fileWindows = 0;
    int collects = 0;  // logger downloads in progress
};

struct CommandEnabling {
    // Each named command (menu item or toolbar button) and whether it is enabled.
    std::vector<std::pair<std::string, bool>> commands;
    // An idle link (no monitoring window, no download) is closed.
    bool closeIdleLink = false;

    bool IsEnabled(const std::string& name) const;
};

CommandEnabling ComputeCommandEnabling(const WindowCounts& counts);
