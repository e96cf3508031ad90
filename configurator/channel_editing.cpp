/*
 * Handles the edits of the "Canais" tab over the logger configuration image. Each handler changes
 * either the selected channel (`selected_`) or the shared configuration, sets `ChannelsModified`
 * in `ConfigEdits`, and either returns what the window must show or leaves it to the queries. The
 * four limits always pass through `ConfigEdits::Set` and `Get`, so a typed 32-bit value survives
 * while the image gets its low 16 bits. A type change chains: a linear type first forces Celsius,
 * then the scale is reset from the sensor range, and the set points are rescaled when the type
 * moves into or out of the Pt100 tenths.
 */
#include "configurator/channel_editing.h"

#include "configurator/fixed_point.h"
#include "configurator/input_types.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

namespace vironde {

namespace {

constexpr int EntryActive = 46;
constexpr int EntryInactive = 47;
constexpr int EntryBelowIndication = 178;
constexpr int EntryAboveIndication = 179;
constexpr int IndicationLow = -1999;
constexpr int IndicationHigh = 9999;

const std::string DegreesC = "\xB0" "C";
const std::string DegreesF = "\xB0" "F";

constexpr Limit AllLimits[] = {Limit::ScaleLow, Limit::ScaleHigh, Limit::SetPoint1, Limit::SetPoint2};

// Stored units from Celsius to Fahrenheit or back, truncating towards zero; the Pt100 types count
// tenths of a degree.
int32_t ConvertDegrees(int32_t v, int type, bool toFahrenheit)
{
    // The offset is 32 degrees, counted in tenths for Pt100. Pt100 1000 (100.0 °C) gives
    // 1000*9/5+320 = 2120, and back gives (10600-1600)/9 = 1000. Other types: 37 gives 66+32 = 98,
    // but 98 gives (490-160)/9 = 36.
    const int32_t offset = IsPt100Type(type) ? 320 : 32;
    return toFahrenheit ? v * 9 / 5 + offset : (v * 5 - 5 * offset) / 9;
}

// Any alarm number other than 1 selects alarm 2. A reference is returned so callers can toggle the
// field in place.
int& AlarmMode(ChannelConfig& ch, int alarm) { return alarm == 1 ? ch.Alarm1Mode : ch.Alarm2Mode; }
int& AlarmRelays(ChannelConfig& ch, int alarm) { return alarm == 1 ? ch.Alarm1Relays : ch.Alarm2Relays; }

}  // namespace

void ChannelEditor::EditTitleChange(const std::string& text)
{
    // The title is cut to its first 16 bytes.
    config_.Title = text.substr(0, 16);
    Modified();
}

void ChannelEditor::RadioSelChClick(int channel)
{
    // An index outside 0..LoggerChannels-1 is ignored. Selecting a channel never sets the modified
    // flag.
    if (channel >= 0 && channel < LoggerChannels)
        selected_ = channel;
}

std::string ChannelEditor::CheckHabChClick(int c)
{
    // `at()` throws `std::out_of_range` for a bad index, before anything is changed.
    ChannelConfig& ch = config_.Channels.at(static_cast<size_t>(c));
    ch.Active = !ch.Active;
    Modified();
    return HabCaption(c);
}

std::string ChannelEditor::HabCaption(int c) const
{
    return texts_.Entry(config_.Channels.at(static_cast<size_t>(c)).Active ? EntryActive : EntryInactive);
}

void ChannelEditor::EditTagChange(int c, const std::string& text)
{
    // The tag is cut to 8 bytes.
    config_.Channels.at(static_cast<size_t>(c)).Tag = text.substr(0, 8);
    Modified();
}

bool ChannelEditor::ComboInpTypeChange(int type)
{
    ChannelConfig& ch = Channel();
    const int old = ch.InputType;
    // The type the channel has already: no change, its scale and set points stay as they are.
    if (type == old)
        return false;
    // A linear type is shown in Celsius. The limits are still in the old type's units (tenths for
    // Pt100) when they go back from Fahrenheit, so they convert as the old type's.
    if (IsLinearType(type))
        RadioUEngClick(0);
    ch.InputType = type;
    // For a linear type, `PendingFahrenheit` has just been cleared, so the range comes in Celsius.
    const SensorRange range = SensorRangeOf(type, ch.PendingFahrenheit);
    edits_.Set(config_, selected_, Limit::ScaleLow, range.Low);
    edits_.Set(config_, selected_, Limit::ScaleHigh, range.High);
    const bool wasPt100 = IsPt100Type(old);
    const bool isPt100 = IsPt100Type(type);
    // Set points are rescaled only when the type crosses the Pt100 boundary. For example, 25
    // becomes 250 entering Pt100, and 253 becomes 25 leaving it, because division truncates.
    if (isPt100 != wasPt100) {
        for (Limit sp : {Limit::SetPoint1, Limit::SetPoint2}) {
            const int32_t v = edits_.Get(selected_, sp);
            edits_.Set(config_, selected_, sp, isPt100 ? v * 10 : v / 10);
        }
        ch.DecimalPosition = isPt100 ? 1 : 0;
    } else if (isPt100) {
        // A change between two Pt100 types sets the decimal position to 0.
        ch.DecimalPosition = 0;
    }
    Modified();
    return true;
}

bool ChannelEditor::RadioUEngClick(int item)
{
    ChannelConfig& ch = Channel();
    // Any item other than 1 means Celsius.
    const bool fahrenheit = item == 1;
    if (fahrenheit == ch.PendingFahrenheit)
        return false;
    ch.PendingFahrenheit = fahrenheit;
    // The conversion uses the channel's current `InputType`. `ComboInpTypeChange` calls this
    // before storing the new type, so the limits convert in the old type's units.
    for (Limit limit : AllLimits)
        edits_.Set(config_, selected_, limit, ConvertDegrees(edits_.Get(selected_, limit), ch.InputType, fahrenheit));
    // This replaces any unit typed for a linear channel.
    ch.Unit = fahrenheit ? DegreesF : DegreesC;
    Modified();
    return true;
}

std::string ChannelEditor::UnitText() const
{
    // `selected_` stays in range because `RadioSelChClick` refuses other indexes.
    const ChannelConfig& ch = config_.Channels[static_cast<size_t>(selected_)];
    if (IsLinearType(ch.InputType))
        return ch.Unit;
    return ch.PendingFahrenheit ? DegreesF : DegreesC;
}

void ChannelEditor::EditUEngChange(const std::string& text)
{
    Channel().Unit = text.substr(0, 8);
    Modified();
}

void ChannelEditor::RadioModeClick(int item)
{
    ChannelConfig& ch = Channel();
    ch.Differential = item == 1;
    Modified();
    // Only the even channels 0, 2, 4 and 6 have a partner, which is the next channel.
    if (selected_ % 2 != 0)
        return;
    const int partner = selected_ + 1;
    // The toggle runs only while the partner is active, so it always turns the partner off. Going
    // back to normal does not turn it on again.
    if (ch.Differential && config_.Channels[static_cast<size_t>(partner)].Active)
        CheckHabChClick(partner);
}

bool ChannelEditor::Selectable(int c) const
{
    // Even channels are always selectable. Odd channels are selectable only while the channel
    // before them reads normally.
    return c % 2 == 0 || !config_.Channels.at(static_cast<size_t>(c - 1)).Differential;
}

int ChannelEditor::Decimals() const
{
    const ChannelConfig& ch = config_.Channels[static_cast<size_t>(selected_)];
    return FixedDecimals(ch.InputType, ch.DecimalPosition);
}

void ChannelEditor::LimitChange(Limit limit, const std::string& text)
{
    const std::string t = (text.empty() || text == "-") ? std::string("0") : text;
    // `ParseFixed` throws on a non-number before anything below runs, so the stored limit is left
    // unchanged.
    const int32_t value = ParseFixed(t, Decimals());
    const ChannelConfig& ch = Channel();
    bool warns = true;
    // Scale high always warns. Scale low warns only for linear types. A set point warns only while
    // its alarm is on.
    if (limit == Limit::ScaleLow)
        warns = IsLinearType(ch.InputType);
    else if (limit != Limit::ScaleHigh)
        warns = AlarmState(limit == Limit::SetPoint1 ? 1 : 2).SetPointEnabled;
    // The range is in stored units. For example, 10000 shows the "above" entry, but it is still
    // stored below.
    if (warns && (value < IndicationLow || value > IndicationHigh))
        Ui::Get().Message(Ui::Icon::None, QString(),
                          Cp1252::ToQString(texts_.Entry(value < IndicationLow ? EntryBelowIndication : EntryAboveIndication)));
    edits_.Set(config_, selected_, limit, value);
    Modified();
}

std::string ChannelEditor::LimitExit(Limit, const std::string& text) const
{
    const ChannelConfig& ch = config_.Channels[static_cast<size_t>(selected_)];
    const std::string t = (text.empty() || text == "-") ? std::string("0") : text;
    // Types that are neither Pt100 nor linear keep the text as typed.
    if (!IsPt100Type(ch.InputType) && !IsLinearType(ch.InputType))
        return t;
    const int d = Decimals();
    const int32_t value = ParseFixed(t, d);
    if (value < INT16_MIN || value > INT16_MAX)
        return t;  // kept as typed: the write refuses it
    return FormatFixed(static_cast<int16_t>(value), d);
}

std::string ChannelEditor::LimitText(Limit limit) const
{
    const int32_t value = edits_.Get(selected_, limit);
    // A value wider than 16 bits shows as a plain integer with no decimals, for example "40000".
    if (value < INT16_MIN || value > INT16_MAX)
        return std::to_string(value);
    return FormatFixed(static_cast<int16_t>(value), Decimals());
}

void ChannelEditor::RadioDecClick(int item)
{
    // Masking keeps the position within 0..3; item 5 gives 1.
    Channel().DecimalPosition = item & 3;
    Modified();
}

void ChannelEditor::RadioHabDecimalClick(int item)
{
    Channel().PendingTcDecimal = item == 0;
    Modified();
}

void ChannelEditor::AlarmModeClick(int alarm, bool high)
{
    int& mode = AlarmMode(Channel(), alarm);
    // Bit 1 is low and bit 2 is high. A mode of 1 clicked high gives 3, which becomes 2. A mode of
    // 2 clicked high gives 0, which turns the alarm off.
    mode ^= high ? 2 : 1;
    if (mode == 3)
        mode = high ? 2 : 1;
    Modified();
}

void ChannelEditor::AlarmRelayClick(int alarm, int relay)
{
    // Relay 1 is bit 1; any other relay number toggles bit 2.
    AlarmRelays(Channel(), alarm) ^= relay == 1 ? 1 : 2;
    Modified();
}

AlarmControls ChannelEditor::AlarmState(int alarm) const
{
    // The channel is copied because `AlarmMode` takes a non-const reference.
    ChannelConfig ch = config_.Channels[static_cast<size_t>(selected_)];
    const bool on = AlarmMode(ch, alarm) != 0;
    // A relay box is enabled only while its relay mode is 0, meaning an alarm relay.
    return {on, on && config_.Relay1Mode == 0, on && config_.Relay2Mode == 0};
}

void ChannelEditor::RadioRl1Click(int item)
{
    // Any item other than 1 stores 0.
    config_.Relay1Mode = item == 1 ? 1 : 0;
    Modified();
}

void ChannelEditor::RadioRl2Click(int item)
{
    config_.Relay2Mode = item == 1 ? 1 : 0;
    Modified();
}

}  // namespace vironde
