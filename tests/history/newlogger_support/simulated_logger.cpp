/*
 * Writes one test's logger description into a temporary folder, exports its path and a call-log
 * path through two environment variables, and switches the executable folder; the destructor
 * clears both variables and resets the folder, and Calls reads the log back one line per call.
 */
#include "simulated_logger.h"

#include "platform/app_paths.h"

#include <cstdlib>
#include <fstream>

SimulatedLogger::SimulatedLogger(const std::string& description, const std::string& programFolder) {
    AppPaths::SetExecutableFolder(programFolder);
    const std::string data = Folder() + "/logger.txt";
    std::ofstream(data) << description;
    setenv("VIREONSULM_DATA", data.c_str(), 1);
    setenv("VIREONSULM_LOG", (Folder() + "/calls.log").c_str(), 1);
}

SimulatedLogger::~SimulatedLogger() {
    unsetenv("VIREONSULM_DATA");
    unsetenv("VIREONSULM_LOG");
    AppPaths::SetExecutableFolder("");
}

std::vector<std::string> SimulatedLogger::Calls() const {
    std::vector<std::string> calls;
    std::ifstream in(Folder() + "/calls.log");
    for (std::string line; std::getline(in, line);)
        calls.push_back(line);
    return calls;
}

int SimulatedLogger::CountCalls(const std::string& prefix) const {
    int count = 0;
    for (const std::string& call : Calls())
        count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}
