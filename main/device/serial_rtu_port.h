#pragma once

#include "main/device/rtu_port.h"

#include <memory>
#include <string>

// The RTU master's port on a real serial device (or pseudo-terminal): 8 data bits, the given line
// speed, parity (0 none, 1 odd, 2 even) and stop bits (0 one, 1 two), DTR on, RTS off.
// nullptr when the device does not exist, is in use or refuses the settings.
std::unique_ptr<RtuPort> OpenSerialRtuPortAt(const std::string& devicePath, uint32_t lineBaud, int parity,
                                             int stopBits);
// The same for COM<comNumber> of the port catalogue.
std::unique_ptr<RtuPort> OpenSerialRtuPort(uint8_t comNumber, uint32_t lineBaud, int parity, int stopBits);
