/*
 * Does the date and count arithmetic behind the acquisitions summary. Durations are TimeRecords
 * whose fields carry into the next one. AddDuration adds once with one carry per field, while
 * MultiplyDuration reaches the same result for n intervals in closed form: field by field from
 * milliseconds up, then it walks the day carries through a calendar where month 0 has 30 days and
 * years below 4 have a 29-day February. ShareMemory splits the memory among the active channels by
 * multiplier and writes each share into the image; the summary and the programmed-counts dialog
 * pick their figures from the start and stop choice in the same order of precedence.
 */
#include "configurator/acquisition_math.h"

#include "configurator/fixed_point.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace vironde {

namespace {

constexpr int64_t FirstYear = 1998;  // year index 0
constexpr double MostShare = 0x1p62;  // far above any memory, well inside int64_t
// Index 0 is month 0 of a duration (30 days), then January to December with a 28-day February that
// DaysInMonth lengthens for years below 4.
constexpr std::array<int, 13> MonthDays = {30, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The year index is added to 1998; the logger's date has no milliseconds.
TimeRecord FromLoggerTime(const LoggerDateTime& t)
{
    return {t.YearIndex + FirstYear, t.Month, t.Day, t.Hour, t.Minute, t.Second, 0};
}

// Seconds since the epoch of a local date and time, daylight saving as the system knows it.
double LocalSeconds(const TimeRecord& t)
{
    std::tm tm{};
    tm.tm_year = static_cast<int>(t.Year - 1900);
    tm.tm_mon = static_cast<int>(t.Month - 1);
    tm.tm_mday = static_cast<int>(t.Day);
    tm.tm_hour = static_cast<int>(t.Hour);
    tm.tm_min = static_cast<int>(t.Minute);
    tm.tm_sec = static_cast<int>(t.Second);
    // A negative tm_isdst lets mktime decide whether daylight saving applies.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm));
}

// One field of a repeated addition: the field starts at value, then `steps` times value and a
// carry from the field below are added (carriesIn in all) and the limit taken off once when it is
// reached. Gives the field's final value and how many carries it passed up. A field below its limit
// stays below it (taking the limit off once is enough), so only the sum counts; a field at or above
// its limit passes a carry up at every step.
std::pair<int64_t, int64_t> RepeatField(int64_t value, int64_t limit, int64_t steps, int64_t carriesIn)
{
    // Example: 75 seconds (limit 60) for 2 steps goes 75, 150-60 = 90, 165-60 = 105, as 75 + 2 *
    // 15 = 105 with 2 carries.
    if (value >= limit)
        return {value + steps * (value - limit) + carriesIn, steps};
    // Example: 100 ms for 9 steps totals 1000, giving 0 ms and 1 carry, so ten 0.1 s intervals
    // make 1 s.
    const int64_t total = value * (steps + 1) + carriesIn;
    return {total % limit, total / limit};
}

int YearDays(int64_t year)
{
    // 366 for years below 4, 365 after.
    int days = 0;
    for (int m = 1; m <= 12; ++m)
        days += DaysInMonth(m, year);
    return days;
}

// Walks `carries` single-day steps through the duration's calendar from (day, month, year): a day
// past the month's days starts the next month on day 1, a month past 12 the next year.
void WalkDays(TimeRecord& r, int64_t carries)
{
    while (carries > 0) {
        // Only on January 1 from year 4 on; the remainder below 365 then goes on through the month
        // walk below.
        if (r.Month == 1 && r.Day == 1 && r.Year >= 4) {
            // Every later year has 365 days: whole years at once.
            const int64_t years = carries / 365;
            r.Year += years;
            carries -= years * 365;
        } else if (r.Month == 1 && r.Day == 1 && carries >= YearDays(r.Year)) {
            carries -= YearDays(r.Year);
            ++r.Year;
            continue;
        }
        // Example: from month 0 day 0, 45 carries pass the 31 steps to month 1 day 1, then 14 more
        // give day 15.
        const int64_t room = DaysInMonth(r.Month, r.Year) - r.Day;
        if (carries <= room) {
            r.Day += carries;
            return;
        }
        carries -= room + 1;
        r.Day = 1;
        if (++r.Month > 12) {
            r.Month -= 12;
            ++r.Year;
        }
    }
}

std::string Format(const char* pattern, auto... values)
{
    char text[160];
    // snprintf cuts any longer text to 159 characters and ends it.
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace

int64_t BaseIntervalTenths(const BaseInterval& i)
{
    // Example: 1 min 30 s 5 tenths gives 5 + 300 + 600 = 905.
    return int64_t{i.Tenths} + 10 * int64_t{i.Seconds} + 600 * int64_t{i.Minutes} + 36000 * int64_t{i.Hours};
}

TimeRecord GetBaseInterval(const BaseInterval& i)
{
    return {0, 1, 1, i.Hours, i.Minutes, i.Seconds, int64_t{i.Tenths} * 100};
}

TimeRecord GetStartTime(const LoggerConfig& config) { return FromLoggerTime(config.Start); }

TimeRecord GetStopTime(const LoggerConfig& config) { return FromLoggerTime(config.Stop); }

TimeRecord GetPcTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

// Both times go through local seconds, so a daylight-saving change inside the span counts. The
// tenths are truncated, then +1 counts both ends: 10:00:00 to 10:00:10 at 1 s gives 100 / 10 + 1 =
// 11.
int64_t IntervalsBetween(const TimeRecord& start, const TimeRecord& stop, const BaseInterval& interval)
{
    const double difference = 10.0 * (LocalSeconds(stop) - LocalSeconds(start));
    const int64_t base = BaseIntervalTenths(interval);
    if (difference < 0 || base == 0)
        return 0;
    return static_cast<int64_t>(difference) / base + 1;
}

int DaysInMonth(int64_t month, int64_t year)
{
    // The clamp keeps at() within the table: month 13 reads December, a negative month reads month
    // 0.
    const int days = MonthDays.at(static_cast<size_t>(std::clamp<int64_t>(month, 0, 12)));
    return month == 2 && year < 4 ? days + 1 : days;
}

namespace {

// Adds to a field; when the sum is above `most`, takes `span` off once and carries one up.
void AddWithCarry(int64_t& field, int64_t add, int64_t most, int64_t span, int64_t& above)
{
    field += add;
    if (field > most) {
        field -= span;
        ++above;
    }
}

}  // namespace

void AddDuration(TimeRecord& acc, const TimeRecord& d)
{
    // Each carry goes straight into the next field of acc before that field's own sum, so one
    // subtraction per field is enough.
    AddWithCarry(acc.Milliseconds, d.Milliseconds, 999, 1000, acc.Second);
    AddWithCarry(acc.Second, d.Second, 59, 60, acc.Minute);
    AddWithCarry(acc.Minute, d.Minute, 59, 60, acc.Hour);
    AddWithCarry(acc.Hour, d.Hour, 23, 24, acc.Day);
    // The day limit is the month acc is in before its own month is added; day 31 of month 0
    // becomes day 1 of month 1.
    const int days = DaysInMonth(acc.Month, acc.Year);
    AddWithCarry(acc.Day, d.Day, days, days, acc.Month);
    AddWithCarry(acc.Month, d.Month, 12, 12, acc.Year);
    acc.Year += d.Year;
}

TimeRecord MultiplyDuration(const TimeRecord& d, int64_t n)
{
    TimeRecord r = d;
    // n of 0 or 1 gives d itself, not zero.
    if (n <= 1)
        return r;
    const int64_t steps = n - 1;
    if (d.Day != 0 || d.Month != 0 || d.Year != 0 || d.Hour < 0 || d.Minute < 0 || d.Second < 0 ||
        d.Milliseconds < 0) {
        // A duration with a date part: no caller multiplies one; add it up as it is.
        for (int64_t i = 0; i < steps; ++i)
            AddDuration(r, d);
        return r;
    }
    int64_t carries = 0;
    // Carries flow upward from milliseconds. Example: 100 ms with n = 864001 gives 100 ms and
    // 86400 carries, then 0 s with 1440, 0 min with 24, 0 h with 1 day: 1 day and 0.1 s.
    std::tie(r.Milliseconds, carries) = RepeatField(d.Milliseconds, 1000, steps, 0);
    std::tie(r.Second, carries) = RepeatField(d.Second, 60, steps, carries);
    std::tie(r.Minute, carries) = RepeatField(d.Minute, 60, steps, carries);
    std::tie(r.Hour, carries) = RepeatField(d.Hour, 24, steps, carries);
    // On this path year, month and day come from d and are all 0, so the walk starts on day 0 of
    // month 0.
    WalkDays(r, carries);
    return r;
}

int CompareTimes(const TimeRecord& a, const TimeRecord& b)
{
    // Fields are compared from the year down; the first that differs decides.
    const auto key = [](const TimeRecord& t) {
        return std::tie(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, t.Milliseconds);
    };
    if (key(a) < key(b))
        return -1;
    return key(a) == key(b) ? 0 : 1;
}

namespace {

// A channel's multiplier for dividing by it: 0 becomes 1 in the image.
int64_t UsableMultiplier(ChannelConfig& ch)
{
    // The 1 is written into the image, so what follows it sees the corrected multiplier.
    if (ch.Multiplier == 0)
        ch.Multiplier = 1;
    return ch.Multiplier;
}

}  // namespace

int64_t ShareMemory(LoggerConfig& config)
{
    int64_t count = 0;
    int64_t sum = 0;
    // The sum takes the multipliers as they stand, so a channel with multiplier 0 adds 0 here
    // although its weight is later divided by 1.
    for (const ChannelConfig& ch : config.Channels)
        if (ch.Active) {
            ++count;
            sum += ch.Multiplier;
        }
    std::array<double, LoggerChannels> weight{};
    double total = 0;
    for (size_t c = 0; c < config.Channels.size(); ++c) {
        ChannelConfig& ch = config.Channels[c];
        if (!ch.Active)
            continue;
        weight[c] = static_cast<double>(sum) / UsableMultiplier(ch);
        total += weight[c];
    }
    // Each active channel's share gets one back in the +1 below. Example: memory 1000 with
    // multipliers 1 and 3: sum 4, weights 4 and 4/3, available 998, shares 749 and 250.
    const int64_t available = int64_t{config.MemorySize} - count;
    int64_t shares = 0;
    for (size_t c = 0; c < config.Channels.size(); ++c) {
        ChannelConfig& ch = config.Channels[c];
        // Inactive channels have weight 0 and so get a share of 0 in the image.
        const double share = weight[c] != 0 ? static_cast<double>(available) * weight[c] / total + 1 : 0;
        // Negative multipliers (refused by the write) can cancel the weights out: a share that is no
        // number a count can hold counts none.
        ch.Share = std::isfinite(share) && std::fabs(share) < MostShare ? static_cast<int64_t>(share) : 0;
        shares += ch.Share;
    }
    return shares;
}

int64_t MaxChannelIntervals(LoggerConfig& config)
{
    ShareMemory(config);
    // Starting from 0 keeps the result 0 when no channel is active.
    int64_t largest = 0;
    for (const ChannelConfig& ch : config.Channels)
        largest = std::max(largest, ch.Share);
    return largest;
}

std::string DurationText(const TimeRecord& t, const DurationWords& w)
{
    // Milliseconds are shown only to the tenth, truncated.
    const int64_t tenths = t.Milliseconds / 100;
    // Units from the year down are shown from the first nonzero one, so 1 day and 0.1 s reads "1
    // Dias 00:00:00.1" with the default words.
    if (t.Year > 0)
        return Format("%" PRId64 " %s %" PRId64 " %s %" PRId64 " %s %02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%1" PRId64,
                      t.Year, w.Years.c_str(), t.Month, w.Months.c_str(), t.Day, w.Days.c_str(), t.Hour, t.Minute,
                      t.Second, tenths);
    if (t.Month > 0)
        return Format("%" PRId64 " %s %" PRId64 " %s %02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%1" PRId64, t.Month,
                      w.Months.c_str(), t.Day, w.Days.c_str(), t.Hour, t.Minute, t.Second, tenths);
    if (t.Day > 0)
        return Format("%" PRId64 " %s %02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%1" PRId64, t.Day, w.Days.c_str(),
                      t.Hour, t.Minute, t.Second, tenths);
    return Format("%02" PRId64 ":%02" PRId64 ":%02" PRId64 ".%1" PRId64, t.Hour, t.Minute, t.Second, tenths);
}

std::string PcClockText(const TimeRecord& t)
{
    return Format("%02" PRId64 "/%02" PRId64 "/%04" PRId64 "  %02" PRId64 ":%02" PRId64 ":%02" PRId64, t.Day, t.Month,
                  t.Year, t.Hour, t.Minute, t.Second);
}

LoggerDateTime DateTimeFields(const TimeRecord& t)
{
    LoggerDateTime f;
    f.Second = static_cast<uint8_t>(t.Second);
    f.Minute = static_cast<uint8_t>(t.Minute);
    f.Hour = static_cast<uint8_t>(t.Hour);
    f.Day = static_cast<uint8_t>(t.Day);
    f.Month = static_cast<uint8_t>(t.Month);
    // Only the low byte is kept: the year 2026 becomes index 28.
    f.YearIndex = static_cast<uint8_t>(t.Year - FirstYear);
    return f;
}

LoggerDateTime CopyStartToStop(const LoggerDateTime& start)
{
    LoggerDateTime stop = start;
    stop.Second = static_cast<uint8_t>(start.Second + 1);
    return stop;
}

int YearListCount(int64_t pcYear)
{
    constexpr int64_t ClassicYears = 32;  // 1998..2029
    constexpr int64_t YearsAhead = 20;
    // Example: a PC year of 2026 gives 2026 - 1998 + 21 = 49 items, up to 2046; 2005 gives the 32
    // classic ones.
    return static_cast<int>(std::max(ClassicYears, pcYear - FirstYear + YearsAhead + 1));
}

ProgrammeChoice ChoiceOfImage(const LoggerConfig& config)
{
    ProgrammeChoice choice;
    choice.StartRemote = config.StartMode == 0;
    choice.StartTime = config.StartMode == 1;
    choice.StartEvent = config.StartMode == 2;
    choice.StopTime = config.StopMode == 1;
    choice.StopNbr = config.StopMode == 2;
    // Mode 0 with overwrite always means overwriting; mode 3 only from firmware 200 on. A stop
    // mode outside 0 to 3 checks no stop radio.
    const bool wrap = config.Overwrite && (config.StopMode == 0 || (config.StopMode == 3 && config.Firmware >= 200));
    choice.StopWrap = (config.StopMode == 0 || config.StopMode == 3) && wrap;
    choice.StopFull = (config.StopMode == 0 || config.StopMode == 3) && !wrap;
    choice.StopNumberText = IntToText(config.ProgrammedNumber);
    return choice;
}

namespace {

// Per active channel count / multiplier, and their sum.
ProgrammedCounts CountsOf(LoggerConfig& config, int64_t count)
{
    ProgrammedCounts counts;
    int64_t total = 0;
    for (size_t c = 0; c < config.Channels.size(); ++c) {
        ChannelConfig& ch = config.Channels[c];
        if (!ch.Active)
            continue;
        // Integer division: a count of 100 with multiplier 3 gives 33.
        counts.Channels[c] = count / UsableMultiplier(ch);
        total += *counts.Channels[c];
    }
    counts.Total = total;
    return counts;
}

// CountsOf always sets the total, so the dereference holds.
int64_t AcquisitionsOf(LoggerConfig& config, int64_t count) { return *CountsOf(config, count).Total; }

}  // namespace

std::optional<ProgrammedCounts> ProgrammedAcquisitions(LoggerConfig& config, const ProgrammeChoice& choice)
{
    ProgrammedCounts counts;
    // A number stop wins over a time-to-time programme, which wins over memory full.
    // Remote-to-time, overwrite and event starts give counts with every value empty, and any other
    // choice gives nothing.
    if (choice.StopNbr) {
        counts = CountsOf(config, ParseCountField(choice.StopNumberText));
    } else if (choice.StartTime && choice.StopTime) {
        counts = CountsOf(config, IntervalsBetween(GetStartTime(config), GetStopTime(config), config.Interval));
    } else if (choice.StopFull) {
        counts.Total = ShareMemory(config);
        for (size_t c = 0; c < config.Channels.size(); ++c)
            if (config.Channels[c].Active)
                counts.Channels[c] = config.Channels[c].Share;
    } else if (!((choice.StartRemote && choice.StopTime) || choice.StopWrap || choice.StartEvent)) {
        return std::nullopt;
    }
    return counts;
}

void UpdateAcquisitionSummary(LoggerConfig& config, const ProgrammeChoice& choice, const TimeRecord& pcNow,
                              AcquisitionSummary& labels, const DurationWords& words)
{
    labels.DateTimeActual = PcClockText(pcNow);
    labels.MemAvail = IntToText(config.MemorySize);
    TimeRecord base = GetBaseInterval(config.Interval);
    // With month and day 0 the base has no date part, so MultiplyDuration takes its closed-form
    // path.
    base.Month = 0;
    base.Day = 0;
    const auto show = [&](int64_t acquisitions, std::string intervals, int64_t count) {
        labels.ProgLog = IntToText(acquisitions);
        labels.ProgInterv = std::move(intervals);
        // count - 1 intervals separate the first and last acquisition: 11 counts at 1 s give
        // 00:00:10.0; a count of 0 or 1 shows one base interval.
        labels.ExpectedTime = DurationText(MultiplyDuration(base, count - 1), words);
    };
    if (choice.StopNbr) {
        const int64_t n = ParseCountField(choice.StopNumberText);
        show(AcquisitionsOf(config, n), choice.StopNumberText, n);
    } else if (choice.StartTime && choice.StopTime) {
        const int64_t m = IntervalsBetween(GetStartTime(config), GetStopTime(config), config.Interval);
        show(AcquisitionsOf(config, m), IntToText(m), m);
    } else if (choice.StopFull && !choice.StartEvent) {
        const int64_t sum = ShareMemory(config);
        const int64_t largest = MaxChannelIntervals(config);
        // The total of the shares is shown as acquisitions, while the largest share gives the
        // intervals and the time.
        show(sum, IntToText(largest), largest);
    } else if ((choice.StartRemote && choice.StopTime) || choice.StopWrap || choice.StartEvent) {
        // When none of these choices holds, the three labels keep their earlier texts.
        labels.ProgLog = labels.ProgInterv = labels.ExpectedTime = std::string("---");
    }
}

}  // namespace vironde
