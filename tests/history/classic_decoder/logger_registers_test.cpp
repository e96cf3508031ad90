/*
 * Checks the decoding of a classic logger's register image. FillRecordingFromRegisters turns words
 * set one by one into a CDevice's configuration. Raw samples are scaled by the decimals that
 * LoggerDecimals picks. Register and memory time stamps become TDateTime values, or an empty
 * result when a field is impossible. The helpers pack text two characters per word, first in the
 * high byte, and build words from a low and a high byte.
 */
#include "main/history/logger_registers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

DEV_ID LoggerId() {
    DEV_ID id;
    id.Label = "Estufa";
    id.Model = "Vireon";
    id.ModelCopy = "Vireon";
    id.Address = 3;
    return id;
}

// Writes exactly `registers` words, and characters past the end of the text become 0, so "TEMP3"
// in 4 words gives 0x5445, 0x4D50, 0x3300, 0x0000.
void PutText(LoggerRegisters& regs, int first, const std::string& text, int registers) {
    for (int r = 0; r < registers; ++r) {
        const auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
        regs.Words[first + r] = static_cast<uint16_t>(at(2 * r) << 8 | at(2 * r + 1));
    }
}

// The first argument fills the low byte, so Bytes(5, 3) is 0x0305, which the decoder reads as 5
// seconds and 3 tenths.
uint16_t Bytes(int low, int high) { return static_cast<uint16_t>(high << 8 | low); }

// Dereferences the result without a check, so it is only called with valid dates.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return *DelphiTime::EncodeDateTime({y, mo, d, h, mi, s, ms});
}

}  // namespace

TEST(LoggerRegisters, FillsTheRecordingFromTheConfiguration) {
    LoggerRegisters regs;
    // The two words marked enabled give ChannelCount 2; word 5, disabled, is not counted but still
    // gets its decimals, as the last checks show.
    regs.Words[LoggerReg::ChannelWords + 0] = 0x80 | 0x20 | 3;   // enabled, Fahrenheit, type 3
    regs.Words[LoggerReg::ChannelWords + 2] = 0x80 | 18;         // enabled, type 18
    regs.Words[LoggerReg::ChannelWords + 5] = 8;                 // disabled, type 8
    // Together with the hours word below, the interval is 1 h 2 min 5.3 s = 3725.3 s, which
    // BaseInterval holds as a fraction of a day, 3725.3 / 86400.
    regs.Words[LoggerReg::IntervalSeconds] = Bytes(5, 3);        // 5.3 s
    regs.Words[LoggerReg::IntervalHours] = Bytes(1, 2);          // 1 h 2 min
    regs.Words[LoggerReg::Multipliers + 2] = 4;
    regs.Words[LoggerReg::Limits + 4] = static_cast<uint16_t>(-200);
    regs.Words[LoggerReg::Limits + 5] = 1500;
    regs.Words[LoggerReg::DecimalBits] = 2 << 4;                 // channel 3: 2 decimals
    // One bit per channel, lowest first: 0b101 gives flag 1 to channel index 0 and flag 0 to index
    // 1.
    regs.Words[LoggerReg::ChannelFlags] = 0b101;
    // Each serial word is printed as four zero-padded digits, so 12 and 345 give "00120345".
    regs.Words[LoggerReg::Serial] = 12;
    regs.Words[LoggerReg::Serial + 1] = 345;
    regs.Words[LoggerReg::Firmware] = 202;
    regs.Words[LoggerReg::Identity] = 0x4D;
    PutText(regs, LoggerReg::Title, "Camara fria \xE9 1", 8);
    PutText(regs, LoggerReg::Tags + 8, "TEMP3", 4);
    PutText(regs, LoggerReg::Units + 8, "\xB0" "C", 4);

    CDevice rec(LoggerId());
    FillRecordingFromRegisters(rec, regs);
    EXPECT_EQ(rec.Identity, 0x4D);
    EXPECT_EQ(rec.Firmware, 202);
    EXPECT_EQ(rec.SerialNumber, "00120345");
    EXPECT_EQ(rec.Title, "Camara fria \xE9 1");
    EXPECT_EQ(rec.ChannelCount, 2);
    EXPECT_EQ(rec.InputTypes[0], 3);
    EXPECT_EQ(rec.Fahrenheit[0], 1);
    // In the scaling table, firmware 202 with type 3 and flag 1 is the one type 3 case with a
    // decimal; 201 and 210 give none.
    EXPECT_EQ(rec.Decimals[0], 1);  // firmware 2.02, flag 1
    EXPECT_EQ(rec.InputTypes[2], 18);
    EXPECT_EQ(rec.Decimals[2], 2);
    EXPECT_EQ(rec.Multipliers[2], 4);
    EXPECT_EQ(rec.LowLimits[2], -200);
    EXPECT_EQ(rec.HighLimits[2], 1500);
    EXPECT_EQ(rec.Tags[2], "TEMP3");
    EXPECT_EQ(rec.Units[2], "\xB0" "C");
    EXPECT_EQ(rec.ChannelFlags[0], 1);
    EXPECT_EQ(rec.ChannelFlags[1], 0);
    EXPECT_EQ(rec.Decimals[5], 1);  // type 8, although disabled
    EXPECT_DOUBLE_EQ(rec.BaseInterval, (3600 + 120 + 5.3) / 86400.0);
}

// One row of the scaling table: the inputs to LoggerDecimals, a raw sample, and the value and
// decimals expected.
struct ScaleCase {
    uint16_t firmware;
    int16_t type;
    uint8_t flag;
    int decimalBits;
    int16_t raw;
    float value;
    uint8_t decimals;
};

TEST(LoggerRegisters, ScalesRawSamplesByInputTypeFirmwareAndFlag) {
    // The value is raw divided by 10 to the power of the decimals: 250 with 1 decimal is 25.0, and
    // 1234 with 2 is 12.34. Types 8 and 17 with flag 0 take 1 decimal, types 18 and 19 take theirs
    // from decimalBits (18 with bits 0 gets none), and type 20 gets none even with bits 3.
    const ScaleCase cases[] = {
        {201, 3, 1, 0, 250, 250.0f, 0},  {202, 3, 1, 0, 250, 25.0f, 1},   {210, 3, 1, 0, 250, 250.0f, 0},
        {211, 7, 1, 0, -15, -1.5f, 1},   {211, 7, 0, 0, -15, -15.0f, 0},  {150, 8, 0, 0, -5, -0.5f, 1},
        {150, 17, 0, 0, 1234, 123.4f, 1}, {150, 18, 0, 2, 1234, 12.34f, 2}, {150, 19, 0, 3, -1, -0.001f, 3},
        {150, 18, 0, 0, 77, 77.0f, 0},   {150, 20, 1, 3, 99, 99.0f, 0},
    };
    for (const ScaleCase& c : cases) {
        CDevice rec(LoggerId());
        rec.Firmware = c.firmware;
        rec.InputTypes[1] = c.type;
        rec.ChannelFlags[1] = c.flag;
        // ScaleRawValue is given the whole record, so the firmware, type, flag and decimals of
        // channel index 1 are set before it is called.
        rec.Decimals[1] = LoggerDecimals(c.firmware, c.type, c.flag, c.decimalBits);
        EXPECT_EQ(rec.Decimals[1], c.decimals) << c.firmware << " type " << c.type;
        EXPECT_FLOAT_EQ(ScaleRawValue(rec, c.raw, 1), c.value) << c.firmware << " type " << c.type;
    }
}

TEST(LoggerRegisters, RegisterTimesCountMonthAndDayZeroAsOneAndRefuseInvalidOnes) {
    LoggerRegisters regs;
    const int first = LoggerReg::FirstAcquisition;
    // The year byte counts from 1998 (11 gives 2009, 0 gives 1998), and day and month 0 are read
    // as 1, as the all-zero case below shows.
    regs.Words[first + 2] = Bytes(11, 3);   // 2009, March
    regs.Words[first + 1] = Bytes(25, 14);  // day 25, 14 h
    regs.Words[first] = Bytes(30, 15);      // 30 min, 15 s
    EXPECT_DOUBLE_EQ(*DecodeRegisterTime(regs, first), At(2009, 3, 25, 14, 30, 15));

    regs.Words[first + 2] = Bytes(0, 0);
    regs.Words[first + 1] = Bytes(0, 0);
    regs.Words[first] = 0;
    EXPECT_DOUBLE_EQ(*DecodeRegisterTime(regs, first), At(1998, 1, 1));

    // An hour of 24 or a day past the month's end gives an empty result instead of rolling over.
    regs.Words[first + 1] = Bytes(1, 24);  // hour 24
    EXPECT_FALSE(DecodeRegisterTime(regs, first));
    regs.Words[first + 2] = Bytes(11, 2);  // 30 February
    regs.Words[first + 1] = Bytes(30, 0);
    EXPECT_FALSE(DecodeRegisterTime(regs, first));
}

TEST(LoggerRegisters, MemoryStampsTakeThePcYearAndTheirTenths) {
    // 31 December 23:59:58.7, read in January 2027: it belongs to 2026.
    const int16_t december[4] = {MemoryStampMarker, static_cast<int16_t>(Bytes(58, 7)),
                                 static_cast<int16_t>(Bytes(23, 59)), static_cast<int16_t>(Bytes(12, 31))};
    // The stamp carries no year. A month later than today's month goes into the year before, so
    // December read in January 2027 gives 2026, while the same month keeps the current year. The
    // tenths 7 become 700 ms.
    EXPECT_DOUBLE_EQ(*DecodeMemoryStamp(december, {2027, 1}), At(2026, 12, 31, 23, 59, 58, 700));
    EXPECT_DOUBLE_EQ(*DecodeMemoryStamp(december, {2026, 12}), At(2026, 12, 31, 23, 59, 58, 700));
    // Takes the three words without the marker and drops the tenths, giving 23:59:58 exactly.
    EXPECT_DOUBLE_EQ(*DecodeStampWholeSeconds(Bytes(58, 7), Bytes(23, 59), Bytes(12, 31), {2027, 3}),
                     At(2026, 12, 31, 23, 59, 58));

    const uint16_t invalid[][3] = {
        {Bytes(0, 10), Bytes(1, 0), Bytes(3, 1)},   // tenths 10
        {Bytes(0, 0), Bytes(24, 0), Bytes(3, 1)},   // hour 24
        {Bytes(0, 0), Bytes(1, 60), Bytes(3, 1)},   // minute 60
        {Bytes(0, 0), Bytes(1, 0), Bytes(0, 1)},    // month 0
        {Bytes(0, 0), Bytes(1, 0), Bytes(13, 1)},   // month 13
        {Bytes(0, 0), Bytes(1, 0), Bytes(4, 31)},   // 31 April
    };
    for (const auto& w : invalid) {
        // Month 0, which the register time reads as 1, is refused here, and so are tenths of 10
        // and each out-of-range field in the table.
        const int16_t record[4] = {MemoryStampMarker, static_cast<int16_t>(w[0]), static_cast<int16_t>(w[1]),
                                   static_cast<int16_t>(w[2])};
        EXPECT_FALSE(DecodeMemoryStamp(record, {2026, 6})) << w[0] << " " << w[1] << " " << w[2];
    }
}
