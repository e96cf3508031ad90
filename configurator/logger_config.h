#pragma once

#include "main/device/logger_register_map.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vironde {

// A date and time of the logger's programme as its registers hold it (year index = year - 1998).
struct LoggerDateTime {
    uint8_t Second = 0;
    uint8_t Minute = 0;
    uint8_t Hour = 0;
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint8_t YearIndex = 0;
};

// The base interval of the acquisitions.
struct BaseInterval {
    uint8_t Tenths = 0;
    uint8_t Seconds = 0;
    uint8_t Minutes = 0;
    uint8_t Hours = 0;
};

// One channel of the configuration image.
struct ChannelConfig {
    bool Active = false;
    int InputType = 0;               // 0..31 as the channel word holds it
    bool Fahrenheit = false;         // as last read or written
    bool PendingFahrenheit = false;  // the choice being edited
    bool Differential = false;
    int Alarm1Mode = 0;              // bit 0 low, bit 1 high
    int Alarm1Relays = 0;            // bit 0 relay 1, bit 1 relay 2
    int Alarm2Mode = 0;
    int Alarm2Relays = 0;
    int16_t ScaleLow = 0;
    int16_t ScaleHigh = 0;
    int16_t SetPoint1 = 0;
    int16_t SetPoint2 = 0;
    int16_t Multiplier = 0;
    int DecimalPosition = 0;         // 0..3, for the linear types
    bool TcDecimal = false;          // thermocouple shows one decimal, as last read or written
    bool PendingTcDecimal = false;
    uint8_t Filter = 0;
    uint8_t Status = 0;              // channel status byte (diagnostics)
    std::string Tag;                 // up to 8 cp1252 characters
    std::string Unit;                // up to 8 cp1252 characters
    int64_t Share = 0;               // memory share of the channel, in acquisitions
};

// The logger's whole configuration as the tabs show and edit it and the writes send it.
struct LoggerConfig {
    std::array<ChannelConfig, LoggerChannels> Channels{};
    std::string Title;               // up to 16 cp1252 characters
    BaseInterval Interval;
    int StartMode = 0;               // 0 by button, 1 at the start time, 2 by the digital input
    int StopMode = 0;                // 0 memory full, 1 at the stop time, 2 after the programmed number, 3 digital input
    bool Overwrite = false;
    int Relay1Mode = 0;              // 0 alarm relay, 1 digital output
    int Relay2Mode = 0;
    int64_t ProgrammedNumber = 0;    // of base intervals (32 bits in the logger; a typed count kept whole)
    int32_t MemorySize = 0;          // in acquisitions
    LoggerDateTime Start;
    LoggerDateTime Stop;
    uint16_t AlarmWord = 0;
    uint16_t StatusWord = 0;
    uint64_t SerialNumber = 0;
    int16_t Firmware = 0;            // version x 100
    int16_t MainsFrequency = 0;
};

// How the tabs depend on the firmware of the decoded image.
struct FirmwareView {
    bool ReadingModeShown = false;   // below 2.00: normal or differential reading offered
    bool ParityEnabled = false;      // from 2.20 on: the logger's parity can be set (and 57600 bit/s)
};

// Fills the configuration image from registers 0..200.
FirmwareView DecodeRegisterImage(const LoggerRegisters& image, LoggerConfig& config);

// The serial number of registers 197 and 198: the first as four or more decimal digits followed
// by the second as four or more, both unsigned.
uint64_t DecodeSerialNumber(uint16_t high, uint16_t low);

// From 2.02 on, except 2.10, thermocouple channels offer one decimal.
bool FirmwareHasThermocoupleDecimal(int firmware);

// Encoders of the registers a write sends.
uint16_t EncodeChannelWord(const ChannelConfig& channel);
uint16_t EncodeLoggingType(const LoggerConfig& config);                   // register 25
std::array<uint16_t, 3> EncodeDateTime(const LoggerDateTime& time);       // 14..16, 42..44, 45..47
std::array<uint16_t, 2> EncodeBaseInterval(const BaseInterval& interval); // 50, 51
std::array<uint16_t, 2> EncodeProgrammedNumber(int64_t number);          // 48 (low), 179 (high)
uint16_t EncodeDecimalPositions(const LoggerConfig& config);              // 152
uint16_t EncodeThermocoupleDecimals(const LoggerConfig& config);          // 154
// A text field of `registers` registers, two characters each, the first in the high byte, padded
// with zeros; characters past the field are dropped.
std::vector<uint16_t> EncodeText(const std::string& text, int registers);

}  // namespace vironde
