#pragma once

#include <cstdint>
#include <string>

// The pieces every BIFF8 record of the .xls writer is made of: little-endian fields, records of
// type, length and data, and the characters of a string with the option byte that tells their width.
namespace XlsRecords {

// The most data one record holds; more goes on in CONTINUE records.
constexpr std::size_t MaxData = 8224;

inline void U8(std::string& s, std::uint8_t v) { s += static_cast<char>(v); }
inline void U16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
inline void U32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Appends one record: type, length, data (at most MaxData bytes).
inline void Add(std::string& out, std::uint16_t type, const std::string& data) {
    U16(out, type);
    U16(out, static_cast<std::uint16_t>(data.size()));
    out += data;
}

// Whether the characters are stored as two bytes each: some lie outside Latin-1.
inline bool Wide(const std::u16string& chars) {
    for (char16_t c : chars)
        if (c >= 0x100)
            return true;
    return false;
}

// Appends chars[from, to) as one byte each or as UTF-16 (no option byte).
inline void AppendChars(std::string& out, const std::u16string& chars, std::size_t from, std::size_t to, bool wide) {
    std::size_t at = out.size();
    out.resize(at + (to - from) * (wide ? 2 : 1));
    for (std::size_t i = from; i < to; ++i) {
        out[at++] = static_cast<char>(chars[i] & 0xFF);
        if (wide)
            out[at++] = static_cast<char>(chars[i] >> 8);
    }
}

}  // namespace XlsRecords
