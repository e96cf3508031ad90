#pragma once

#include "main/device/device_table.h"

#include <optional>
#include <string>

// The stored communication settings: the key Settings\Communication of the main program, written by
// the communication dialog's OK and read back by the settings loader.
//
// Values: "Protocolo" (1 Modbus TCP, 0 serial), "Port" (index of the connection choice: 0 Modbus
// TCP, n the n-th COM port, -1 none), "Baud" (the IP address over Modbus TCP, else the baud rate
// text), "Timeout" (ms), "Parity" (0 none, 1 odd, 2 even), "StopBit" (0 one, 1 two stop bits),
// then "Address"n, "Device"n, "Label"n of rows n = 1..64.

inline constexpr const char* CommSettingsKey = "\\Software\\Kelvane\\Plotmira\\Settings\\Communication";

struct CommSettingsRecord {
    int Protocolo = 0;
    int Port = -1;
    std::string Baud;
    int Timeout = 0;
    int Parity = 0;
    int StopBit = 0;
    DeviceTable Rows;
};

// Opens the key (creating it when missing) and writes every value in the order above. False when
// the key cannot be opened or a value cannot be written.
bool WriteCommSettings(const CommSettingsRecord& record);

// The link part as stored. Port is only read for a serial link.
struct StoredLink {
    bool Tcp = false;
    std::string Baud;
    int Port = -1;
    int Timeout = 0;
    int Parity = 0;
    std::optional<int> StopBit;
};

struct StoredCommSettings {
    bool KeyExists = false;
    // Nothing when a value the link needs is missing or unreadable ("Timeout", "Parity", "Port" of
    // a serial link, a "Protocolo" or "StopBit" that is not an integer, a "Timeout" that does not
    // fit the link's 16-bit time-out): the loader then puts the serial defaults in.
    std::optional<StoredLink> Link;
    // Absent texts read as empty; a label cp1252 cannot hold is kept whole in the row's UnheldLabel.
    DeviceTable Rows;
};

// Reads the key without creating it.
StoredCommSettings ReadCommSettings();

// The stop bits of a stored link: "StopBit" when stored, else two stop bits without parity and one
// with parity (odd or even). Both the value and the radio index (they are always equal).
int StopBitsFor(const std::optional<int>& storedStopBit, int parity);

// The link defaults without stored settings.
inline constexpr const char* DefaultSerialBaud = "9600";
constexpr int DefaultSerialTimeoutMs = 150;
constexpr int DefaultTcpTimeoutMs = 3000;
