#pragma once

#include "configurator/logger_config.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vironde {

// A date and time, or a duration counted from 0 in every field. Fields are wide enough that no
// count of base intervals the logger can hold overflows them.
struct TimeRecord {
    int64_t Year = 0;
    int64_t Month = 0;
    int64_t Day = 0;
    int64_t Hour = 0;
    int64_t Minute = 0;
    int64_t Second = 0;
    int64_t Milliseconds = 0;
    bool operator==(const TimeRecord&) const = default;
};

int64_t BaseIntervalTenths(const BaseInterval& interval);
// Year 0, month 1, day 1 and the interval's time; callers that multiply it set month and day to 0.
TimeRecord GetBaseInterval(const BaseInterval& interval);
TimeRecord GetStartTime(const LoggerConfig& config);
TimeRecord GetStopTime(const LoggerConfig& config);
// The PC's local time, milliseconds 0.
TimeRecord GetPcTime();

// Base intervals from start to stop, both counted: 0 when stop is earlier or the interval is 0.
int64_t IntervalsBetween(const TimeRecord& start, const TimeRecord& stop, const BaseInterval& interval);

// The days of month m (0..12) of a duration: month 0 counts 30 days, month 2 one more while the
// year is below 4.
int DaysInMonth(int64_t month, int64_t year);
// Adds d to acc field by field, each with one carry.
void AddDuration(TimeRecord& acc, const TimeRecord& d);
// d added to itself n - 1 times (d itself for n <= 1), computed without the additions.
TimeRecord MultiplyDuration(const TimeRecord& d, int64_t n);
inline void CopyTime(TimeRecord& to, const TimeRecord& from) { to = from; }
// -1 when a is earlier than b, 0 when equal, 1 when later.
int CompareTimes(const TimeRecord& a, const TimeRecord& b);

// Shares the memory among the active channels by their multipliers (a multiplier of 0 becomes 1
// in the image); keeps each channel's share in the image and returns their sum.
int64_t ShareMemory(LoggerConfig& config);
// The largest share: base intervals until the memory is full.
int64_t MaxChannelIntervals(LoggerConfig& config);

// The words of the duration texts (string table entries 206, 139, 140).
struct DurationWords {
    std::string Years = "Anos";
    std::string Months = "Meses";
    std::string Days = "Dias";
};
std::string DurationText(const TimeRecord& duration, const DurationWords& words = {});
// "dd/mm/yyyy  hh:nn:ss".
std::string PcClockText(const TimeRecord& now);

// The date fields of the programme for a given PC time, and the stop that follows a start by one
// second (a start second of 59 gives 60, which the acquisition write refuses).
LoggerDateTime DateTimeFields(const TimeRecord& time);
LoggerDateTime CopyStartToStop(const LoggerDateTime& start);

// The radio buttons and the number field of the "Aquisições" tab that the summary reads.
struct ProgrammeChoice {
    bool StartRemote = false;
    bool StartTime = false;
    bool StartEvent = false;
    bool StopNbr = false;
    bool StopTime = false;
    bool StopFull = false;
    bool StopWrap = false;
    std::string StopNumberText;  // EditStopNbr
};

// Items of the year lists (item i is the year 1998 + i, its register's year index): 1998..2029, and
// at least 20 years past the PC's year.
int YearListCount(int64_t pcYear);

// The radio buttons as the "Aquisições" tab shows an image: start mode 0 by button, 1 at the start
// time, 2 by the digital input; stop mode 1 at the stop time, 2 by number, 0 and 3 memory full or,
// with the overwrite flag (mode 3: from firmware 2.00 on), overwriting; the number field holds the
// programmed number.
ProgrammeChoice ChoiceOfImage(const LoggerConfig& config);

// The five labels of the summary; a label without a value keeps its text.
struct AcquisitionSummary {
    std::string DateTimeActual;
    std::string MemAvail;
    std::optional<std::string> ProgLog;
    std::optional<std::string> ProgInterv;
    std::optional<std::string> ExpectedTime;
};

// Fills the summary of the programme in the image, label by label in the order the tab shows them.
// Throws FieldConversionError when the number field is no number; the labels filled before the
// throw (clock and memory) keep their new texts.
void UpdateAcquisitionSummary(LoggerConfig& config, const ProgrammeChoice& choice, const TimeRecord& pcNow,
                              AcquisitionSummary& labels, const DurationWords& words = {});

// What the programmed-acquisitions dialog shows: per channel its number of acquisitions, no value
// ("----") for an inactive channel, and the total; every value empty when all labels show "----".
// Nothing when the labels keep what they showed (no stop or start choice decides).
struct ProgrammedCounts {
    std::array<std::optional<int64_t>, LoggerChannels> Channels{};
    std::optional<int64_t> Total;
};
// Throws FieldConversionError when the number field is no number.
std::optional<ProgrammedCounts> ProgrammedAcquisitions(LoggerConfig& config, const ProgrammeChoice& choice);

}  // namespace vironde
