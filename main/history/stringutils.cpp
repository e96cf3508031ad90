/*
 * Splits separator lines and writes and reads the sample time text. In that text, the three digits
 * after the milliseconds carry the extra count. Parsing builds the time through DelphiTime's
 * encoders, so fields out of range yield nothing.
 */
#include "main/history/stringutils.h"

#include "platform/delphi_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// A field of decimal digits only.
std::optional<int> Number(const std::string& text) {
    // Nine digits at most keep the value below 2^31; the '-' test rejects negatives, which
    // from_chars would otherwise accept.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text[0] == '-')
        return std::nullopt;
    return value;
}
}  // namespace

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // Using `<=` lets a piece that ends at the text's end be taken. Empty pieces are skipped, so
    // "a;;b;" gives "a" and "b".
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

int64_t WholeMilliseconds(TDateTime time) { return std::llround(time * DelphiTime::MsecsPerDay); }

std::string SampleTimeText(TDateTime time, int16_t extraCount) {
    const auto parts = DelphiTime::Decode(time);
    if (!parts)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%03d%03d", parts->Year, parts->Month, parts->Day,
                  parts->Hour, parts->Minute, parts->Second, parts->Millisecond, static_cast<int>(extraCount));
    return text;
}

std::optional<SampleTime> ParseSampleTimeText(const std::string& text) {
    const size_t blank = text.find(' ');
    // A blank before position 10 leaves no room for the "yyyy/mm/dd" date whose digits are read at
    // fixed offsets 0, 5 and 8.
    if (blank == std::string::npos || blank < 10)
        return std::nullopt;
    const std::string date = text.substr(0, blank);
    const std::string clock = text.substr(blank + 1);
    const auto year = Number(date.substr(0, 4));
    const auto month = Number(date.substr(5, 2));
    const auto day = Number(date.substr(8, 2));
    const size_t dot = clock.find('.');
    if (dot == std::string::npos || clock.size() < dot + 4)
        return std::nullopt;
    const auto ms = Number(clock.substr(dot + 1, 3));
    // For "07:08:09.345007", the milliseconds are read from the three digits after the dot (345)
    // and the extra count from the last three (007, so 7).
    const auto extra = Number(clock.substr(clock.size() - 3));
    // Since SplitText drops empty pieces, "07::09" yields two fields and is rejected.
    const std::vector<std::string> hms = SplitText(clock.substr(0, dot), ':');
    if (!year || !month || !day || !ms || !extra || hms.size() != 3)
        return std::nullopt;
    const auto h = Number(hms[0]), mi = Number(hms[1]), s = Number(hms[2]);
    if (!h || !mi || !s)
        return std::nullopt;
    const auto datePart = DelphiTime::EncodeDate(*year, *month, *day);
    const auto timePart = DelphiTime::EncodeTime(*h, *mi, *s, *ms);
    if (!datePart || !timePart)
        return std::nullopt;
    return SampleTime{DelphiTime::ComposeDateTime(*datePart, *timePart), static_cast<int16_t>(*extra)};
}
