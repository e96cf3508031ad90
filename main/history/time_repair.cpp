#include "main/history/time_repair.h"

#include <algorithm>

namespace {

constexpr int January = 1;
constexpr int December = 12;

// The year a stamp `t` read after `p` belongs to; its own year when it needs no repair.
int RepairedYear(const DelphiTime::DateTimeParts& p, const DelphiTime::DateTimeParts& t) {
    if (t.Year < p.Year) {
        const bool earlierInYear = t.Month < p.Month || (t.Month == p.Month && t.Day < p.Day);
        return earlierInYear ? p.Year + 1 : p.Year;
    }
    if (t.Year == p.Year && p.Month == December && t.Month == January)
        return p.Year + 1;
    return t.Year;
}

}  // namespace

TDateTime RepairYear(TDateTime previous, TDateTime t) {
    // The year never falls while the value grows, so only a step back can need the repair.
    if (!(t < previous))
        return t;
    const auto p = DelphiTime::Decode(previous);
    auto fields = DelphiTime::Decode(t);
    if (!p || !fields)
        return t;
    const int year = RepairedYear(*p, *fields);
    if (year == fields->Year)
        return t;
    fields->Year = year;
    fields->Day = std::min(fields->Day, DelphiTime::DaysInMonth(fields->Year, fields->Month));
    fields->Millisecond = 0;
    return DelphiTime::EncodeDateTime(*fields).value_or(t);
}
