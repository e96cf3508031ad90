#include "main/history/time_repair.h"

#include <algorithm>

namespace {

constexpr int January = 1;
constexpr int December = 12;

// The year a stamp `t` belongs to, read after `read` and stored after `stored` (the stamp before,
// as read and as repaired); its own year when it needs no repair.
int RepairedYear(const DelphiTime::DateTimeParts& read, const DelphiTime::DateTimeParts& stored,
                 const DelphiTime::DateTimeParts& t) {
    // A clock set back across New Year: the December before the January it was at.
    if (stored.Month == January && t.Month == December && t.Year == stored.Year - 1)
        return t.Year;
    if (t.Year < stored.Year) {
        const bool earlierInYear =
            t.Month < stored.Month || (t.Month == stored.Month && t.Day < stored.Day);
        return earlierInYear ? stored.Year + 1 : stored.Year;
    }
    // A logger that kept the old year at New Year. Looked at as read: a December the repair moved
    // on is no New Year the logger missed.
    if (t.Year == read.Year && read.Month == December && t.Month == January)
        return t.Year + 1;
    return t.Year;
}

}  // namespace

TDateTime RepairYear(const PreviousStamp& previous, TDateTime t) {
    // Only a step back can need the repair.
    if (!(t < previous.Stored) && !(t < previous.Read))
        return t;
    const auto read = DelphiTime::Decode(previous.Read);
    const auto stored = DelphiTime::Decode(previous.Stored);
    auto fields = DelphiTime::Decode(t);
    if (!read || !stored || !fields)
        return t;
    const int year = RepairedYear(*read, *stored, *fields);
    if (year == fields->Year)
        return t;
    fields->Year = year;
    fields->Day = std::min(fields->Day, DelphiTime::DaysInMonth(fields->Year, fields->Month));
    fields->Millisecond = 0;
    return DelphiTime::EncodeDateTime(*fields).value_or(t);
}
