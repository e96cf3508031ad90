#pragma once

// The peak resident memory of a benchmark: the kernel's high-water mark of the process, started
// anew by ResetPeakResident where the kernel allows it (else counted from the start of the run).

#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace bench {

inline void ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

inline double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream field(line.substr(6));
            double kilobytes = 0;
            if (field >> kilobytes)
                return kilobytes * 1024.0;
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;  // kilobytes on Linux
}

}  // namespace bench
