#pragma once

#include "main/device/estruturas.h"

#include <string>

// The texts of a pen's alarm label.
inline constexpr const char* kAlarmLowText = " Lo ";
inline constexpr const char* kAlarmHighText = " Hi ";

// A pen's alarm label beside its value: " Lo ", " Hi " or empty, shown or hidden.
struct AlarmLabel {
    std::string Text;
    bool Visible = false;
    bool operator==(const AlarmLabel&) const = default;
};

// The alarm check of a live chart's pen against its displayed value x: updates the pen's alarm
// state and label. An alarm is shown, and beeps when `sound` is set, at every check while it lasts;
// with acknowledgement demanded it stays shown after the value has returned until acknowledged, and
// an acknowledged alarm stays quiet until its kind changes or it ends. A value equal to a limit is
// no alarm; values and limits are compared at the limits' single precision, so a value shown as
// 10.3 is not below a limit of 10.3. Returns the number of beeps (0 to 2).
int CheckPenAlarm(PEN_CONF& pen, bool sound, double x, AlarmLabel& label);

// The acknowledge button, for one pen: a pen that demands acknowledgement has its label cleared
// and its current alarm acknowledged.
void AcknowledgePenAlarm(PEN_CONF& pen, AlarmLabel& label);
