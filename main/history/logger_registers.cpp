/*
 * Turns the logger's configuration registers and memory time-stamp words into the recording's
 * description, its scaled values and its times. FillRecordingFromRegisters stores each channel's
 * decimal places through LoggerDecimals, and ScaleRawValue applies the same rule again to each raw
 * sample, so the two agree. Memory stamps carry no year, so DecodeStamp takes it from the PC's
 * CalendarMonth.
 */
#include "main/history/logger_registers.h"

#include <cstdio>

namespace {

constexpr double SecondsPerDay = 86400.0;

}  // namespace

CalendarMonth CurrentCalendarMonth() {
    const auto now = DelphiTime::Decode(DelphiTime::Now());
    return now ? CalendarMonth{now->Year, now->Month} : CalendarMonth{};
}

// Types 0..7 get one decimal only from firmware 202 on, except 210, and only when the channel flag
// is 1. Types 8 and 17 always get one. Types 18 and 19 take the channel's two decimal bits (0..3).
// Every other type gets none.
uint8_t LoggerDecimals(uint16_t firmware, int inputType, uint8_t channelFlag, int decimalBits) {
    if (inputType >= 0 && inputType <= 7)
        return firmware >= 202 && firmware != 210 && channelFlag == 1 ? 1 : 0;
    if (inputType == 8 || inputType == 17)
        return 1;
    if (inputType == 18 || inputType == 19)
        return static_cast<uint8_t>(decimalBits);
    return 0;
}

float ScaleRawValue(const CDevice& recording, int16_t raw, int channel) {
    const int type = recording.InputTypes[channel];
    if ((type >= 0 && type <= 7) || type == 8 || type == 17) {
        // Channels from LoggerChannels on have no flag and count as flag 0.
        const uint8_t flag = channel < LoggerChannels ? recording.ChannelFlags[channel] : 0;
        // The decimal bits passed here do not matter, since these types never read them.
        if (LoggerDecimals(recording.Firmware, type, flag, 0) == 1)
            return static_cast<float>(raw * 0.1);
        return static_cast<float>(raw);
    }
    if (type == 18 || type == 19) {
        // The divisor is 10 to the power Decimals: with 2 decimals, raw 1234 gives 12.34.
        double divisor = 1.0;
        for (int d = 0; d < recording.Decimals[channel]; ++d)
            divisor *= 10.0;
        return static_cast<float>(raw / divisor);
    }
    return static_cast<float>(raw);
}

void FillRecordingFromRegisters(CDevice& recording, const LoggerRegisters& regs) {
    recording.Identity = static_cast<int16_t>(regs.Word(LoggerReg::Identity));
    recording.Firmware = regs.FirmwareVersion();
    char serial[16];
    // Two zero-padded four-digit halves: words 12 and 345 give "00120345".
    std::snprintf(serial, sizeof serial, "%04d%04d", regs.Word(LoggerReg::Serial),
                  regs.Word(LoggerReg::Serial + 1));
    recording.SerialNumber = serial;
    recording.Title = regs.Text(LoggerReg::Title, 8);

    int enabled = 0;
    const uint16_t flags = regs.Word(LoggerReg::ChannelFlags);
    const uint16_t decimalBits = regs.Word(LoggerReg::DecimalBits);
    for (int i = 0; i < LoggerChannels; ++i) {
        const uint16_t word = regs.Word(LoggerReg::ChannelWords + i);
        if (regs.ChannelEnabled(i))
            ++enabled;
        // The low five bits hold the input type, and bit 5 marks Fahrenheit.
        recording.InputTypes[i] = static_cast<int16_t>(word & 0x1F);
        recording.Fahrenheit[i] = (word & 0x20) ? 1 : 0;
        // Two limit registers per channel, low limit first.
        recording.LowLimits[i] = static_cast<int16_t>(regs.Word(LoggerReg::Limits + 2 * i));
        recording.HighLimits[i] = static_cast<int16_t>(regs.Word(LoggerReg::Limits + 2 * i + 1));
        recording.Tags[i] = regs.Text(LoggerReg::Tags + 4 * i, 4);
        recording.Units[i] = regs.Text(LoggerReg::Units + 4 * i, 4);
        // Bit i of the flags word belongs to channel i.
        recording.ChannelFlags[i] = (flags >> i) & 1;
        recording.Multipliers[i] = static_cast<int16_t>(regs.Word(LoggerReg::Multipliers + i));
        // Channel i's decimal bits sit at bits 2i and 2i+1 of one word.
        recording.Decimals[i] = LoggerDecimals(recording.Firmware, recording.InputTypes[i],
                                               recording.ChannelFlags[i], (decimalBits >> (2 * i)) & 3);
    }
    recording.ChannelCount = static_cast<uint8_t>(enabled);

    // For example, hours 0, minutes 1, seconds 30 and tenths 5 give 90.5 s. Dividing by 86400
    // turns this into a fraction of a day, the TDateTime unit.
    const double seconds = regs.Low(LoggerReg::IntervalHours) * 3600.0 +
                           regs.High(LoggerReg::IntervalHours) * 60.0 +
                           regs.Low(LoggerReg::IntervalSeconds) +
                           regs.High(LoggerReg::IntervalSeconds) / 10.0;
    recording.BaseInterval = seconds / SecondsPerDay;
}

std::optional<TDateTime> DecodeRegisterTime(const LoggerRegisters& regs, int first) {
    const int month = regs.High(first + 2);
    const int day = regs.Low(first + 1);
    // The year counts from 1998. A month or day of 0 becomes 1, so an unset clock still encodes.
    return DelphiTime::EncodeDateTime({1998 + regs.Low(first + 2), month == 0 ? 1 : month, day == 0 ? 1 : day,
                                       regs.High(first + 1), regs.Low(first), regs.High(first), 0});
}

namespace {
std::optional<TDateTime> DecodeStamp(uint16_t secondsWord, uint16_t hourWord, uint16_t dateWord,
                                     CalendarMonth today, bool withTenths) {
    // The high byte holds tenths and the low byte seconds. Tenths above 9 mark an invalid record.
    const int tenths = secondsWord >> 8;
    const int month = dateWord & 0xFF;
    if (tenths > 9)
        return std::nullopt;
    // If the PC is in month 2 of year Y, a record from month 11 belongs to year Y - 1.
    const int year = today.Month < month ? today.Year - 1 : today.Year;
    return DelphiTime::EncodeDateTime({year, month, dateWord >> 8, hourWord & 0xFF, hourWord >> 8,
                                       secondsWord & 0xFF, withTenths ? tenths * 100 : 0});
}
}  // namespace

std::optional<TDateTime> DecodeMemoryStamp(std::span<const int16_t, 4> record, CalendarMonth today) {
    return DecodeStamp(static_cast<uint16_t>(record[1]), static_cast<uint16_t>(record[2]),
                       static_cast<uint16_t>(record[3]), today, true);
}

std::optional<TDateTime> DecodeStampWholeSeconds(uint16_t secondsWord, uint16_t hourWord,
                                                 uint16_t dateWord, CalendarMonth today) {
    return DecodeStamp(secondsWord, hourWord, dateWord, today, false);
}

std::optional<LoggerClockReading> DecodeLoggerClock(std::span<const uint16_t, 5> registers, CalendarMonth today) {
    const std::optional<TDateTime> time = DecodeStampWholeSeconds(registers[0], registers[1], registers[2], today);
    if (!time)
        return std::nullopt;
    // The memory position is 32 bits wide, with registers[3] as the high half and registers[4] as
    // the low half.
    return LoggerClockReading{*time, static_cast<uint32_t>(registers[3]) << 16 | registers[4]};
}
