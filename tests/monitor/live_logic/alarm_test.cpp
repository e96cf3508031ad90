/*
 * Table-driven tests of CheckPenAlarm and AcknowledgePenAlarm on one pen and one alarm label per
 * case. Each step feeds a value and checks the beep count returned, the label text, its visibility
 * and the pen's AlarmState (-1 low, 1 high, 0 none). A case can press the acknowledge button
 * before a chosen step.
 */
#include "main/monitor/live_alarm.h"
#include "main/monitor/live_chart_math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One refresh: the pen's value, then what the panel shows and how often it beeps.
struct Step {
    double x;
    const char* label;  // "" when hidden
    int beeps;
    int16_t state;
};

struct AlarmCase {
    const char* name;
    PEN_CONF pen;
    bool sound;
    std::vector<Step> steps;
    // -1 matches no step index, so the button is never pressed.
    int acknowledgeBefore = -1;  // the button pressed before this step
};

PEN_CONF Pen(bool low, float lowLimit, bool high, float highLimit, bool acknowledge = false) {
    PEN_CONF p;
    p.Enabled = true;
    p.AlarmLow = low;
    p.Low = lowLimit;
    p.AlarmHigh = high;
    p.High = highLimit;
    p.Acknowledge = acknowledge;
    return p;
}

TEST(LiveAlarm, Table) {
    // In the acknowledgement case, 9.9 under 10 sets " Lo " and beeps once; back at 10.5 the label
    // stays and the state stays -1, until the button pressed before step 3 clears both. In the
    // last case, DisplayedValue(103, 1) is 10.3, equal to the limit, so there is no alarm, while
    // 10.2 is under it.
    const std::vector<AlarmCase> cases = {
        {"equal to a limit is no alarm", Pen(true, 10, true, 20), true, {{10, "", 0, 0}, {20, "", 0, 0}}},
        {"9.9 under 10 with sound beeps at every refresh until back",
         Pen(true, 10, false, 0),
         true,
         {{9.9, " Lo ", 1, -1}, {9.9, " Lo ", 1, -1}, {10, "", 0, 0}}},
        {"without sound no beep", Pen(true, 10, false, 0), false, {{9.9, " Lo ", 0, -1}}},
        {"high alarm", Pen(false, 0, true, 20), true, {{20.5, " Hi ", 1, 1}, {19, "", 0, 0}}},
        {"acknowledgement keeps the label until the button",
         Pen(true, 10, false, 0, true),
         true,
         {{9.9, " Lo ", 1, -1}, {10.5, " Lo ", 0, -1}, {10.5, " Lo ", 0, -1}, {10.5, "", 0, 0}},
         3},
        {"acknowledged low, then above high: Hi at once",
         Pen(true, 10, true, 20, true),
         true,
         {{9.9, " Lo ", 1, -1}, {9.8, "", 0, -1}, {25, " Hi ", 1, 1}},
         1},
        {"low 10.3 against raw 103 with 1 decimal",
         Pen(true, 10.3f, false, 0),
         true,
         {{DisplayedValue(103, 1), "", 0, 0}, {DisplayedValue(102, 1), " Lo ", 1, -1}}},
    };
    for (const AlarmCase& c : cases) {
        SCOPED_TRACE(c.name);
        PEN_CONF pen = c.pen;
        AlarmLabel label;
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            SCOPED_TRACE(k);
            if (static_cast<int>(k) == c.acknowledgeBefore)
                AcknowledgePenAlarm(pen, label);
            const Step& step = c.steps[k];
            EXPECT_EQ(CheckPenAlarm(pen, c.sound, step.x, label), step.beeps);
            EXPECT_EQ(label.Text, step.label);
            // The label is visible exactly when it has text.
            EXPECT_EQ(label.Visible, std::string(step.label) != "");
            EXPECT_EQ(pen.AlarmState, step.state);
        }
    }
}

// For a pen without acknowledgement the button changes nothing: the label stays and Acknowledged
// stays false.
TEST(LiveAlarm, TheButtonLeavesPensWithoutAcknowledgementAlone) {
    PEN_CONF pen = Pen(true, 10, false, 0);
    AlarmLabel label;
    CheckPenAlarm(pen, false, 5, label);
    AcknowledgePenAlarm(pen, label);
    EXPECT_EQ(label.Text, " Lo ");
    EXPECT_FALSE(pen.Acknowledged);
}

}  // namespace
