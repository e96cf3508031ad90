// The fills of the main window's tabs from the configuration image. They run with the controls'
// signals blocked: a fill changes nothing in the image.
#include "configurator/forms/umain.h"

#include "configurator/acquisition_math.h"
#include "configurator/fixed_point.h"
#include "configurator/forms/communication_page.h"
#include "configurator/forms/diagnostics_tab.h"
#include "configurator/input_types.h"
#include "platform/cp1252.h"
#include "platform/ui/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cstdio>
#include <vector>

namespace vironde {

namespace {

// Plain decimal text, for example 7 becomes "7".
QString Number(int64_t n) { return QString::number(n); }
// Pads to at least two digits, so 5 becomes "05" while 123 stays "123".
QString TwoDigits(int n) { return QString::asprintf("%02d", n); }

// Item i of a radio group, to enable or disable it alone.
QRadioButton* Item(RadioGroup* group, int i) { return group->findChildren<QRadioButton*>().value(i); }

// Linear input types enable the scale fields, the unit text and the decimal point group. The °C/°F
// choice is enabled only for the other types.
void EnableScaleControls(TFormMain& w, bool linear)
{
    for (QWidget* field : {static_cast<QWidget*>(w.EditLoScale), static_cast<QWidget*>(w.EditHiScale),
                           static_cast<QWidget*>(w.EditUEng)})
        field->setEnabled(linear);
    for (QRadioButton* item : w.RadioUEng->findChildren<QRadioButton*>())
        item->setEnabled(!linear);
    for (QRadioButton* item : w.RadioDec->findChildren<QRadioButton*>())
        item->setEnabled(linear);
}

}  // namespace

void TFormMain::ShowChannelsTab()
{
    const QSignalBlocker block(this);
    // The edit flags are reset from the image before any control is filled.
    edits_.Reset(config_);
    EditTitle->setText(Cp1252::ToQString(config_.Title));
    for (int c = 0; c < LoggerChannels; ++c)
        EditTag[c]->setText(Cp1252::ToQString(config_.Channels[static_cast<size_t>(c)].Tag));
    // The tab always opens on the first channel; ShowChannel(0) fills that channel's own controls.
    selectedChannel_ = 0;
    RadioSelCh->SetItemIndex(0);
    ShowChannel(0);
    RadioRl1->SetItemIndex(config_.Relay1Mode);
    RadioRl2->SetItemIndex(config_.Relay2Mode);
    // A channel read in differential mode takes the next one as its partner.
    for (int c = 0; c < LoggerChannels; c += 2) {
        const bool partnerFree = !config_.Channels[static_cast<size_t>(c)].Differential;
        Item(RadioSelCh, c + 1)->setEnabled(partnerFree);
        CheckHabCh[c + 1]->setEnabled(partnerFree);
    }
}

void TFormMain::ShowChannel(int channel)
{
    // A reference into the image, because the mode checks below may clear Differential in place.
    ChannelConfig& ch = config_.Channels[static_cast<size_t>(channel)];
    selectedChannel_ = channel;
    // Keeps the editor's selected channel the same as the one shown.
    channels_.RadioSelChClick(channel);
    {
        // The blocker keeps the group's own signals quiet while its item is set from code.
        const QSignalBlocker block(RadioSelCh);
        RadioSelCh->SetItemIndex(channel);
    }
    for (int c = 0; c < LoggerChannels; ++c) {
        const bool active = config_.Channels[static_cast<size_t>(c)].Active;
        // Each box is blocked on its own so that setChecked does not reach the toggled handler.
        const QSignalBlocker block(CheckHabCh[c]);
        CheckHabCh[c]->setChecked(active);
        CheckHabCh[c]->setText(Entry(active ? 46 : 47));
    }
    {
        const QSignalBlocker block(ComboInpType);
        ComboInpType->clear();
        // The type list is rebuilt from the Celsius or the Fahrenheit entries of the string table,
        // depending on the channel's pending scale.
        const int first = ch.PendingFahrenheit ? StringTable::InputTypesFahrenheit : StringTable::InputTypesCelsius;
        for (int t = 0; t < InputTypeCount; ++t)
            ComboInpType->addItem(Entry(first + t));
        // A reserved type code selects no item and stays in the image.
        ComboInpType->setCurrentIndex(ch.InputType < InputTypeCount ? ch.InputType : -1);
    }
    RadioUEng->SetItemIndex(ch.PendingFahrenheit ? 1 : 0);
    const bool linear = IsLinearType(ch.InputType);
    // Linear types show the channel's own unit text, and the other types show the degree sign of
    // the pending scale.
    EditUEng->setText(linear ? Cp1252::ToQString(ch.Unit) : QString::fromUtf8(ch.PendingFahrenheit ? "°F" : "°C"));
    RadioDec->SetItemIndex(ch.DecimalPosition);
    for (auto [edit, limit] : {std::pair{EditLoScale, Limit::ScaleLow}, {EditHiScale, Limit::ScaleHigh},
                               {EditAlm1SP, Limit::SetPoint1}, {EditAlm2SP, Limit::SetPoint2}}) {
        const QSignalBlocker block(edit);
        // The limit texts come from the editor, not straight from the image.
        edit->setText(Cp1252::ToQString(channels_.LimitText(limit)));
    }
    EnableScaleControls(*this, linear);
    // An odd channel is always the partner and never differential itself. An even channel may be
    // differential only for a thermocouple type or type 19. For any other type the flag is cleared
    // in the image and the partner, channel + 1 with channel even here, is freed.
    if (channel % 2 == 1) {
        Item(RadioMode, 1)->setEnabled(false);
    } else if (IsThermocoupleType(ch.InputType) || ch.InputType == 19) {
        Item(RadioMode, 1)->setEnabled(true);
    } else {
        ch.Differential = false;
        Item(RadioMode, 1)->setEnabled(false);
        Item(RadioSelCh, channel + 1)->setEnabled(true);
        CheckHabCh[channel + 1]->setEnabled(true);
    }
    RadioMode->SetItemIndex(ch.Differential ? 1 : 0);
    RadioMode->setVisible(view_.ReadingModeShown);
    // Bit 0 of a mode is the low alarm and bit 1 the high one, so mode 3 ticks both boxes. In the
    // relay masks, bit 0 is relay 1 and bit 1 is relay 2.
    const std::pair<QCheckBox*, bool> boxes[] = {
        {CheckAlm1Lo, (ch.Alarm1Mode & 1) != 0}, {CheckAlm1Hi, (ch.Alarm1Mode & 2) != 0},
        {CheckAlm2Lo, (ch.Alarm2Mode & 1) != 0}, {CheckAlm2Hi, (ch.Alarm2Mode & 2) != 0},
        {CheckAlm1Rl1, (ch.Alarm1Relays & 1) != 0}, {CheckAlm1Rl2, (ch.Alarm1Relays & 2) != 0},
        {CheckAlm2Rl1, (ch.Alarm2Relays & 1) != 0}, {CheckAlm2Rl2, (ch.Alarm2Relays & 2) != 0}};
    for (const auto& [box, on] : boxes) {
        const QSignalBlocker block(box);
        box->setChecked(on);
    }
    // An alarm that is off leaves its set point and relays alone; a relay that is a digital output
    // is never an alarm's.
    const auto alarm = [this](int n, int mode, QLineEdit* setPoint, QCheckBox* relay1, QCheckBox* relay2) {
        setPoint->setEnabled(mode != 0);
        if (QWidget* label = findChild<QWidget*>(QString("LblAlm%1SP").arg(n)))
            label->setEnabled(mode != 0);
        relay1->setEnabled(mode != 0 && config_.Relay1Mode == 0);
        relay2->setEnabled(mode != 0 && config_.Relay2Mode == 0);
    };
    alarm(1, ch.Alarm1Mode, EditAlm1SP, CheckAlm1Rl1, CheckAlm1Rl2);
    alarm(2, ch.Alarm2Mode, EditAlm2SP, CheckAlm2Rl1, CheckAlm2Rl2);
    // For types below 8 on a firmware with the decimal option, "Casa Decimal" takes the place of
    // the decimal point group. Item 0 is "Com decimal". A type below 8 on other firmware matches
    // neither branch, so both groups keep their current visibility.
    const bool tcDecimal = ch.InputType < 8 && FirmwareHasThermocoupleDecimal(config_.Firmware);
    if (tcDecimal) {
        RadioDec->hide();
        RadioHabDecimal->show();
        RadioHabDecimal->SetItemIndex(ch.PendingTcDecimal ? 0 : 1);
    } else if (ch.InputType >= 8) {
        RadioDec->show();
        RadioHabDecimal->hide();
    }
}

void TFormMain::ShowAcquisitionsTab()
{
    const QSignalBlocker block(this);
    const BaseInterval& i = config_.Interval;
    EditHrsInterv->setText(TwoDigits(i.Hours));
    EditMinInterv->setText(TwoDigits(i.Minutes));
    EditSecInterv->setText(TwoDigits(i.Seconds));
    EditDecInterv->setText(Number(i.Tenths));
    EditStopNbr->setText(Number(config_.ProgrammedNumber));
    // The number of year items follows the PC's current year.
    const int years = YearListCount(GetPcTime().Year);
    for (QComboBox* combo : {ComboStartYr, ComboStopYr}) {
        const QSignalBlocker blockCombo(combo);
        combo->clear();
        for (int y = 0; y < years; ++y)
            combo->addItem(QString::asprintf("%02d", 1998 + y));
    }
    ShowDateFields(ComboStartYr, EditStart, config_.Start, true);
    ShowDateFields(ComboStopYr, EditStop, config_.Stop, true);
    for (int c = 0; c < LoggerChannels; ++c)
        EditMult[c]->setText(Number(config_.Channels[static_cast<size_t>(c)].Multiplier));
    // The choice is reset before ShowAcquisitionChoice reads it.
    acquisitions_.Reset();
    ShowAcquisitionChoice();
}

void TFormMain::ShowDateFields(QComboBox* year, const std::array<QLineEdit*, 5>& fields, const LoggerDateTime& date,
                               bool twoDigits)
{
    // A year index past the list selects no item.
    year->setCurrentIndex(date.YearIndex < year->count() ? date.YearIndex : -1);
    // The values run in the same order as the five fields: month, day, hour, minute, second.
    const int values[] = {date.Month, date.Day, date.Hour, date.Minute, date.Second};
    for (size_t f = 0; f < fields.size(); ++f)
        fields[f]->setText(twoDigits ? TwoDigits(values[f]) : Number(values[f]));
}

void TFormMain::ShowAcquisitionChoice()
{
    const ProgrammeChoice& choice = acquisitions_.Choice();
    const std::pair<QRadioButton*, bool> radios[] = {
        {RadioStartRemote, choice.StartRemote}, {RadioStartTime, choice.StartTime}, {RadioStartEvent, choice.StartEvent},
        {RadioStopTime, choice.StopTime},       {RadioStopNbr, choice.StopNbr},     {RadioStopWrap, choice.StopWrap},
        {RadioStopFull, choice.StopFull}};
    for (const auto& [radio, on] : radios) {
        const QSignalBlocker blockRadio(radio);
        // An auto-exclusive radio button cannot be unchecked by setChecked(false), so exclusivity
        // is turned off around the set. That lets several buttons of a group end up unchecked.
        radio->setAutoExclusive(false);
        radio->setChecked(on);
        radio->setAutoExclusive(true);
    }
    EnableStopControls(acquisitions_.StopControlsEnabled());
    // This runs after EnableStopControls, so the wrap choice always ends up with StopWrapEnabled,
    // whatever the firmware check there did.
    RadioStopWrap->setEnabled(acquisitions_.StopWrapEnabled());
    ButtonStartRemote->setEnabled(acquisitions_.StartRemoteButtonEnabled());
    ShowSummary(acquisitions_.Summary());
}

void TFormMain::EnableStopControls(bool enable)
{
    for (QWidget* w : {static_cast<QWidget*>(RadioStopTime), static_cast<QWidget*>(RadioStopNbr),
                       static_cast<QWidget*>(ComboStopYr), static_cast<QWidget*>(EditStopNbr)})
        w->setEnabled(enable);
    for (QLineEdit* e : EditStop)
        e->setEnabled(enable);
    // The wrap choice follows the stop controls here only when the firmware number is below 200.
    if (config_.Firmware < 200)
        RadioStopWrap->setEnabled(enable);
}

void TFormMain::SetAcquisitionControls(bool enable)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : std::initializer_list<QWidget*>{ComboStartYr, ComboStopYr, RadioStartTime, RadioStartEvent,
                                                      RadioStartRemote, RadioStopTime, RadioStopNbr, RadioStopWrap,
                                                      RadioStopFull, EditStopNbr, EditHrsInterv, EditMinInterv,
                                                      EditSecInterv, EditDecInterv, ButtonProgLog})
        controls.push_back(w);
    for (const char* name : {"ButtonStartRemote", "ButtonStopRemote", "LblStopNbr"})
        controls.push_back(findChild<QWidget*>(name));
    controls.insert(controls.end(), EditStart.begin(), EditStart.end());
    controls.insert(controls.end(), EditStop.begin(), EditStop.end());
    controls.insert(controls.end(), EditMult.begin(), EditMult.end());
    for (QWidget* w : controls)
        if (w)
            w->setEnabled(enable);
}

void TFormMain::DisableAcquisitionControls() { SetAcquisitionControls(false); }

void TFormMain::EnableAcquisitionControls() { SetAcquisitionControls(true); }

void TFormMain::EnableMultiplierFields()
{
    // A multiplier field is editable only for an active channel.
    for (int c = 0; c < LoggerChannels; ++c)
        EditMult[c]->setEnabled(config_.Channels[static_cast<size_t>(c)].Active);
}

void TFormMain::ReadAcquisitionFields()
{
    // Every field is read back with TextToInt, and the result is narrowed to the width of its
    // image field.
    const auto read = [](QLineEdit* e) { return TextToInt(Cp1252::FromQString(e->text())); };
    for (int c = 0; c < LoggerChannels; ++c)
        config_.Channels[static_cast<size_t>(c)].Multiplier = static_cast<int16_t>(read(EditMult[c]));
    config_.Interval.Tenths = static_cast<uint8_t>(read(EditDecInterv));
    config_.Interval.Seconds = static_cast<uint8_t>(read(EditSecInterv));
    config_.Interval.Minutes = static_cast<uint8_t>(read(EditMinInterv));
    config_.Interval.Hours = static_cast<uint8_t>(read(EditHrsInterv));
    // f follows the layout order of the date fields: month, day, hour, minute, second.
    const auto dates = [&read](const std::array<QLineEdit*, 5>& f, QComboBox* year, LoggerDateTime& t) {
        t.Second = static_cast<uint8_t>(read(f[4]));
        t.Minute = static_cast<uint8_t>(read(f[3]));
        t.Hour = static_cast<uint8_t>(read(f[2]));
        t.Day = static_cast<uint8_t>(read(f[1]));
        t.Month = static_cast<uint8_t>(read(f[0]));
        // The year is stored as the combo's item index, not as a year number.
        t.YearIndex = static_cast<uint8_t>(year->currentIndex());
    };
    dates(EditStart, ComboStartYr, config_.Start);
    dates(EditStop, ComboStopYr, config_.Stop);
    // The count sent is the one "Parar após" shows (empty counts 0, which the write refuses).
    if (RadioStopNbr->isChecked())
        config_.ProgrammedNumber = ParseCountField(Cp1252::FromQString(EditStopNbr->text()));
}

void TFormMain::ShowInCelsius() { ShowInScale(false); }

void TFormMain::ShowInFahrenheit() { ShowInScale(true); }

void TFormMain::ShowInScale(bool fahrenheit)
{
    // The list is rebuilt for the scale while the type code stays the one in the image.
    const int type = config_.Channels[static_cast<size_t>(selectedChannel_)].InputType;
    {
        const QSignalBlocker block(ComboInpType);
        ComboInpType->clear();
        const int first = fahrenheit ? StringTable::InputTypesFahrenheit : StringTable::InputTypesCelsius;
        for (int t = 0; t < InputTypeCount; ++t)
            ComboInpType->addItem(Entry(first + t));
        ComboInpType->setCurrentIndex(type < InputTypeCount ? type : -1);
    }
    // The texts now shown in the four limit fields are converted between the scales, rather than
    // the image's values.
    for (QLineEdit* edit : {EditLoScale, EditHiScale, EditAlm1SP, EditAlm2SP}) {
        const QSignalBlocker block(edit);
        edit->setText(Cp1252::ToQString(ConvertLimitText(Cp1252::FromQString(edit->text()), type, fahrenheit)));
    }
}

void TFormMain::ShowSummary(const AcquisitionSummary& labels)
{
    LblDateTimeActual->setText(QString::fromStdString(labels.DateTimeActual));
    LblMemAvail->setText(QString::fromStdString(labels.MemAvail));
    // A summary value that tests false leaves its label's current text unchanged.
    for (auto [label, text] : {std::pair{LblProgLog, &labels.ProgLog}, {LblProgInterv, &labels.ProgInterv},
                               {LblExpectedTime, &labels.ExpectedTime}})
        if (*text)
            label->setText(Cp1252::ToQString(**text));
}

// Forwards to the communication page.
void TFormMain::ComboHostPortDropDown() { CommPage->ComboHostPortDropDown(); }

void TFormMain::ShowCommunicationTab() { CommPage->Fill(); }

void TFormMain::ShowDiagnosticsTab() { DiagPage->Fill(); }

}  // namespace vironde
