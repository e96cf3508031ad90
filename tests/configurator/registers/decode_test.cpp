// Decoding registers 0..200 into the configuration image, and the encoders of the writes.

#include "configurator/logger_config.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;
namespace R = LoggerReg;

// Builds a register image from (register, value) pairs; every word not listed keeps the default of
// LoggerRegisters.
LoggerRegisters Image(std::initializer_list<std::pair<int, uint16_t>> values)
{
    LoggerRegisters image;
    for (const auto& [reg, value] : values)
        image.Words[static_cast<size_t>(reg)] = value;
    return image;
}

TEST(DecodeRegisterImage, ChannelWordLoggingTypeAndScales)
{
    LoggerConfig config;
    // Channel words for channels 1 to 3, limits for their scales, the mode word and firmware 220;
    // Limits + 4 holds 0xF830, which read as signed 16 bits is 63536 - 65536 = -2000.
    DecodeRegisterImage(Image({{R::ChannelWords, 0x0A85}, {R::ChannelWords + 1, 0x00A8}, {R::ChannelWords + 2, 0x0092},
                               {R::Limits + 2, 1}, {R::Limits + 3, 2}, {R::Limits + 4, 0xF830}, {R::Limits + 5, 9999},
                               {R::Mode, 0x000D}, {R::Firmware, 220}}),
                         config);
    const ChannelConfig& ch1 = config.Channels[0];
    EXPECT_EQ(ch1.InputType, 5);
    EXPECT_FALSE(ch1.Fahrenheit);
    EXPECT_FALSE(ch1.Differential);
    EXPECT_TRUE(ch1.Active);
    EXPECT_EQ(ch1.Alarm1Mode, 2);
    EXPECT_EQ(ch1.Alarm1Relays, 2);
    EXPECT_EQ(ch1.Alarm2Mode, 0);
    EXPECT_EQ(ch1.ScaleLow, 0);  // type R in °C
    EXPECT_EQ(ch1.ScaleHigh, 1760);
    // Pt100 in °F: the sensor range whatever registers 62 and 63 hold.
    EXPECT_TRUE(config.Channels[1].PendingFahrenheit);
    EXPECT_EQ(config.Channels[1].ScaleLow, -3262);
    EXPECT_EQ(config.Channels[1].ScaleHigh, 9860);
    // Linear type 18: the scale registers, signed.
    EXPECT_EQ(config.Channels[2].ScaleLow, -2000);
    EXPECT_EQ(config.Channels[2].ScaleHigh, 9999);
    // Mode word 0x000D gives overwrite on, stop mode 2, start mode 1 and both relays in mode 0.
    EXPECT_TRUE(config.Overwrite);
    EXPECT_EQ(config.StopMode, 2);
    EXPECT_EQ(config.StartMode, 1);
    EXPECT_EQ(config.Relay1Mode, 0);
    EXPECT_EQ(config.Relay2Mode, 0);
}

TEST(DecodeRegisterImage, FirmwareDecidesReadingModeAndParity)
{
    struct Case {
        uint16_t firmware;
        bool readingMode, parity, differential;
    };
    // Below 200 the reading mode is shown and the differential bit in the channel words is
    // honoured; from 200 on both are off; parity needs 220 or more, so 219 still has none.
    for (const Case c : {Case{199, true, false, true}, Case{200, false, false, false}, Case{219, false, false, false},
                         Case{220, false, true, false}}) {
        SCOPED_TRACE(c.firmware);
        LoggerConfig config;
        const FirmwareView view = DecodeRegisterImage(
            Image({{R::Firmware, c.firmware}, {R::ChannelWords, 0x00C0}, {R::ChannelWords + 4, 0x0040}}), config);
        EXPECT_EQ(view.ReadingModeShown, c.readingMode);
        EXPECT_EQ(view.ParityEnabled, c.parity);
        EXPECT_EQ(config.Channels[0].Differential, c.differential);
        EXPECT_EQ(config.Channels[4].Differential, c.differential);
    }
}

TEST(DecodeRegisterImage, SerialNumberReadsBothRegistersUnsigned)
{
    struct Case {
        uint16_t high, low;
        uint64_t serial;
    };
    // The serial is the high register's decimal digits followed by the low register's digits
    // padded to four: 12 and 345 give 120345, and 0x8000 and 1 give 32768 then 0001, that is
    // 327680001; a five-digit low part is kept whole (12 and 12345 give 1212345), and two 0xFFFF
    // words give 6553565535, which does not fit in 32 bits.
    for (const Case c : {Case{12, 345, 120345}, Case{0, 0, 0}, Case{9999, 9999, 99999999}, Case{12, 12345, 1212345},
                         Case{0x8000, 1, 327680001}, Case{12, 0xFFFF, 1265535}, Case{0xFFFF, 0xFFFF, 6553565535}}) {
        SCOPED_TRACE(c.serial);
        LoggerConfig config;
        // The title is preset, so reading 'ABC' afterwards shows that the text was decoded and not
        // left over.
        config.Title = "old";
        // 0x4142 and 0x4300 hold 'A' and 'B', then 'C' and a zero byte: two characters per
        // register, high byte first.
        DecodeRegisterImage(Image({{R::Serial, c.high}, {R::Serial + 1, c.low}, {R::Title, 0x4142}, {R::Title + 1, 0x4300}}),
                            config);
        EXPECT_EQ(config.SerialNumber, c.serial);
        EXPECT_EQ(config.Title, "ABC");  // decoding went on past the serial number
    }
}

TEST(DecodeRegisterImage, TimesTextsAndPerChannelBytes)
{
    LoggerConfig config;
    DecodeRegisterImage(Image({{R::Start, 0x1E0F},           {R::Start + 1, 0x0B1C},      {R::Start + 2, 0x021C},
                               {R::ProgrammedLow, 0x1170},   {R::ProgrammedHigh, 1},      {R::SizeHigh, 2},
                               {R::SizeLow, 0x8000},         {R::Filters, 0x0305},        {R::DecimalBits, 0x0024},
                               {R::ChannelFlags, 0x0082},    {R::Tags, 0x5431},           {R::Units + 28, 0x6261},
                               {R::Units + 29, 0x7200},      {R::IntervalSeconds, 0x0501}, {R::IntervalHours, 0x0203}}),
                         config);
    // Each start word carries two fields, high byte first: 0x1E0F is second 30 and minute 15,
    // 0x0B1C is hour 11 and day 28, and 0x021C is month 2 and year index 28.
    EXPECT_EQ(config.Start.Second, 30);
    EXPECT_EQ(config.Start.Minute, 15);
    EXPECT_EQ(config.Start.Hour, 11);
    EXPECT_EQ(config.Start.Day, 28);
    EXPECT_EQ(config.Start.Month, 2);
    EXPECT_EQ(config.Start.YearIndex, 28);
    // 70000 = 1 * 65536 + 0x1170 (4464), the high word times 65536 plus the low word.
    EXPECT_EQ(config.ProgrammedNumber, 70000);
    EXPECT_EQ(config.MemorySize, 2 * 65536 + 0x8000);
    // Filters word 0x0305 holds channel 1's filter in the high byte and channel 2's in the low
    // byte.
    EXPECT_EQ(config.Channels[0].Filter, 3);
    EXPECT_EQ(config.Channels[1].Filter, 5);
    // DecimalBits 0x0024 holds two bits per channel: channel 2 gets 1 and channel 3 gets 2.
    EXPECT_EQ(config.Channels[1].DecimalPosition, 1);
    EXPECT_EQ(config.Channels[2].DecimalPosition, 2);
    // ChannelFlags 0x0082 sets bits 1 and 7, giving channel 2's thermocouple decimal and channel
    // 8's pending one.
    EXPECT_TRUE(config.Channels[1].TcDecimal);
    EXPECT_TRUE(config.Channels[7].PendingTcDecimal);
    EXPECT_EQ(config.Channels[0].Tag, "T1");
    // Units take four registers per channel, so channel 8's unit starts at Units + 28: 'ba', then
    // 'r' and a zero byte.
    EXPECT_EQ(config.Channels[7].Unit, "bar");
    // Interval words split into high byte then low byte: 0x0501 is 5 tenths and 1 second, and
    // 0x0203 is 2 minutes and 3 hours.
    EXPECT_EQ(config.Interval.Tenths, 5);
    EXPECT_EQ(config.Interval.Seconds, 1);
    EXPECT_EQ(config.Interval.Minutes, 2);
    EXPECT_EQ(config.Interval.Hours, 3);
}

TEST(EncodeRegisters, WritesGiveBackTheRegistersDecoded)
{
    // Each word is decoded and then encoded again, and the encoders must give back exactly the
    // words they started from.
    LoggerRegisters image = Image({{R::ChannelWords + 3, 0xA5E7}, {R::Mode, 0x007B}, {R::DecimalBits, 0xE4E4},
                                   {R::ChannelFlags, 0x00A5}, {R::Stop, 0x3B3B}, {R::Stop + 1, 0x171F},
                                   {R::Stop + 2, 0x0C1F}, {R::IntervalSeconds, 0x0900}, {R::IntervalHours, 0x3B17}});
    LoggerConfig config;
    DecodeRegisterImage(image, config);
    EXPECT_EQ(EncodeChannelWord(config.Channels[3]), 0xA5E7);
    EXPECT_EQ(EncodeLoggingType(config), 0x007B);
    EXPECT_EQ(EncodeDecimalPositions(config), 0xE4E4);
    EXPECT_EQ(EncodeThermocoupleDecimals(config), 0x00A5);
    EXPECT_EQ(EncodeDateTime(config.Stop), (std::array<uint16_t, 3>{0x3B3B, 0x171F, 0x0C1F}));
    EXPECT_EQ(EncodeBaseInterval(config.Interval), (std::array<uint16_t, 2>{0x0900, 0x3B17}));
    EXPECT_EQ(EncodeProgrammedNumber(70000), (std::array<uint16_t, 2>{4464, 1}));
    // Text is packed two characters per register, high byte first, and padded with zero words up
    // to the requested count; longer text is cut, so '12345678X' in four registers loses the 'X'.
    EXPECT_EQ(EncodeText("ABC", 8), (std::vector<uint16_t>{0x4142, 0x4300, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EncodeText("12345678X", 4), (std::vector<uint16_t>{0x3132, 0x3334, 0x3536, 0x3738}));
}

}  // namespace
