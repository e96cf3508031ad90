#pragma once

#include <optional>
#include <string>
#include <string_view>

// Points in time as the instruments' files and the original program count them: days since
// 1899-12-30 00:00 as a double, fraction = time of day, local wall-clock time (no time zone).
using TDateTime = double;

// The date-time arithmetic and texts of the program. Local wall-clock time only: no time zone and
// no daylight-saving arithmetic, so a stored value always means the same clock reading.
// Texts are always "dd/mm/yyyy" and "hh:nn:ss", whatever the desktop's locale says.
namespace DelphiTime {

struct DateTimeParts {
    int Year = 0, Month = 0, Day = 0;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

constexpr double MsecsPerDay = 86400000.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Day number of a calendar date (years 1..9999); nothing for a date that does not exist.
std::optional<TDateTime> EncodeDate(int year, int month, int day);
// Fraction of a day (h 0..23, n and s 0..59, ms 0..999); nothing for fields out of range.
std::optional<TDateTime> EncodeTime(int hour, int minute, int second, int millisecond);
// Date plus time of day, counting the time away from zero for dates before 1899-12-30.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
// Date and time fields together (years 1..9999, h/n/s/ms), nothing when a field is out of range.
std::optional<TDateTime> EncodeDateTime(const DateTimeParts& parts);

// True when the value names a moment of years 1 to 9999 once rounded to whole milliseconds; the
// others (not finite, too large) have no date-time text and no fields.
bool IsValid(TDateTime t);
// All fields of a value. The value is rounded to whole milliseconds first, and the fields are
// split from that, so 23:59:59.9996 decodes as midnight of the next day. Nothing when !IsValid(t).
std::optional<DateTimeParts> Decode(TDateTime t);

// "dd/mm/yyyy"; empty for an invalid value.
std::string DateToStr(TDateTime t);
// "hh:nn:ss"; empty for an invalid value.
std::string TimeToStr(TDateTime t);
// "dd/mm/yyyy hh:nn:ss", or the date alone when hours, minutes and seconds are all 0.
std::string DateTimeToStr(TDateTime t);
// Reads "dd/mm/yyyy" or "dd/mm/yyyy hh:nn:ss" (day, month, hour, minute and second of one or two
// digits, year of one to four); nothing for any other text or a date that does not exist.
std::optional<TDateTime> StrToDateTime(std::string_view text);

// The value as its text reads back: the milliseconds dropped. Invalid values come back unchanged.
TDateTime CutToWholeSeconds(TDateTime t);

// The local wall-clock time now.
TDateTime Now();

}  // namespace DelphiTime
