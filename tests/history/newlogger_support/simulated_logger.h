#pragma once

#include <QTemporaryDir>

#include <string>
#include <vector>

// The stand-in library's logger for one test: writes its description file and points the
// library at it (VIREONSULM_DATA), with a call log (VIREONSULM_LOG). The program's folder, where
// the library is looked for, is `programFolder` meanwhile.
class SimulatedLogger {
public:
    explicit SimulatedLogger(const std::string& description, const std::string& programFolder = PLOTMIRA_BIN_DIR);
    ~SimulatedLogger();
    SimulatedLogger(const SimulatedLogger&) = delete;
    SimulatedLogger& operator=(const SimulatedLogger&) = delete;

    std::string Folder() const { return dir_.path().toStdString(); }
    // The entry points called so far, one line each with their arguments.
    std::vector<std::string> Calls() const;
    // How many calls start with `prefix`.
    int CountCalls(const std::string& prefix) const;

private:
    QTemporaryDir dir_;
};

// The library file the tests load.
inline std::string StandInLibrary() { return PLOTMIRA_BIN_DIR "/VireonSulm.so"; }
