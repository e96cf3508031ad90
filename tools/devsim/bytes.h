#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace devsim {

using Bytes = std::vector<std::uint8_t>;

inline void putU16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

inline void putU32(Bytes& out, std::uint32_t v) {
    putU16(out, v >> 16);
    putU16(out, v & 0xFFFF);
}

inline std::uint16_t getU16(const Bytes& in, std::size_t at) {
    return static_cast<std::uint16_t>((in[at] << 8) | in[at + 1]);
}

inline std::uint32_t getU32(const Bytes& in, std::size_t at) {
    return (std::uint32_t{getU16(in, at)} << 16) | getU16(in, at + 2);
}

// "01 03 00 00" for the request log.
std::string toHex(const Bytes& bytes);

// A number as the map file and the commands write it: decimal, or hexadecimal after "0x"; a
// leading '-' allowed. False when the text is not a whole number.
bool parseNumber(const std::string& text, long long& value);

// The switch of a command "<kind> [on|off]" (args[0] is the kind): nothing or "on" sets value,
// "off" clears it. False for anything else.
bool parseSwitch(const std::vector<std::string>& args, bool& value);

}  // namespace devsim
