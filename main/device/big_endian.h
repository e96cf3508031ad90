#pragma once

#include <cstdint>
#include <string>

// Modbus numbers on the wire: high byte first.
namespace big_endian {

inline void PutWord(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 8);
    out[1] = static_cast<uint8_t>(value);
}

inline void PutLong(uint8_t* out, uint32_t value)
{
    PutWord(out, value >> 16);
    PutWord(out + 2, value);
}

inline uint16_t Word(const uint8_t* in) { return static_cast<uint16_t>(in[0] << 8 | in[1]); }

inline uint32_t Long(const uint8_t* in) { return static_cast<uint32_t>(Word(in)) << 16 | Word(in + 2); }

// count registers as 2 x count characters, high byte first; NULs kept.
inline std::string Text(const int16_t* words, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const auto word = static_cast<uint16_t>(words[i]);
        text += static_cast<char>(word >> 8);
        text += static_cast<char>(word & 0xFF);
    }
    return text;
}

}  // namespace big_endian
