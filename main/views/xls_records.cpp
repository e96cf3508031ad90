/*
 * Out-of-line string helpers: Wide reports whether any unit is at or above 0x100, and AppendChars
 * writes each unit as two little-endian bytes or as one byte.
 */
#include "main/views/xls_records.h"

#include <algorithm>

namespace XlsRecords {

bool Wide(const std::u16string& chars) {
    return std::any_of(chars.begin(), chars.end(), [](char16_t c) { return c >= 0x100; });
}

void AppendChars(std::string& out, const std::u16string& chars, std::size_t from, std::size_t to, bool wide) {
    for (std::size_t i = from; i < to; ++i) {
        if (wide)
            U16(out, chars[i]);
        else
            U8(out, static_cast<std::uint8_t>(chars[i]));
    }
}

}  // namespace XlsRecords
