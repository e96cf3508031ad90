#pragma once

#include <string>

// "major.minor.release.build", each in decimal without leading zeros.
std::string FormatVersion(int major, int minor, int release, int build);

// The version of the program as built (the project version).
std::string ProgramVersionText();
