#pragma once

#include "configurator/config_edits.h"
#include "configurator/logger_config.h"
#include "configurator/string_table.h"

#include <string>

namespace vironde {

// What the controls of the selected channel's alarm show: the set point edit (and its label)
// enabled while the alarm is on, each relay box enabled while the alarm is on and its relay is an
// alarm relay.
struct AlarmControls {
    bool SetPointEnabled = false;
    bool Relay1Enabled = false;
    bool Relay2Enabled = false;
};

// The handlers of the "Canais" tab over the configuration image. Each changes the image, sets the
// channels-modified flag (but for the channel selection) and says what the window must show again;
// the window mirrors widgets from the image and these queries. Handlers that the tab's own chains
// run (the unit radio after type 18 or 19, the partner's box after a differential reading) are
// called here explicitly, never through widget signals. The eight families of eight take the
// channel index 0..7.
class ChannelEditor {
public:
    ChannelEditor(LoggerConfig& config, ConfigEdits& edits, const StringTable& texts)
        : config_(config), edits_(edits), texts_(texts) {}

    int Selected() const { return selected_; }
    ChannelConfig& Channel() { return config_.Channels[static_cast<size_t>(selected_)]; }

    void EditTitleChange(const std::string& text);
    // Selects a channel: no edit, the flag stays as it was. The window then refills the channel.
    void RadioSelChClick(int channel);
    // Toggles channel c's active flag; returns the box's new caption ("Ativo" / "Inativo").
    std::string CheckHabChClick(int c);
    std::string HabCaption(int c) const;
    void EditTagChange(int c, const std::string& text);

    // A new input type for the selected channel (the combo's item index). True when the type
    // changed and the channel's controls are to be refilled.
    bool ComboInpTypeChange(int type);
    // 0 Celsius, 1 Fahrenheit. True when the choice changed: the type list, the four limits and the
    // unit text are to be shown again.
    bool RadioUEngClick(int item);
    // The text of EditUEng: the unit of a linear channel, "°C" or "°F" for the others.
    std::string UnitText() const;
    void EditUEngChange(const std::string& text);

    // 0 normal, 1 differential; the partner of channels 1, 3, 5, 7 (as numbered on the screen) is
    // made inactive and unselectable by a differential reading.
    void RadioModeClick(int item);
    // Whether channel c can be selected and its active box used.
    bool Selectable(int c) const;

    // The change handler of a limit edit: reads the text with the channel's decimals ("" and "-"
    // count 0), warns in a plain box when the number is outside the indicator's range (scale low
    // for the linear types only, set points only while their alarm is on) and stores it. A text
    // that is no number throws FieldConversionError and the limit keeps its value.
    void LimitChange(Limit limit, const std::string& text);
    // The text a limit edit shows on leaving it.
    std::string LimitExit(Limit limit, const std::string& text) const;
    // The text of a limit edit as the channel is shown: the typed value with the channel's decimals.
    std::string LimitText(Limit limit) const;

    // The decimal position 0..3 of a linear channel; the window then refills the channel.
    void RadioDecClick(int item);
    // Thermocouple decimal: item 0 "Com decimal", item 1 "Sem decimal".
    void RadioHabDecimalClick(int item);

    // alarm 1 or 2; high false for "Baixo", true for "Alto". Low and high exclude each other.
    void AlarmModeClick(int alarm, bool high);
    // alarm 1 or 2, relay 1 or 2: toggles the relay of the alarm.
    void AlarmRelayClick(int alarm, int relay);
    AlarmControls AlarmState(int alarm) const;
    // The relays' modes: item 0 alarm, 1 digital output.
    void RadioRl1Click(int item);
    void RadioRl2Click(int item);

private:
    void Modified() { edits_.ChannelsModified = true; }
    int Decimals() const;

    LoggerConfig& config_;
    ConfigEdits& edits_;
    const StringTable& texts_;
    int selected_ = 0;
};

}  // namespace vironde
