#pragma once

#include "configurator/rtu_master.h"
#include "main/device/logger_register_map.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vironde {

// Moves the bar of the communication progress dialog to a position 0..100.
using ProgressBar = std::function<void(int position)>;

// Registers 0..200 in two blocks (0..124, 125..200), three tries each; the image is changed only
// when both blocks arrived. Returns the master's status.
uint8_t ReadRegisterImage(RtuMaster& master, LoggerRegisters& image, const ProgressBar& progress = {});

// The short reads of the search and the live displays: three tries, 2 ms apart.
uint8_t ReadIdentity(RtuMaster& master, int16_t& word);        // register 200
uint8_t ReadSlaveAddress(RtuMaster& master, int16_t& word);    // register 186
uint8_t ReadLiveBlock(RtuMaster& master, std::array<int16_t, 25>& words);  // registers 0..24

// count registers from start by function 3: three tries, 2 ms apart.
uint8_t ReadRegisters(RtuMaster& master, uint32_t start, uint32_t count, int16_t* words);

// The number of stored acquisitions (registers 182 and 195), at most the memory size; -1 when the
// read fails.
int64_t ReadStoredCount(RtuMaster& master, int32_t memorySize);

}  // namespace vironde
