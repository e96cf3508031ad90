/*
 * Translates between the logger's register image and the editable LoggerConfig.
 * DecodeRegisterImage unpacks bit fields, byte pairs and text from a LoggerRegisters image into
 * each channel and into the shared fields, and the Encode functions pack the same fields back into
 * the words a write sends. The packed layouts mirror each other: EncodeChannelWord rebuilds, bit
 * for bit, the word DecodeChannelWord splits, and date, time and interval registers put their
 * first field in the high byte. Decoding also derives a FirmwareView from the firmware number it
 * has just read.
 */
#include "configurator/logger_config.h"

#include "configurator/input_types.h"

#include <charconv>
#include <cstdio>

namespace vironde {

namespace R = LoggerReg;

namespace {

// Three consecutive registers starting at first hold six bytes, high byte before low: the first
// register gives second and minute, the next hour and day, the last month and year index.
LoggerDateTime DecodeDateTime(const LoggerRegisters& image, int first)
{
    LoggerDateTime t;
    t.Second = image.High(first);
    t.Minute = image.Low(first);
    t.Hour = image.High(first + 1);
    t.Day = image.Low(first + 1);
    t.Month = image.High(first + 2);
    t.YearIndex = image.Low(first + 2);
    return t;
}

// Bits 0-4 hold the input type, bit 5 Fahrenheit, bit 6 differential and bit 7 active, then
// two-bit fields at 8, 10, 12 and 14. For example, 0x0085 gives type 5, active, with no alarms
// set.
void DecodeChannelWord(uint16_t w, ChannelConfig& ch)
{
    ch.InputType = w & 0x1F;
    // The pending choice starts equal to what the logger holds.
    ch.Fahrenheit = ch.PendingFahrenheit = (w >> 5) & 1;
    ch.Differential = (w >> 6) & 1;
    ch.Active = (w >> 7) & 1;
    ch.Alarm1Mode = (w >> 8) & 3;
    ch.Alarm1Relays = (w >> 10) & 3;
    ch.Alarm2Mode = (w >> 12) & 3;
    ch.Alarm2Relays = (w >> 14) & 3;
}

// Only the low eight bits of each argument are kept, so Bytes(0x1A, 0x305) gives 0x1A05.
uint16_t Bytes(int high, int low) { return static_cast<uint16_t>((high & 0xFF) << 8 | (low & 0xFF)); }

}  // namespace

// Each word is printed as at least four decimal digits, and the joined text is parsed back. High
// 12 and low 345 give "00120345", that is 120345, while a word above 9999 adds digits: 12345 and 1
// give 123450001.
uint64_t DecodeSerialNumber(uint16_t high, uint16_t low)
{
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%04u%04u", unsigned{high}, unsigned{low});
    uint64_t number = 0;
    std::from_chars(text, text + n, number);
    return number;
}

bool FirmwareHasThermocoupleDecimal(int firmware) { return firmware >= 202 && firmware != 210; }

FirmwareView DecodeRegisterImage(const LoggerRegisters& image, LoggerConfig& config)
{
    for (int c = 0; c < LoggerChannels; ++c) {
        ChannelConfig& ch = config.Channels[static_cast<size_t>(c)];
        DecodeChannelWord(image.Word(R::ChannelWords + c), ch);
        // Types below FirstLinearType take their scale from the fixed sensor range for the unit
        // just decoded, and their limit registers are not read; linear types read two limit
        // registers per channel.
        if (ch.InputType < FirstLinearType) {
            const SensorRange range = SensorRangeOf(ch.InputType, ch.Fahrenheit);
            ch.ScaleLow = range.Low;
            ch.ScaleHigh = range.High;
        } else {
            ch.ScaleLow = image.Signed(R::Limits + 2 * c);
            ch.ScaleHigh = image.Signed(R::Limits + 2 * c + 1);
        }
        ch.SetPoint1 = image.Signed(R::SetPoints + 2 * c);
        ch.SetPoint2 = image.Signed(R::SetPoints + 2 * c + 1);
        ch.Multiplier = image.Signed(R::Multipliers + c);
        // Two channels share each status register and each filter register, even channels in the
        // high byte: channel 3 reads the low byte of ChannelStatus + 1.
        ch.Status = (c % 2 == 0) ? image.High(R::ChannelStatus + c / 2) : image.Low(R::ChannelStatus + c / 2);
        ch.Tag = image.Text(R::Tags + 4 * c, 4);
        ch.Unit = image.Text(R::Units + 4 * c, 4);
        ch.Filter = (c % 2 == 0) ? image.High(R::Filters + c / 2) : image.Low(R::Filters + c / 2);
        // Two bits per channel in one word, so channel 2 takes bits 4 and 5;
        // EncodeDecimalPositions packs them the same way.
        ch.DecimalPosition = (image.Word(R::DecimalBits) >> (2 * c)) & 3;
        ch.TcDecimal = ch.PendingTcDecimal = (image.Word(R::ChannelFlags) >> c) & 1;
    }
    config.Interval = {image.High(R::IntervalSeconds), image.Low(R::IntervalSeconds), image.High(R::IntervalHours),
                       image.Low(R::IntervalHours)};
    const uint16_t type = image.Word(R::Mode);
    config.Overwrite = type & 1;
    config.StopMode = (type >> 1) & 3;
    config.StartMode = (type >> 3) & 3;
    config.Relay1Mode = (type >> 5) & 1;
    config.Relay2Mode = (type >> 6) & 1;
    config.ProgrammedNumber = image.Pair(R::ProgrammedHigh, R::ProgrammedLow);
    config.MemorySize = static_cast<int32_t>(image.MemorySize());
    config.Start = DecodeDateTime(image, R::Start);
    config.Stop = DecodeDateTime(image, R::Stop);
    config.AlarmWord = image.Word(R::Alarms);
    config.StatusWord = image.Word(R::Status);
    config.SerialNumber = DecodeSerialNumber(image.Word(R::Serial), image.Word(R::Serial + 1));
    config.Firmware = image.Signed(R::Firmware);
    config.MainsFrequency = image.Signed(R::MainsFrequency);
    config.Title = image.Text(R::Title, 8);

    FirmwareView view;
    // The reading-mode choice exists only below firmware 200, so for later firmware every decoded
    // differential bit is cleared.
    view.ReadingModeShown = config.Firmware < 200;
    view.ParityEnabled = config.Firmware >= 220;
    if (!view.ReadingModeShown)
        for (ChannelConfig& ch : config.Channels)
            ch.Differential = false;
    return view;
}

uint16_t EncodeChannelWord(const ChannelConfig& ch)
{
    return static_cast<uint16_t>((ch.InputType & 0x1F) | (ch.Fahrenheit ? 1 << 5 : 0) | (ch.Differential ? 1 << 6 : 0) |
                                 (ch.Active ? 1 << 7 : 0) | (ch.Alarm1Mode & 3) << 8 | (ch.Alarm1Relays & 3) << 10 |
                                 (ch.Alarm2Mode & 3) << 12 | (ch.Alarm2Relays & 3) << 14);
}

uint16_t EncodeLoggingType(const LoggerConfig& config)
{
    return static_cast<uint16_t>((config.Overwrite ? 1 : 0) | (config.StopMode & 3) << 1 | (config.StartMode & 3) << 3 |
                                 (config.Relay1Mode & 1) << 5 | (config.Relay2Mode & 1) << 6);
}

std::array<uint16_t, 3> EncodeDateTime(const LoggerDateTime& t)
{
    return {Bytes(t.Second, t.Minute), Bytes(t.Hour, t.Day), Bytes(t.Month, t.YearIndex)};
}

std::array<uint16_t, 2> EncodeBaseInterval(const BaseInterval& i)
{
    return {Bytes(i.Tenths, i.Seconds), Bytes(i.Minutes, i.Hours)};
}

std::array<uint16_t, 2> EncodeProgrammedNumber(int64_t number)
{
    // Only the low 32 bits of the count survive, and the low word comes first: 70000 gives {4464,
    // 1}.
    const auto n = static_cast<uint32_t>(number);
    return {static_cast<uint16_t>(n & 0xFFFF), static_cast<uint16_t>(n >> 16)};
}

uint16_t EncodeDecimalPositions(const LoggerConfig& config)
{
    uint16_t word = 0;
    for (int c = 0; c < LoggerChannels; ++c)
        word |= static_cast<uint16_t>((config.Channels[static_cast<size_t>(c)].DecimalPosition & 3) << (2 * c));
    return word;
}

uint16_t EncodeThermocoupleDecimals(const LoggerConfig& config)
{
    uint16_t word = 0;
    for (int c = 0; c < LoggerChannels; ++c)
        if (config.Channels[static_cast<size_t>(c)].TcDecimal)
            word |= static_cast<uint16_t>(1 << c);
    return word;
}

// Each byte is taken as unsigned so cp1252 characters above 0x7F do not sign-extend into the other
// byte. Text longer than twice the register count is cut; shorter text leaves zero bytes.
std::vector<uint16_t> EncodeText(const std::string& text, int registers)
{
    std::vector<uint16_t> words(static_cast<size_t>(registers), 0);
    for (size_t i = 0; i < text.size() && i < 2 * words.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        words[i / 2] |= static_cast<uint16_t>(i % 2 == 0 ? c << 8 : c);
    }
    return words;
}

}  // namespace vironde
