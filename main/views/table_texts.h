#pragma once

#include <array>
#include <functional>
#include <string>

// The texts of the table windows (cp1252): the window caption and the 20 messages, replaced from
// the translation file when one is loaded.
struct TableTexts {
    std::string Caption;
    std::array<std::string, 20> Messages;

    const std::string& operator[](int index) const { return Messages.at(static_cast<std::size_t>(index)); }
};

namespace TableMsg {
inline constexpr int Date = 0, Time = 1, Title = 3, FileName = 4, FirstAcquisition = 5, LastAcquisition = 6,
                     SampleCount = 7, Seconds = 8, BaseInterval = 9, SerialNumber = 10, Firmware = 11,
                     ChannelHeading = 12, ChannelRule = 13, TooManyRows = 14, Attention = 15, Celsius = 16,
                     Fahrenheit = 17, NoSamples = 18, MixedGenerations = 19;
}

TableTexts BuiltinTableTexts();

// The texts with the translation's lines put in (caption line 195; messages 13, 16 and 17 keep
// their texts). `line` gives a translated line, or null when there is none.
TableTexts TranslatedTableTexts(const std::function<const std::string*(int)>& line);
