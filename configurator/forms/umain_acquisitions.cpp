// The "Aquisições" tab's controls wired to AcquisitionEditor: every handler ends with the tab's
// radios, enablings and summary shown again from the editor.
#include "configurator/forms/umain.h"

#include "platform/cp1252.h"
#include "platform/ui/exit_handler.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/user_job.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vironde {

void TFormMain::WireAcquisitionsTab()
{
    // `on` wraps an editor call so that it fits any signal: the signal's arguments are ignored,
    // the call runs inside guarded, and afterwards the filled fields, the radios, the summary and
    // the Apply state are redrawn from the editor.
    const auto on = [this](auto handler) {
        return [this, handler](auto&&...) {
            guarded(handler);
            ShowFilledFields(acquisitions_.TakeFilledFields());
            ShowAcquisitionChoice();
            ShowApplyState();
        };
    };
    // Each radio is paired with the editor's member function for it. OnRadioChosen binds each pair
    // in turn.
    const std::pair<QRadioButton*, void (AcquisitionEditor::*)()> radios[] = {
        {RadioStartTime, &AcquisitionEditor::RadioStartTimeClick}, {RadioStartRemote, &AcquisitionEditor::RadioStartRemoteClick},
        {RadioStartEvent, &AcquisitionEditor::RadioStartEventClick}, {RadioStopTime, &AcquisitionEditor::RadioStopTimeClick},
        {RadioStopNbr, &AcquisitionEditor::RadioStopNbrClick},       {RadioStopWrap, &AcquisitionEditor::RadioStopWrapClick},
        {RadioStopFull, &AcquisitionEditor::RadioStopFullClick}};
    for (const auto& [radio, click] : radios)
        OnRadioChosen(radio, on([this, f = click] { (acquisitions_.*f)(); }));
    // activated fires only on a user's choice, so the setCurrentIndex in ShowFilledFields does not
    // call the editor again.
    connect(ComboStartYr, &QComboBox::activated, this,
            on([this] { acquisitions_.ComboStartYrChange(ComboStartYr->currentIndex()); }));
    connect(ComboStopYr, &QComboBox::activated, this,
            on([this] { acquisitions_.ComboStopYrChange(ComboStopYr->currentIndex()); }));

    std::vector<std::pair<QLineEdit*, AcqField>> fields = {
        {EditHrsInterv, AcqField::IntervalHours}, {EditMinInterv, AcqField::IntervalMinutes},
        {EditSecInterv, AcqField::IntervalSeconds}, {EditDecInterv, AcqField::IntervalTenths},
        {EditStopNbr, AcqField::StopNumber}};
    const AcqField start[] = {AcqField::StartMonth, AcqField::StartDay, AcqField::StartHour, AcqField::StartMinute, AcqField::StartSecond};
    const AcqField stop[] = {AcqField::StopMonth, AcqField::StopDay, AcqField::StopHour, AcqField::StopMinute, AcqField::StopSecond};
    // EditStart and EditStop have five fields each, matched index by index to these lists from
    // month to second.
    for (size_t i = 0; i < EditStart.size(); ++i) {
        fields.emplace_back(EditStart[i], start[i]);
        fields.emplace_back(EditStop[i], stop[i]);
    }
    // textEdited fires only on typing, so the setText calls in ShowFilledFields and in the
    // writer's callbacks never loop back into FieldChange.
    for (const auto& [edit, field] : fields)
        connect(edit, &QLineEdit::textEdited, this, on([this, e = edit, f = field] {
            acquisitions_.FieldChange(f, Cp1252::FromQString(e->text()));
        }));

    for (int c = 0; c < LoggerChannels; ++c) {
        QLineEdit* edit = EditMult[c];
        // Lets the editor rewrite the multiplier field it is judging.
        const auto show = [edit](const std::string& text) { edit->setText(Cp1252::ToQString(text)); };
        connect(edit, &QLineEdit::textEdited, this,
                on([this, edit, c, show] { acquisitions_.EditMultChange(c, Cp1252::FromQString(edit->text()), show); }));
        // The exit handler is not wrapped in `on`, so leaving a field redraws nothing beyond what
        // `show` writes.
        OnExit(edit, [this, edit, c, show] { acquisitions_.EditMultExit(c, Cp1252::FromQString(edit->text()), show); });
    }

    // The remote start and stop are writes to the logger: jobs.
    connect(ButtonStartRemote, &QPushButton::clicked, this, [this] {
        guarded([this] {
            // The job spans exactly the one remote command.
            const UserJob job;
            live_.ButtonStartRemoteClick();
        });
    });
    connect(ButtonStopRemote, &QPushButton::clicked, this, [this] {
        guarded([this] {
            const UserJob job;
            live_.ButtonStopRemoteClick();
        });
    });
    connect(ButtonProgLog, &QPushButton::clicked, this, [this] { guarded([this] { ButtonProgLogClick(); }); });

    // The writer calls back into this tab. The LoggerConfig argument is ignored, because
    // ReadAcquisitionFields reads into config_.
    writer_.Tab.ReadAcquisitionFields = [this](LoggerConfig&) { ReadAcquisitionFields(); };
    writer_.Tab.ShowBaseInterval = [this](const BaseInterval& interval) {
        // Hours, minutes and seconds are shown with two digits (5 becomes "05"); tenths are shown
        // as a plain number.
        EditHrsInterv->setText(QString::asprintf("%02d", interval.Hours));
        EditMinInterv->setText(QString::asprintf("%02d", interval.Minutes));
        EditSecInterv->setText(QString::asprintf("%02d", interval.Seconds));
        EditDecInterv->setText(QString::number(interval.Tenths));
    };
    writer_.Tab.ShowStopNumber = [this](int64_t number) {
        const QString text = QString::number(number);
        EditStopNbr->setText(text);
        // The summary counts what the field now shows.
        guarded([&] { acquisitions_.FieldChange(AcqField::StopNumber, Cp1252::FromQString(text)); });
        ShowAcquisitionChoice();
        EditStopNbr->setFocus();
    };
}

// The start fields are filled as plain numbers, not padded to two digits.
void TFormMain::SetStartToNow() { ShowDateFields(ComboStartYr, EditStart, config_.Start, false); }

void TFormMain::ShowFilledFields(const AcquisitionEditor::FilledFields& filled)
{
    // The stop takes the start's texts, one second later.
    if (filled.Start)
        SetStartToNow();
    if (filled.Stop) {
        ComboStopYr->setCurrentIndex(ComboStartYr->currentIndex());
        // The loop stops before the last field. Only the seconds come from config_.Stop, shown as
        // a plain number.
        for (size_t f = 0; f + 1 < EditStop.size(); ++f)
            EditStop[f]->setText(EditStart[f]->text());
        EditStop.back()->setText(QString::number(config_.Stop.Second));
    }
    if (filled.StopNumber)
        EditStopNbr->setText(Cp1252::ToQString(acquisitions_.Choice().StopNumberText));
}

}  // namespace vironde
