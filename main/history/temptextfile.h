#pragma once

// The temporary ';' text file between the newer logger's download and its .hst file:
// a header line ";TIMESTAMP;<name>;...;" and one data line per time stamp,
// ";<time text>;<value or NAN>;...;", each ended by a line feed.

#include "platform/number_text.h"

#include <optional>
#include <string>
#include <vector>

namespace temptext {

inline constexpr const char* kMissing = "NAN";
inline constexpr const char* kTimestamp = "TIMESTAMP";
inline constexpr size_t kMaxLineLength = 2499;

std::string HeaderLine(const std::vector<std::string>& names);

// The value with exactly three decimals and `separator`; nothing when it is not a finite number.
std::optional<std::string> ValueText(float value, char separator = NumberText::SystemDecimalSeparator());

// A value written by ValueText on a platform with either separator; nothing when the piece is
// not a number.
std::optional<float> ReadValueText(const std::string& piece);

}  // namespace temptext
