#pragma once

#include "main/monitor/monitor_file.h"

#include <chrono>
#include <string>

class TFormGraph;
class TFormMain;

// The monitoring configuration file between the codec and the windows. Saving gathers the link
// dialogs and every live chart window (in the main window's child order) into the codec's records;
// loading fills the same dialogs a user fills and presses the monitoring configuration's Apply once
// per window section, so every window is built by the one Apply.
class MonitorFileForms {
public:
    explicit MonitorFileForms(TFormMain& main) : main_(main) {}

    // Writes the file; false, after telling the user, when it could not be written.
    bool Save(const std::string& path);
    // False only when the file cannot be opened for reading (nothing changed then).
    bool Load(const std::string& path);

    // The pause before each section and pen of a load, in which windows paint; user input waits
    // until the load ends.
    std::chrono::milliseconds Pause{100};

    // One window's state as its section is written.
    MonitorFile::GraphConfig GatherGraph(TFormGraph& window) const;

private:
    MonitorFile::CommConfig GatherComm();
    void FillComm(const MonitorFile::CommConfig& comm);
    // Opens a window for the section and applies it; false when no window could be opened.
    bool LoadGraph(const MonitorFile::GraphConfig& graph);
    // Lets windows paint for Pause; input events stay queued.
    void PauseForPaint() const;

    TFormMain& main_;
};
