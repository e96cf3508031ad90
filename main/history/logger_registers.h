#pragma once

#include "main/device/device.h"
#include "main/device/logger_register_map.h"
#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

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
