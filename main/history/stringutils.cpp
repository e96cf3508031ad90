#include "main/history/stringutils.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
constexpr int64_t kMsPerDay = 86400000;

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

const int64_t kDelphiEpoch = DaysFromCivil(1899, 12, 30);

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A field of decimal digits only.
std::optional<int> Number(const std::string& text) {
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

int64_t WholeMilliseconds(TDateTime time) { return std::llround(time * static_cast<double>(kMsPerDay)); }

std::string SampleTimeText(TDateTime time, int16_t extraCount) {
    const int64_t total = WholeMilliseconds(time);
    int64_t days = total / kMsPerDay;
    int64_t ms = total % kMsPerDay;
    if (ms < 0) {
        ms += kMsPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days + kDelphiEpoch);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld/%02u/%02u %02lld:%02lld:%02lld.%03lld%03d",
                  static_cast<long long>(date.year), date.month, date.day, static_cast<long long>(ms / 3600000),
                  static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                  static_cast<long long>(ms % 1000), static_cast<int>(extraCount));
    return text;
}

std::optional<SampleTime> ParseSampleTimeText(const std::string& text) {
    const size_t blank = text.find(' ');
    if (blank == std::string::npos || blank < 10)
        return std::nullopt;
    const std::string date = text.substr(0, blank);
    const std::string clock = text.substr(blank + 1);
    const auto year = Number(date.substr(0, 4));
    const auto month = Number(date.substr(5, 2));
    const auto day = Number(date.substr(8, 2));
    const size_t dot = clock.find('.');
    if (dot == std::string::npos || clock.size() < dot + 4 || clock.size() < 3)
        return std::nullopt;
    const auto ms = Number(clock.substr(dot + 1, 3));
    const auto extra = Number(clock.substr(clock.size() - 3));
    const std::vector<std::string> hms = SplitText(clock.substr(0, dot), ':');
    if (!year || !month || !day || !ms || !extra || hms.size() != 3)
        return std::nullopt;
    const auto h = Number(hms[0]), mi = Number(hms[1]), s = Number(hms[2]);
    if (!h || !mi || !s || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
        static_cast<unsigned>(*day) > DaysInMonth(*year, static_cast<unsigned>(*month)) || *h > 23 || *mi > 59 ||
        *s > 59 || *ms > 999)
        return std::nullopt;
    const int64_t days =
        DaysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) - kDelphiEpoch;
    const int64_t dayMs = ((int64_t{*h} * 60 + *mi) * 60 + *s) * 1000 + *ms;
    SampleTime result;
    result.time = static_cast<double>(days) + static_cast<double>(dayMs) / static_cast<double>(kMsPerDay);
    result.extraCount = static_cast<int16_t>(*extra);
    return result;
}
