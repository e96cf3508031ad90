#pragma once

#include <cstdint>
#include <string>

// The checks of the pen settings dialog's alarm limits (texts cp1252, numbers with the desktop's
// decimal separator).

// The outcome of the checks on OK, in the order they are made.
struct PenLimitCheck {
    enum class Result {
        Ok,
        LowSign,       // a minus sign past the first place of the ticked low limit: message [1]
        HighSign,      // the same for the high limit: message [2]
        LowAboveHigh,  // both alarms on and low > high: message [0]
    };
    Result Outcome = Result::Ok;
    float Low = 0.0f;
    float High = 0.0f;
};

// Checks the limits and converts them. Both texts are converted whether their alarm is on or not;
// a text that is no number throws std::invalid_argument naming it. Equal limits are accepted.
PenLimitCheck CheckPenLimits(bool lowOn, const std::string& lowText, bool highOn, const std::string& highText,
                             char decimalSeparator);

// The key filter of a limit edit: Backspace, the decimal separator and the digits pass; a minus sign
// passes while the edit holds none; every other key is dropped (set to 0).
void LimitKeyFilter(std::uint16_t& key, const std::string& editText, char decimalSeparator);

// A limit as the dialog shows it: fixed point with 2 decimals and the desktop's separator.
std::string LimitText(float limit, char decimalSeparator);
