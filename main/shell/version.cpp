/*
 * Joins four integers with dots; ProgramVersionText passes in the build's version macros.
 */
#include "main/shell/version.h"

std::string FormatVersion(int major, int minor, int release, int build) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(release) + "." +
           std::to_string(build);
}

std::string ProgramVersionText() {
    return FormatVersion(PLOTMIRA_VERSION_MAJOR, PLOTMIRA_VERSION_MINOR, PLOTMIRA_VERSION_PATCH,
                         PLOTMIRA_VERSION_TWEAK);
}
