#pragma once

#include <string>

// Reads one device of the model through the live readers over the open link (serial, or Modbus
// TCP when tcp is set) and prints "status <code>", then "<name>=<value>" for every channel slot
// with the value as the device holds it (%g in the C locale; a missing value is -9999). The status
// is 0 when the device was read; otherwise the RTU master's code over the serial link, and -1
// over Modbus TCP or when no code applies (no plug-in for the model). Returns the status.
int ReadAndPrintModel(const std::string& model, int slave, bool tcp);

// The value as %g prints it in the C locale: up to 6 significant digits.
std::string FormatValue(float value);
