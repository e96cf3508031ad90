#pragma once

#include "main/device/device.h"
#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Register map of the classic data logger (model "Vireon"): the configuration registers 0 to 200,
// the clock and control registers, and how they describe a recording. "Low" and "high" are the low
// and high byte of a 16-bit register.
namespace LoggerReg {
constexpr int Status = 9;              // bit 0 memories not found, bit 1 clock not found
constexpr int ChannelWords = 17;       // 17..24: bit 7 enabled, bit 5 Fahrenheit, bits 0-4 input type
constexpr int Mode = 25;               // bits 3-4: acquisition mode (2 = marked)
constexpr int IntervalSeconds = 50;    // low seconds, high tenths
constexpr int IntervalHours = 51;      // low hours, high minutes
constexpr int Multipliers = 52;        // 52..59
constexpr int Limits = 60;             // 60 + 2i low, 61 + 2i high
constexpr int Title = 76;              // 76..83, 16 characters
constexpr int Tags = 84;               // 84 + 4i, 8 characters each
constexpr int Units = 116;             // 116 + 4i, 8 characters each
constexpr int DecimalBits = 152;       // 2 bits per channel, input types 18 and 19
constexpr int Erase = 153;             // 15 arms the erase, 0 finishes it
constexpr int ChannelFlags = 154;      // bit i for channel i + 1
constexpr int FirstAcquisition = 174;  // 174..176
constexpr int SizeHigh = 180;
constexpr int PointerHigh = 182;
constexpr int WrittenHigh = 183;       // firmware below 2.00: words written, 183 high, 184 low
constexpr int WrittenLow = 184;
constexpr int ClockTime = 189;         // 189..191, firmware 2.00 and later
constexpr int ClockPositionHigh = 192; // 192..193
constexpr int LastAcquisition = 192;   // 192..194, firmware below 2.00
constexpr int PointerLow = 195;
constexpr int SizeLow = 196;
constexpr int Serial = 197;            // 197, 198
constexpr int Firmware = 199;
constexpr int Identity = 200;
constexpr int Count = 201;             // registers 0..200
}  // namespace LoggerReg

constexpr int LoggerChannels = 8;
constexpr int16_t MemoryStampMarker = -30584;  // 0x8888
constexpr int MarkedMode = 2;

// The configuration registers 0..200 as one block.
class LoggerRegisters {
public:
    std::array<uint16_t, LoggerReg::Count> Words{};

    uint16_t Word(int reg) const { return Words.at(static_cast<size_t>(reg)); }
    uint8_t Low(int reg) const { return static_cast<uint8_t>(Word(reg) & 0xFF); }
    uint8_t High(int reg) const { return static_cast<uint8_t>(Word(reg) >> 8); }
    uint32_t Pair(int highReg, int lowReg) const {
        return (static_cast<uint32_t>(Word(highReg)) << 16) | Word(lowReg);
    }

    uint16_t FirmwareVersion() const { return Word(LoggerReg::Firmware); }
    bool FirmwareFrom200() const { return FirmwareVersion() >= 200; }
    int AcquisitionMode() const { return (Word(LoggerReg::Mode) >> 3) & 3; }
    bool ChannelEnabled(int channel) const { return Word(LoggerReg::ChannelWords + channel) & 0x80; }
    // The memory write pointer and the memory size, in words.
    uint32_t WritePointer() const { return Pair(LoggerReg::PointerHigh, LoggerReg::PointerLow); }
    uint32_t MemorySize() const { return Pair(LoggerReg::SizeHigh, LoggerReg::SizeLow); }
};

// The calendar month the PC is in; decides the year of memory time stamps, which carry none.
struct CalendarMonth {
    int Year = 2000;
    int Month = 1;
};
CalendarMonth CurrentCalendarMonth();

// Fills identity, firmware, serial number, channel description, title, multipliers, decimal places
// and base interval of the recording from the configuration registers.
void FillRecordingFromRegisters(CDevice& recording, const LoggerRegisters& regs);

// Decimal places of a channel of the given input type (the scaling rule of ScaleRawValue).
uint8_t LoggerDecimals(uint16_t firmware, int inputType, uint8_t channelFlag, int decimalBits);

// The engineering value of a raw sample of channel 0..7, from the recording's description.
float ScaleRawValue(const CDevice& recording, int16_t raw, int channel);

// Time of registers first..first+2 laid out as 174..176 (year, month / day, hour / minute, second),
// month and day 0 counting as 1, whole seconds; nullopt when it is no valid date and time.
std::optional<TDateTime> DecodeRegisterTime(const LoggerRegisters& regs, int first);

// Time of a memory time-stamp record (marker, [s|tenths], [h|min], [month|day]); the year is the
// PC's, minus one when the record's month lies ahead of the PC's. nullopt for an invalid record.
std::optional<TDateTime> DecodeMemoryStamp(std::span<const int16_t, 4> record, CalendarMonth today);

// The same time as DecodeMemoryStamp from the three words after the marker, cut to whole seconds
// (the logger clock of registers 189..191 and the run stamps of the marked decoder).
std::optional<TDateTime> DecodeStampWholeSeconds(uint16_t secondsWord, uint16_t hourWord,
                                                 uint16_t dateWord, CalendarMonth today);

// The logger's clock after its memory wrapped: a time and the memory position it belongs to.
struct LoggerClockReading {
    TDateTime Time = 0;
    uint32_t Position = 0;
};

// The clock of registers 189..193 (time cut to whole seconds, position 192 high, 193 low).
std::optional<LoggerClockReading> DecodeLoggerClock(std::span<const uint16_t, 5> registers, CalendarMonth today);
