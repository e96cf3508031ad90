// The handlers of the "Canais" tab on the configuration image.

#include "configurator/channel_editing.h"
#include "configurator/fixed_point.h"
#include "main/device/advanced_settings.h"
#include "platform/cp1252.h"
#include "scripted_ui_scope.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// The editor is declared last so that, by member order, it is built on config, edits and texts
// that already exist.
struct Tab {
    LoggerConfig config;
    ConfigEdits edits;
    StringTable texts;
    ChannelEditor editor{config, edits, texts};

    // Channel c of type J in Celsius with the sensor's scale; channels 1 and 3 active.
    Tab()
    {
        // Every channel starts with input type 0 and stored scale -110 to 760; the type-change
        // cases compare their expected texts against this scale.
        for (ChannelConfig& ch : config.Channels) {
            ch.InputType = 0;
            ch.ScaleLow = -110;
            ch.ScaleHigh = 760;
        }
        // Indices 0, 2 and 3 are active; 1 and 4 are not.
        config.Channels[0].Active = config.Channels[2].Active = config.Channels[3].Active = true;
        edits.Reset(config);
    }
    // The limit as the editor would display it, formatted from the stored integer and the decimal
    // position.
    std::string Text(Limit l) const { return editor.LimitText(l); }
};

// Message box texts are QStrings, so table entries are converted through cp1252 before comparing.
QString Q(int entry, const StringTable& t) { return Cp1252::ToQString(t.Entry(entry)); }

TEST(ChannelEditing, TypeChangesMoveSetPointsAndScales)
{
    struct Case {
        const char* name;
        int from, to;
        bool fahrenheit;
        int decimals;            // before
        int32_t setPoint;        // stored before
        int32_t expectedSetPoint;
        int expectedDecimals;
        const char* low;
        const char* high;
    };
    // The set points are traced here. Pt100's tenths divide by ten toward zero (-3009 gives -300).
    // Type 18 from Fahrenheit gives (1400*5-160)/9 = 760. From Fahrenheit tenths, 2120 gives
    // (2120*5-1600)/9 = 1000 tenths, or 100 without the decimal.
    const Case cases[] = {
        {"J to Pt100 multiplies by ten", 0, 8, false, 0, 300, 3000, 1, "-199.9", "530.0"},
        {"Pt100 back to J divides, towards zero", 8, 0, false, 1, -3009, -300, 0, "-110", "760"},
        {"Pt100 to linear Pt100 keeps the set point", 8, 17, false, 1, 4000, 4000, 0, "-200.0", "530.0"},
        {"linear Pt100 to Pt100 keeps it too", 17, 8, false, 0, 4000, 4000, 0, "-199.9", "530.0"},
        {"type 18 from Fahrenheit goes back to Celsius", 0, 18, true, 0, 1400, (1400 * 5 - 160) / 9, 0, "-1999", "9999"},
        // The set points go back to Celsius as the Pt100's tenths, then lose the decimal.
        {"Pt100 in Fahrenheit to linear: 212.0 F is 100", 8, 18, true, 1, 2120, 100, 0, "-1999", "9999"},
        {"Pt100 in Fahrenheit to linear: -40.0 F is -40", 8, 19, true, 1, -400, -40, 0, "-1999", "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Tab tab;
        ChannelConfig& ch = tab.config.Channels[0];
        ch.InputType = c.from;
        ch.PendingFahrenheit = c.fahrenheit;
        ch.DecimalPosition = c.decimals;
        tab.edits.Reset(tab.config);
        // The set point goes through the edits so the type change reads it where the editor keeps
        // it.
        tab.edits.Set(tab.config, 0, Limit::SetPoint1, c.setPoint);
        EXPECT_TRUE(tab.editor.ComboInpTypeChange(c.to));
        EXPECT_EQ(ch.InputType, c.to);
        EXPECT_EQ(ch.SetPoint1, c.expectedSetPoint);
        EXPECT_EQ(ch.DecimalPosition, c.expectedDecimals);
        // Each change of type leaves the channel in Celsius.
        EXPECT_FALSE(ch.PendingFahrenheit);
        EXPECT_EQ(tab.Text(Limit::ScaleLow), c.low);
        EXPECT_EQ(tab.Text(Limit::ScaleHigh), c.high);
        EXPECT_TRUE(tab.edits.ChannelsModified);
    }
}

// Choosing the type the channel has already is no change, as a click on a checked radio button.
TEST(ChannelEditing, ChoosingTheTypeTheChannelHasChangesNothing)
{
    struct Case {
        const char* name;
        int type;
        bool fahrenheit;
        int decimals;
        int16_t low, high, setPoint;
    };
    const Case cases[] = {
        {"linear 4-20 mA scaled -5.00 .. 15.00", 18, false, 2, -500, 1500, 1234},
        {"linear 0-50 mV", 19, false, 0, 10, 20, 15},
        {"Pt100 with a set point in tenths", 8, false, 1, -1999, 5300, 3000},
        {"linear Pt100 in Fahrenheit", 17, true, 0, -3280, 9860, 400},
        {"thermocouple J in Fahrenheit", 0, true, 0, -100, 1000, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Tab tab;
        ChannelConfig& ch = tab.config.Channels[0];
        ch.InputType = c.type;
        ch.PendingFahrenheit = c.fahrenheit;
        ch.DecimalPosition = c.decimals;
        ch.ScaleLow = c.low;
        ch.ScaleHigh = c.high;
        ch.SetPoint1 = c.setPoint;
        // The unit is set too, so the test also proves the same type does not reset the unit text.
        ch.Unit = "mA";
        tab.edits.Reset(tab.config);
        const ChannelConfig before = ch;
        // The false return means no change, so the caller has nothing to redraw.
        EXPECT_FALSE(tab.editor.ComboInpTypeChange(c.type));
        EXPECT_EQ(ch.ScaleLow, before.ScaleLow);
        EXPECT_EQ(ch.ScaleHigh, before.ScaleHigh);
        EXPECT_EQ(ch.SetPoint1, before.SetPoint1);
        EXPECT_EQ(ch.DecimalPosition, before.DecimalPosition);
        EXPECT_EQ(ch.PendingFahrenheit, before.PendingFahrenheit);
        EXPECT_EQ(ch.Unit, before.Unit);
        EXPECT_EQ(tab.edits.Get(0, Limit::ScaleLow), c.low);
        EXPECT_EQ(tab.edits.Get(0, Limit::ScaleHigh), c.high);
        EXPECT_FALSE(tab.edits.ChannelsModified);
        // No box and no modification: the handler returns before doing any work.
        EXPECT_TRUE(ui.Calls().empty());
    }
}

TEST(ChannelEditing, CelsiusFahrenheitRoundTrips)
{
    struct Case {
        int type;
        int16_t low, high;
        const char* lowF;
        const char* highF;
    };
    // J: -110 .. 760 shows -166 .. 1400; Pt100 -199.9 shows -327.8.
    const Case cases[] = {{0, -110, 760, "-166", "1400"}, {8, -1999, 5300, "-327.8", "986.0"}};
    // J gives -110*9/5+32 = -166 and 760*9/5+32 = 1400. Pt100 gives -199.9*9/5+32 = -327.82, shown
    // to one decimal as -327.8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ScriptedUiScope ui;
        Tab tab;
        ChannelConfig& ch = tab.config.Channels[0];
        ch.InputType = c.type;
        ch.ScaleLow = c.low;
        ch.ScaleHigh = c.high;
        tab.edits.Reset(tab.config);
        // A click on the unit already set returns false and leaves the image unmodified.
        EXPECT_FALSE(tab.editor.RadioUEngClick(0));  // already Celsius: nothing
        EXPECT_FALSE(tab.edits.ChannelsModified);
        EXPECT_TRUE(tab.editor.RadioUEngClick(1));
        EXPECT_EQ(tab.Text(Limit::ScaleLow), c.lowF);
        EXPECT_EQ(tab.Text(Limit::ScaleHigh), c.highF);
        // The literal is split because F is a hex digit: written as one escape, "\xB0F" would
        // swallow the F.
        EXPECT_EQ(tab.editor.UnitText(), "\xB0" "F");
        EXPECT_TRUE(tab.editor.RadioUEngClick(0));
        // Only J's integers are checked to come back exactly; Pt100's tenths are not asserted
        // after the round trip.
        if (c.type == 0) {
            EXPECT_EQ(ch.ScaleLow, -110);
            EXPECT_EQ(ch.ScaleHigh, 760);
        }
        EXPECT_EQ(tab.editor.UnitText(), "\xB0" "C");
    }
}

TEST(ChannelEditing, LimitsKeepWhatWasTypedAndWarnOnlyWhereTheyShould)
{
    struct Case {
        const char* name;
        int type;
        Limit limit;
        bool alarmOn;
        const char* typed;
        int32_t kept;
        int warning;       // entry, 0 for none
        const char* left;  // text on leaving the edit
    };
    // With two decimals, "12.345" keeps 1234 because the extra digit is cut, not rounded. "700" is
    // stored as 70000 in the int32, not wrapped to 16 bits. A thermocouple warns on its high limit
    // but not on its low one, and a set point warns only when its alarm mode is non-zero.
    const Case cases[] = {
        {"linear, two decimals, surplus cut", 18, Limit::ScaleLow, false, "12.345", 1234, 0, "12.34"},
        {"linear, 100 is above the indication", 18, Limit::ScaleLow, false, "100", 10000, 179, "100.00"},
        {"70000 is kept whole, not as 4464", 18, Limit::ScaleHigh, false, "700", 70000, 179, "700"},
        {"a thermocouple's low limit never warns", 0, Limit::ScaleLow, false, "-5000", -5000, 0, "-5000"},
        {"its high limit does", 0, Limit::ScaleHigh, false, "-5000", -5000, 178, "-5000"},
        {"a set point warns only with its alarm on", 18, Limit::SetPoint1, false, "-30", -3000, 0, "-30.00"},
        {"with the alarm on it warns", 18, Limit::SetPoint1, true, "-30", -3000, 178, "-30.00"},
        {"'-' counts as zero", 18, Limit::SetPoint2, false, "-", 0, 0, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUiScope ui;
        Tab tab;
        ChannelConfig& ch = tab.config.Channels[0];
        ch.InputType = c.type;
        // Two decimals for every case, the thermocouples included, so the typed text scales by
        // 100.
        ch.DecimalPosition = 2;
        ch.Alarm1Mode = c.alarmOn ? 1 : 0;
        tab.editor.LimitChange(c.limit, c.typed);
        EXPECT_EQ(tab.edits.Get(0, c.limit), c.kept);
        // At most one message may come from a single change; the case's entry number selects which
        // text is expected.
        const auto messages = ui.MessageTexts();
        if (c.warning == 0) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], Q(c.warning, tab.texts));
        }
        // LimitExit gets the raw typed text again and returns what the edit shows once left.
        EXPECT_EQ(tab.editor.LimitExit(c.limit, c.typed), c.left);
    }
}

TEST(ChannelEditing, NoNumberLeavesTheLimitAsItWas)
{
    ScriptedUiScope ui;
    Tab tab;
    // The conversion throws before the store, so ScaleHigh keeps the Tab's 760 and nothing is
    // marked modified.
    EXPECT_THROW(tab.editor.LimitChange(Limit::ScaleHigh, "1a"), FieldConversionError);
    EXPECT_EQ(tab.config.Channels[0].ScaleHigh, 760);
    EXPECT_FALSE(tab.edits.ChannelsModified);
}

TEST(ChannelEditing, AlarmBitsExcludeEachOtherAndRelaysFollowTheirMode)
{
    ScriptedUiScope ui;
    Tab tab;
    ChannelConfig& ch = tab.config.Channels[0];
    // The second argument picks which of the alarm's two boxes was clicked; false sets mode 1.
    tab.editor.AlarmModeClick(1, false);
    EXPECT_EQ(ch.Alarm1Mode, 1);
    tab.editor.AlarmModeClick(1, true);  // "Alto" while "Baixo" is checked
    // Checking the other box replaces the mode instead of combining the two.
    EXPECT_EQ(ch.Alarm1Mode, 2);
    EXPECT_TRUE(tab.editor.AlarmState(1).SetPointEnabled);
    // Setting relay 2's mode to 1 leaves it unavailable to the alarm, while relay 1 stays
    // available.
    tab.editor.RadioRl2Click(1);
    const AlarmControls on = tab.editor.AlarmState(1);
    EXPECT_TRUE(on.Relay1Enabled);
    EXPECT_FALSE(on.Relay2Enabled);
    tab.editor.RadioRl1Click(1);
    tab.editor.RadioRl2Click(0);
    EXPECT_FALSE(tab.editor.AlarmState(1).Relay1Enabled);
    EXPECT_TRUE(tab.editor.AlarmState(1).Relay2Enabled);
    tab.editor.RadioRl1Click(0);
    tab.editor.AlarmRelayClick(1, 2);
    tab.editor.AlarmRelayClick(1, 1);
    // The relay clicks combine as bits, 2 then 1 giving 3, whatever mode the relays are in.
    EXPECT_EQ(ch.Alarm1Relays, 3);  // assignments stay whatever the relay's mode
    tab.editor.AlarmModeClick(1, true);
    // Clicking the checked box again clears the mode to 0, which disables the set point and both
    // relays.
    EXPECT_EQ(ch.Alarm1Mode, 0);
    const AlarmControls off = tab.editor.AlarmState(1);
    EXPECT_FALSE(off.SetPointEnabled || off.Relay1Enabled || off.Relay2Enabled);
}

TEST(ChannelEditing, ActiveBoxesDifferentialPartnerAndSelection)
{
    ScriptedUiScope ui;
    Tab tab;
    const std::string active = tab.texts.Entry(46);
    const std::string inactive = tab.texts.Entry(47);
    // The toggle returns the caption for the new state: index 2 starts active, so the first click
    // gives the inactive text.
    EXPECT_EQ(tab.editor.CheckHabChClick(2), inactive);
    EXPECT_EQ(tab.editor.CheckHabChClick(2), active);  // twice: as it was
    // The flag is cleared by hand so the steps below are judged on their own.
    tab.edits.ChannelsModified = false;

    tab.editor.RadioSelChClick(2);  // "Canal 3": no edit
    EXPECT_FALSE(tab.edits.ChannelsModified);
    // Mode 1 deactivates channel 3 and makes it unselectable.
    tab.editor.RadioModeClick(1);
    EXPECT_FALSE(tab.config.Channels[3].Active);
    EXPECT_FALSE(tab.editor.Selectable(3));
    EXPECT_EQ(tab.editor.HabCaption(3), inactive);
    tab.editor.RadioModeClick(0);
    EXPECT_TRUE(tab.editor.Selectable(3));
    // Going back to mode 0 restores only selectability; the active flag is not turned back on.
    EXPECT_FALSE(tab.config.Channels[3].Active);  // selectable again, still inactive
    EXPECT_TRUE(tab.edits.ChannelsModified);
}

TEST(ChannelEditing, TextsAndDecimalsOfTheChannel)
{
    ScriptedUiScope ui;
    Tab tab;
    tab.editor.EditTitleChange("Estufa 3 - linha norte");
    // The title keeps its first 16 characters.
    EXPECT_EQ(tab.config.Title, "Estufa 3 - linha");
    tab.editor.EditTagChange(4, "Forno-12345");
    // The tag keeps its first 8 characters.
    EXPECT_EQ(tab.config.Channels[4].Tag, "Forno-12");
    // Type 18 is a linear input, so the unit text can be edited.
    tab.editor.ComboInpTypeChange(18);
    tab.editor.EditUEngChange("bar");
    EXPECT_EQ(tab.editor.UnitText(), "bar");
    tab.edits.Set(tab.config, 0, Limit::ScaleLow, 1234);
    tab.editor.RadioDecClick(2);
    // Only the display moves: 1234 with two decimals reads "12.34", and the integer itself is not
    // rescaled.
    EXPECT_EQ(tab.Text(Limit::ScaleLow), "12.34");  // the stored integer stays
    tab.editor.RadioHabDecimalClick(0);
    // The click records the decimal as pending, and the channel's TcDecimal is left unset.
    EXPECT_TRUE(tab.config.Channels[0].PendingTcDecimal);
    EXPECT_FALSE(tab.config.Channels[0].TcDecimal);
}

}  // namespace
