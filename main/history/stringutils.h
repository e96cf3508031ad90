#pragma once

// Text helpers of the newer-logger download: splitting a ';' line and the time text
// "yyyy/mm/dd hh:nn:ss.zzzEEE" (EEE: the sample's extra count) of its temporary file.

#include "platform/delphi_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The pieces of `text` between separators, in order, empty pieces left out.
std::vector<std::string> SplitText(const std::string& text, char separator);

// "2013/05/07 07:08:09.345007" for 07:08:09.345 with extra count 7.
std::string SampleTimeText(TDateTime time, int16_t extraCount);

struct SampleTime {
    TDateTime time = 0;
    int16_t extraCount = 0;
};

// Reads a time text back; nothing when a number does not read or a field is out of range.
std::optional<SampleTime> ParseSampleTimeText(const std::string& text);

// The time rounded to whole milliseconds since 1899-12-30: two times that print alike compare
// equal, whatever rounding the date arithmetic of either side left in the last bits.
int64_t WholeMilliseconds(TDateTime time);
