/*
 * Sets a pen's alarm flag, state (-1 low, 1 high, 0 none), acknowledgement and label from its
 * limits, with one beep for each violation that sounds.
 */
#include "main/monitor/live_alarm.h"

namespace {

// One limit violated: the pen is in alarm; an acknowledgement of the other kind ends; an alarm not
// acknowledged is shown.
int Violated(PEN_CONF& pen, bool sound, int16_t state, const char* text, AlarmLabel& label) {
    pen.InAlarm = true;
    // An acknowledgement covers one kind only: a low alarm turning high clears it.
    if (pen.Acknowledged && pen.AlarmState != state)
        pen.Acknowledged = false;
    if (pen.Acknowledged)
        return 0;
    label = {text, true};
    pen.AlarmState = state;
    return sound ? 1 : 0;
}

}  // namespace

int CheckPenAlarm(PEN_CONF& pen, bool sound, double x, AlarmLabel& label) {
    const float value = static_cast<float>(x);
    int beeps = 0;
    if (pen.AlarmLow) {
        if (value < pen.Low)
            beeps += Violated(pen, sound, -1, kAlarmLowText, label);
        else
            pen.InAlarm = false;
    }
    if (pen.AlarmHigh) {
        // When the value is not above High, InAlarm is cleared here only without a low limit,
        // since the low check already settled it.
        if (value > pen.High)
            beeps += Violated(pen, sound, 1, kAlarmHighText, label);
        else if (!pen.AlarmLow)
            pen.InAlarm = false;
    }
    // An alarm that demands acknowledgement keeps its label and state after the value returns,
    // until it is acknowledged.
    if (!pen.InAlarm && !(pen.Acknowledge && !pen.Acknowledged)) {
        label = {};
        pen.AlarmState = 0;
        pen.Acknowledged = false;
    }
    return beeps;
}

void AcknowledgePenAlarm(PEN_CONF& pen, AlarmLabel& label) {
    if (!pen.Acknowledge)
        return;
    label = {};
    pen.Acknowledged = true;
}
