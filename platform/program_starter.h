#pragma once

#include <string>

// Starts another program of the suite, as WinExec did: the program file by its full path, no
// arguments, no shell (blanks and '%' in the path are plain characters), its own folder as the
// working folder, not waited for. Returns whether it started.
namespace ProgramStarter {

bool Start(const std::string& programPath);

}  // namespace ProgramStarter
