/*
 * Computes the Modbus RTU CRC bit by bit: each byte is XORed into the low end, then shifted out
 * eight times, XORing in 0xA001 whenever a 1 bit falls off.
 */
#include "crc16.h"

namespace devsim {

std::uint16_t crc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

}  // namespace devsim
