#pragma once

// Frames written out by hand for checking the simulator: a CRC of the test's own, and the MBAP
// header.
#include <cstdint>
#include <vector>

namespace devsim_test {

using Bytes = std::vector<std::uint8_t>;

inline std::uint16_t crc(const Bytes& bytes) {
    std::uint16_t c = 0xFFFF;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int i = 0; i < 8; ++i)
            c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
    }
    return c;
}

// The bytes with their CRC appended, low byte first.
inline Bytes rtu(Bytes bytes) {
    const std::uint16_t c = crc(bytes);
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    return bytes;
}

inline Bytes mbap(std::uint16_t tid, const Bytes& unitAndPdu) {
    Bytes out{static_cast<std::uint8_t>(tid >> 8), static_cast<std::uint8_t>(tid), 0, 0,
              static_cast<std::uint8_t>(unitAndPdu.size() >> 8), static_cast<std::uint8_t>(unitAndPdu.size())};
    out.insert(out.end(), unitAndPdu.begin(), unitAndPdu.end());
    return out;
}

inline Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace devsim_test
