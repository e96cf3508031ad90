#pragma once

#include "slave.h"

#include <string>

namespace devsim {

// Loads a register map file into the slave, replacing its registers, calibration words, register
// limit and model label (see README.md for the format). Returns an error text naming the file and
// line, empty on success; on an error the slave is left as it was.
std::string loadRegisterMap(const std::string& file, Slave& slave);

// Loads a binary acquisition-memory image: 16-bit words, high byte first, as they go on the wire.
std::string loadMemoryImage(const std::string& file, Slave& slave);

}  // namespace devsim
