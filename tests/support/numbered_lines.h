#pragma once

#include <string>

// The bytes of a translation file whose line k reads "L<k>", so a test sees which line a text took.
inline std::string NumberedLines(int count, const char* end = "\r\n") {
    std::string bytes;
    for (int k = 0; k < count; ++k)
        bytes += "L" + std::to_string(k) + end;
    return bytes;
}
