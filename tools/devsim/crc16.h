#pragma once

#include <cstddef>
#include <cstdint>

namespace devsim {

// CRC-16 of Modbus RTU (polynomial 0xA001 reflected, start 0xFFFF); sent low byte first.
std::uint16_t crc16(const std::uint8_t* data, std::size_t size);

}  // namespace devsim
