/*
 * Builds the information memo of a recording as lines of text. Heading lines come from the
 * recording's title, first and last times, largest sample count and base interval. Then comes
 * either a full block (serial number, firmware, and a channel table with unit, multiplier and
 * limits, built by FullChannelLine) or a short channel table. Input-type names come through the
 * given namer; PluginInputTypeName asks the model's plug-in. Every line is converted from cp1252
 * to UTF-8 before the caption, already UTF-8, is appended to the file-name line.
 */
#include "main/views/table_memo.h"

#include "main/device/device.h"
#include "main/device/plugin_binding.h"
#include "main/views/report_inputs.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Input-type codes 0 to 8 (9 to 17 repeat them): low and high limit in °C, then in °F.
struct FixedRange {
    // Whole degrees; like the stored limits, they are divided by 10 to the channel's decimals when
    // printed.
    int celsiusLow, celsiusHigh, fahrenheitLow, fahrenheitHigh;
};
constexpr FixedRange kFixedRanges[9] = {
    {-110, 760, -166, 1400}, {-150, 1370, -238, 2498}, {-160, 400, -256, 752},
    {-90, 720, -130, 1328},  {-150, 1300, -238, 2372}, {0, 1760, 32, 3200},
    {0, 1760, 32, 3200},     {100, 1820, 212, 3308},   {-2000, 5300, -3280, 9860},
};

// Only these codes get a °C/°F unit and the fixed ranges; codes 9 to 17 reach the same table
// entries through code % 9.
bool IsThermocouple(int code) { return code >= 0 && code <= 17; }

template <class... Args>
std::string Format(const char* format, Args... args) {
    char text[512];
    // Output longer than 511 bytes is cut off by snprintf, which still ends the text with a
    // terminator.
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// One full-table line: channel number from 1, type name, tag, unit (blank when the channel is
// hidden), multiplier as a whole number, low and high limit.
std::string FullChannelLine(const CDevice& r, int c, bool shown, const TableTexts& texts, const std::string& type) {
    const std::size_t k = static_cast<std::size_t>(c);
    const int code = r.InputTypes[k];
    const bool fahrenheit = r.Fahrenheit[k] != 0;
    std::string unit;
    if (shown)
        unit = IsThermocouple(code) ? texts[fahrenheit ? TableMsg::Fahrenheit : TableMsg::Celsius] : r.Units[k];
    double low = r.LowLimits[k], high = r.HighLimits[k];
    if (IsThermocouple(code)) {
        const FixedRange& range = kFixedRanges[code % 9];
        low = fahrenheit ? range.fahrenheitLow : range.celsiusLow;
        high = fahrenheit ? range.fahrenheitHigh : range.celsiusHigh;
    }
    const int decimals = r.Decimals[k];
    // Limits are printed divided by this scale, so a stored 12345 with 2 decimals prints as 123.45
    // with the two-decimal format.
    const double scale = std::pow(10.0, decimals);
    static const char* const kLines[4] = {
        "%2d   %-16s %-8s %-8s   %3d    %7.0f    %7.0f", "%2d   %-16s %-8s %-8s   %3d    %7.1f    %7.1f",
        "%2d   %-16s %-8s %-8s   %3d    %7.2f    %7.2f", "%2d   %-16s %-8s %-8s   %3d    %7.3f    %7.3f"};
    // Decimals above 3 fall back to the three-decimal format.
    return Format(kLines[std::min(decimals, 3)], c + 1, type.c_str(), r.Tags[k].c_str(), unit.c_str(),
                  static_cast<int>(r.Multipliers[k]), low / scale, high / scale);
}

}  // namespace

// Starts from an empty name and returns whatever CallDvGetInputType leaves in it.
std::string PluginInputTypeName(const std::string& model, int code) {
    std::string name;
    CallDvGetInputType(model, code, name);
    return name;
}

std::vector<std::string> InfoLines(const CDevice& r, const std::string& caption, const std::vector<bool>& shown,
                                   const TableTexts& texts, bool oldest, const InputTypeNamer& inputTypeName) {
    using namespace TableMsg;
    const int channels = static_cast<int>(r.Values.size());
    // The sample-count line shows the largest count over all channels, or 0 when there is no
    // channel.
    int largest = 0;
    for (int c = 0; c < channels; ++c)
        largest = std::max(largest, static_cast<int>(r.SampleCounts[static_cast<std::size_t>(c)]));
    std::vector<std::string> lines = {
        texts[Title] + ": " + r.Title,
        texts[FileName] + ":    ",
        texts[FirstAcquisition] + ": " + DelphiTime::DateTimeToStr(r.FirstTime),
        texts[LastAcquisition] + ":   " + DelphiTime::DateTimeToStr(r.LastTime),
        texts[SampleCount] + ":       " + std::to_string(largest),
        texts[BaseInterval] + ": " + BaseIntervalText(r.BaseInterval) + texts[Seconds],
    };
    const bool full = oldest || !r.SerialNumber.empty();
    if (full) {
        lines.push_back(texts[SerialNumber] + ":    " + r.SerialNumber);
        // The firmware number is split into hundreds and the remainder: 215 prints as V2.15, 1234
        // as V12.34.
        lines.push_back(texts[Firmware] + ": V" + Format("%1d.%02d", r.Firmware / 100, r.Firmware % 100));
        lines.push_back(" ");
        lines.push_back(texts[ChannelHeading]);
        lines.push_back(texts[ChannelRule]);
    } else {
        lines.push_back(" ");
        // The short table keeps the first 40 bytes of the heading and the rule, which are still
        // cp1252 at this point, so one byte per character.
        lines.push_back(texts[ChannelHeading].substr(0, 40));
        lines.push_back(texts[ChannelRule].substr(0, 40));
    }
    for (int c = 0; c < channels; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        // A channel past the end of `shown` counts as hidden.
        const bool channelShown = c < static_cast<int>(shown.size()) && shown[k];
        // The namer is called only for channels that have samples; other channels get an empty
        // type name.
        const std::string type = r.SampleCounts[k] > 0 ? inputTypeName(r.FileDeviceName, r.InputTypes[k]) : std::string();
        if (full)
            lines.push_back(FullChannelLine(r, c, channelShown, texts, type));
        else
            lines.push_back(Format("%2d   %-16s %-8s %-8s   ", c + 1, type.c_str(), r.Tags[k].c_str(),
                                   channelShown ? r.Units[k].c_str() : ""));
    }
    for (std::string& line : lines)
        line = Cp1252::ToUtf8(line);
    lines[1] += caption;
    return lines;
}
