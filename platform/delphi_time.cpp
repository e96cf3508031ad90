/*
 * Converts between TDateTime doubles, calendar fields and the fixed dd/mm/yyyy hh:nn:ss texts.
 * Encoding goes through a day number counted from 0001-01-01, shifted by DaysTo18991230 so that
 * 1899-12-30 is 0. Decoding rounds the value to whole milliseconds in ToStamp, which also rejects
 * non-finite and out-of-range values, then splits the day with SplitDayNumber and the milliseconds
 * arithmetically. The text and validity functions all start from Decode or ToStamp, so they share
 * its rounding and its limits.
 */
#include "platform/delphi_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace DelphiTime {
namespace {

// Day numbers counted from 0001-01-01 = 1, as the platform's time stamps count them.
constexpr int64_t DaysTo18991230 = 693594;
constexpr int64_t LastDay = 3652059;  // 9999-12-31
constexpr int64_t MsecsPerDayInt = 86400000;

int64_t DayNumber(int year, int month, int day) {
    static constexpr int before[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t y = year - 1;
    // Example: 1899-12-30 gives y=1898, 692770+474-18+4 = 693230, plus 334 for the months before
    // December and 30 days, making 693594, so EncodeDate returns 0 for it.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + before[month] + day;
    if (month > 2 && IsLeapYear(year))
        ++days;
    return days;
}

void SplitDayNumber(int64_t dayNumber, DateTimeParts& parts) {
    // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
    const int64_t z = dayNumber - 719163 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    parts.Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    parts.Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    parts.Year = static_cast<int>(yoe + era * 400 + (parts.Month <= 2 ? 1 : 0));
}

// The value as whole milliseconds, split into a day number and the milliseconds of that day.
// Before 1899-12-30 the day counts toward zero and the time of day is taken from the magnitude,
// as the platform's own time stamps do.
struct Stamp {
    int64_t Day;
    int64_t Msec;
};

std::optional<Stamp> ToStamp(TDateTime t) {
    if (!std::isfinite(t))
        return std::nullopt;
    const double scaled = std::nearbyint(t * MsecsPerDay);
    // Rejecting large magnitudes keeps the int64_t cast below in range.
    if (std::fabs(scaled) > 4.0e17)
        return std::nullopt;
    const auto total = static_cast<int64_t>(scaled);
    const int64_t magnitude = total < 0 ? -total : total;
    // Example: -1.25 gives magnitude 108000000 ms, so day 1 and 21600000 ms (06:00); the day
    // becomes -1, i.e. 1899-12-29 06:00, matching ComposeDateTime(-1, 0.25).
    Stamp stamp{magnitude / MsecsPerDayInt, magnitude % MsecsPerDayInt};
    if (total < 0)
        stamp.Day = -stamp.Day;
    stamp.Day += DaysTo18991230;
    // Day numbers outside 0001-01-01..9999-12-31 have no calendar fields, so such values are
    // invalid.
    if (stamp.Day < 1 || stamp.Day > LastDay)
        return std::nullopt;
    return stamp;
}

bool ReadNumber(std::string_view& text, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    // maxDigits caps the read, so in "123/1/2000" the day takes "12" and the following '/' test
    // fails on '3'.
    while (digits < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++digits;
    }
    return digits >= minDigits;
}

bool ReadChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month];
}

std::optional<TDateTime> EncodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return static_cast<double>(DayNumber(year, month, day) - DaysTo18991230);
}

std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const int64_t msec = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    return static_cast<double>(msec) / MsecsPerDay;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    // For a negative date the time is subtracted so that the fraction of the magnitude is the time
    // of day, as ToStamp reads it back.
    return date >= 0 ? date + time : date - time;
}

std::optional<TDateTime> EncodeDateTime(const DateTimeParts& p) {
    const auto date = EncodeDate(p.Year, p.Month, p.Day);
    const auto time = EncodeTime(p.Hour, p.Minute, p.Second, p.Millisecond);
    if (!date || !time)
        return std::nullopt;
    return ComposeDateTime(*date, *time);
}

bool IsValid(TDateTime t) {
    return ToStamp(t).has_value();
}

std::optional<DateTimeParts> Decode(TDateTime t) {
    const auto stamp = ToStamp(t);
    if (!stamp)
        return std::nullopt;
    DateTimeParts parts;
    SplitDayNumber(stamp->Day, parts);
    int64_t msec = stamp->Msec;
    parts.Millisecond = static_cast<int>(msec % 1000);
    msec /= 1000;
    parts.Second = static_cast<int>(msec % 60);
    msec /= 60;
    parts.Minute = static_cast<int>(msec % 60);
    parts.Hour = static_cast<int>(msec / 60);
    return parts;
}

std::string DateToStr(TDateTime t) {
    const auto p = Decode(t);
    if (!p)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p->Day, p->Month, p->Year);
    return text;
}

std::string TimeToStr(TDateTime t) {
    const auto p = Decode(t);
    if (!p)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", p->Hour, p->Minute, p->Second);
    return text;
}

std::string DateTimeToStr(TDateTime t) {
    const auto p = Decode(t);
    if (!p)
        return {};
    if (p->Hour == 0 && p->Minute == 0 && p->Second == 0)
        return DateToStr(t);
    return DateToStr(t) + ' ' + TimeToStr(t);
}

std::optional<TDateTime> StrToDateTime(std::string_view text) {
    DateTimeParts p;
    if (!ReadNumber(text, 1, 2, p.Day) || !ReadChar(text, '/') || !ReadNumber(text, 1, 2, p.Month) ||
        !ReadChar(text, '/') || !ReadNumber(text, 1, 4, p.Year))
        return std::nullopt;
    // Anything after the date must be a space and a full time; a trailing blank or omitted seconds
    // fails.
    if (!text.empty()) {
        if (!ReadChar(text, ' ') || !ReadNumber(text, 1, 2, p.Hour) || !ReadChar(text, ':') ||
            !ReadNumber(text, 1, 2, p.Minute) || !ReadChar(text, ':') ||
            !ReadNumber(text, 1, 2, p.Second) || !text.empty())
            return std::nullopt;
    }
    // EncodeDateTime rejects year 0 and dates such as 31/02, which the digit checks let through.
    return EncodeDateTime(p);
}

TDateTime CutToWholeSeconds(TDateTime t) {
    auto p = Decode(t);
    if (!p)
        return t;
    p->Millisecond = 0;
    // The parts came from a successful Decode, so they are in range and encoding cannot fail.
    return *EncodeDateTime(*p);
}

TDateTime Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The milliseconds come from the same time point as the seconds, so they belong to the same
    // second.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    // A leap second (tm_sec 60) is clamped to 59 because EncodeTime rejects 60; a failed encode
    // gives 0.0.
    DateTimeParts p{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(ms.count())};
    return EncodeDateTime(p).value_or(0.0);
}

}  // namespace DelphiTime
