#include "main/history/time_repair.h"

#include <algorithm>

TDateTime RepairYear(TDateTime previous, TDateTime t) {
    // The year never falls while the value grows, so only a step back can need the repair.
    if (!(t < previous))
        return t;
    const auto p = DelphiTime::Decode(previous);
    auto fields = DelphiTime::Decode(t);
    if (!p || !fields || fields->Year > p->Year)
        return t;
    const bool earlierInYear = fields->Month < p->Month || (fields->Month == p->Month && fields->Day < p->Day);
    const int year = earlierInYear ? p->Year + 1 : p->Year;
    if (year == fields->Year)
        return t;
    fields->Year = year;
    fields->Day = std::min(fields->Day, DelphiTime::DaysInMonth(fields->Year, fields->Month));
    fields->Millisecond = 0;
    return DelphiTime::EncodeDateTime(*fields).value_or(t);
}
