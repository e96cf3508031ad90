#pragma once

#include "main/device/estruturas.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The device table of the communication dialog: 64 rows of slave address, model and label, from
// which the device list is built. Texts are cp1252 bytes. Element n - 1 holds row n.

constexpr int DeviceTableRows = 64;

struct DeviceRow {
    std::string Address;
    std::string Model;
    std::string Label;
    // The label whole (UTF-8) when cp1252 cannot hold it (a settings file edited by hand), else
    // empty. Label then has '?' in those places and names no device: the row is kept as it stands,
    // makes no device and is refused as the fault it is.
    std::string UnheldLabel{};
    bool operator==(const DeviceRow&) const = default;
};

using DeviceTable = std::array<DeviceRow, DeviceTableRows>;
// Element n (1..64): the label of row n when that row was complete at the last rebuild, else empty.
// Element 0 is not used.
using RowLabelList = std::array<std::string, DeviceTableRows + 1>;

// A row describes a device when its label is not empty, its address neither empty nor "0" and its
// model not empty (exact text comparisons).
bool IsRowComplete(const DeviceRow& row);

// Slave addresses a row may name: the record's 8-bit field without the broadcast 0. Gateways and
// many Modbus TCP instruments answer to 248-255 (unit 255 above all).
constexpr int MinSlaveAddress = 1;
constexpr int MaxSlaveAddress = 255;

// The slave address of an address cell: a decimal number (optional blanks around, optional sign)
// from 1 to 255; nothing for any other text.
std::optional<int> ParseSlaveAddress(const std::string& text);

// The text without the blanks and tabs around it.
std::string TrimBlanks(const std::string& text);

// The message (UTF-8) that refuses the IP address field (cp1252, already trimmed) of a Modbus TCP
// connection, on which the link could not connect: a text that is not a dotted-decimal IPv4
// address. Nothing when it is one; empty is no address.
std::optional<std::string> IpAddressError(const std::string& trimmed);

// The messages that refuse a label or an address declared by an earlier complete row (the dialog's
// translated texts, cp1252).
struct DuplicateTexts {
    std::string Label;    // "Label já declarado"
    std::string Address;  // "Endereço já declarado"
};

// The first row that cannot become a device, with the cell and the message (UTF-8) that refuse it:
// a label cp1252 cannot hold (any row), or in a complete row an address cell that is no slave
// address, or a label or an address that an earlier complete row holds (two rows of one label would
// be one device, two of one address one instrument). Nothing when every row is fine.
struct RowError {
    int Row = 0;     // 1..64
    int Column = 0;  // 1 address, 3 label
    std::string Message;
};
std::optional<RowError> ValidateDeviceTable(const DeviceTable& table, const DuplicateTexts& duplicates);

// The connection a rebuilt row gets from the dialog's connection choice.
struct RowLink {
    bool Tcp = true;
    uint8_t ComPort = 0;  // serial rows
    int32_t Baud = 0;     // serial rows
    std::string Ip;       // Modbus TCP rows
};

bool HasCompleteRow(const DeviceTable& table);

// The record of a complete row with a valid address.
DEV_ID MakeDevId(const DeviceRow& row, int address, const RowLink& link);

// Rebuilds the device list from the table: every complete row with a valid slave address
// reconfigures the first device of its label, or makes a new one; rows without label or model
// are emptied; devices of rows emptied or relabelled stay in the list. A complete row whose address
// is not valid, or whose label cp1252 cannot hold, makes no device and is kept as it is (like
// address "0"). Returns the row labels.
RowLabelList RebuildDeviceList(DeviceTable& table, const RowLink& link);

// Whether the parity warning shows: parity odd or even (1, 2) and a row naming a model other than
// the two that have a configurable parity.
bool NeedsParityWarning(int parityIndex, const DeviceTable& table);
