/*
 * Keeps the radio buttons of the acquisitions tab in step with the configuration image. Each click
 * handler sets the modified flag, marks its radio in choice_, writes the start or stop mode and
 * the overwrite flag into config_, and ends in Finish, which rebuilds summary_ from both with a
 * fresh reading of the PC clock. Stop handlers chain through CheckStop, which runs another handler
 * only when its radio was unchecked, so a start click can move the stop radio and its mode
 * together. Fields a handler fills in for the user are flagged in filled_ until the window takes
 * them.
 */
#include "configurator/acquisition_editing.h"

#include "configurator/fixed_point.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

#include <utility>

namespace vironde {

namespace {

// String table entries used as the title and the text of the multiplier warning.
constexpr int EntryWriteError = 49;
constexpr int EntryMultiplierRange = 100;
constexpr int MaxMultiplier = 255;

std::string OneText() { return std::string(1, '1'); }

}  // namespace

// Rebuilds the radios and the count text from the image as it now stands and forgets earlier
// fillings, so the next TakeFilledFields reports only what later handlers fill.
void AcquisitionEditor::Reset()
{
    choice_ = ChoiceOfImage(config_);
    filled_ = {};
    Finish();
}

// Hands over the flags and clears them in one step, so each filling is reported once.
AcquisitionEditor::FilledFields AcquisitionEditor::TakeFilledFields() { return std::exchange(filled_, {}); }

void AcquisitionEditor::Finish()
{
    // The clock label is refreshed on every call because now_ is read here, not kept.
    UpdateAcquisitionSummary(config_, choice_, now_(), summary_,
                             {texts_.Entry(StringTable::Years), texts_.Entry(StringTable::Months), texts_.Entry(StringTable::Days)});
}

// The Full case breaks out of the switch so the final return serves it.
bool AcquisitionEditor::Checked(StopRadio radio) const
{
    switch (radio) {
    case StopRadio::Time: return choice_.StopTime;
    case StopRadio::Nbr: return choice_.StopNbr;
    case StopRadio::Wrap: return choice_.StopWrap;
    case StopRadio::Full: break;
    }
    return choice_.StopFull;
}

void AcquisitionEditor::CheckStop(StopRadio radio)
{
    // An already checked radio changes nothing: no modified flag, no mode change, no summary.
    if (Checked(radio))
        return;
    switch (radio) {
    case StopRadio::Time: RadioStopTimeClick(); break;
    case StopRadio::Nbr: RadioStopNbrClick(); break;
    case StopRadio::Wrap: RadioStopWrapClick(); break;
    case StopRadio::Full: RadioStopFullClick(); break;
    }
}

// Mode 0 is by button, 1 at the start time, 2 by the digital input; the same number goes into the
// image, which the enabling getters read.
void AcquisitionEditor::MarkStart(int mode)
{
    choice_.StartRemote = mode == 0;
    choice_.StartTime = mode == 1;
    choice_.StartEvent = mode == 2;
    config_.StartMode = mode;
}

void AcquisitionEditor::MarkStop(StopRadio radio)
{
    choice_.StopTime = radio == StopRadio::Time;
    choice_.StopNbr = radio == StopRadio::Nbr;
    choice_.StopWrap = radio == StopRadio::Wrap;
    choice_.StopFull = radio == StopRadio::Full;
}

void AcquisitionEditor::StartCommon()
{
    // The digital input's stop (memory full or overwrite) becomes "Memória cheia", and the stop
    // mode is the one that radio stands for even when it was checked already: the logger stops when
    // its memory is full, never after a count taken at this click that the tab does not show.
    if (config_.StopMode == 3)
        RadioStopFullClick();
}

void AcquisitionEditor::SetStartToNow()
{
    config_.Start = DateTimeFields(now_());
    filled_.Start = true;
}

void AcquisitionEditor::RadioStartTimeClick()
{
    Modified();
    MarkStart(1);
    // Runs after MarkStart, so the full-memory handler sees a start mode other than 2 and sets
    // stop mode 0 with the memory-full count.
    StartCommon();
    // With the year lists empty the start fields are left as they were.
    if (YearListsFilled)
        SetStartToNow();
    Finish();
}

void AcquisitionEditor::RadioStartRemoteClick()
{
    Modified();
    MarkStart(0);
    StartCommon();
    Finish();
}

void AcquisitionEditor::RadioStartEventClick()
{
    Modified();
    MarkStart(2);
    // Old firmware, or a stop by time or number, leaves only "memory full" under an event start.
    // The image is set here as well because CheckStop does nothing when the Full radio is already
    // checked.
    if (config_.Firmware < 200 || config_.StopMode == 1 || config_.StopMode == 2) {
        config_.StopMode = 3;
        config_.Overwrite = false;
        CheckStop(StopRadio::Full);
    } else {
        // Stop mode is 0 or 3 here; a set overwrite flag keeps the overwrite radio, for example
        // firmware 210 with mode 0 and overwrite gives mode 3 with the Wrap radio.
        const bool wasSet = config_.StopMode != 0 || config_.Overwrite;
        config_.StopMode = 3;
        CheckStop(wasSet && config_.Overwrite ? StopRadio::Wrap : StopRadio::Full);
    }
    Finish();
}

void AcquisitionEditor::RadioStopTimeClick()
{
    Modified();
    MarkStop(StopRadio::Time);
    config_.StopMode = 1;
    if (YearListsFilled) {
        // The stop becomes the start plus one second, without carrying into the minute.
        config_.Stop = CopyStartToStop(config_.Start);
        filled_.Stop = true;
    }
    config_.Overwrite = false;
    Finish();
}

void AcquisitionEditor::RadioStopNbrClick()
{
    Modified();
    MarkStop(StopRadio::Nbr);
    config_.StopMode = 2;
    // An empty field is filled with the largest channel share, the count that fills the memory,
    // and reported to the window.
    if (choice_.StopNumberText.empty()) {
        config_.ProgrammedNumber = MaxChannelIntervals(config_);
        choice_.StopNumberText = IntToText(config_.ProgrammedNumber);
        filled_.StopNumber = true;
    } else {
        // The count the field shows, not an M left by "Memória cheia".
        config_.ProgrammedNumber = ParseCountField(choice_.StopNumberText);
    }
    config_.Overwrite = false;
    Finish();
}

void AcquisitionEditor::RadioStopWrapClick()
{
    Modified();
    MarkStop(StopRadio::Wrap);
    // Old firmware cannot overwrite under an event start, so the click falls back to Full;
    // MarkStop just unchecked Full, so CheckStop always runs its handler here.
    if (config_.StartMode != 2) {
        config_.StopMode = 0;
        config_.Overwrite = true;
    } else if (config_.Firmware < 200) {
        config_.StopMode = 3;
        config_.Overwrite = false;
        CheckStop(StopRadio::Full);
    } else {
        config_.StopMode = 3;
        config_.Overwrite = true;
    }
    Finish();
}

void AcquisitionEditor::RadioStopFullClick()
{
    Modified();
    MarkStop(StopRadio::Full);
    // An event start stops on the digital input; any other start stops after the largest share,
    // which also writes every channel's share into the image.
    if (config_.StartMode == 2) {
        config_.StopMode = 3;
    } else {
        config_.ProgrammedNumber = MaxChannelIntervals(config_);
        config_.StopMode = 0;
    }
    config_.Overwrite = false;
    Finish();
}

void AcquisitionEditor::ComboStartYrChange(int index) { YearChange(config_.Start, index); }

void AcquisitionEditor::ComboStopYrChange(int index) { YearChange(config_.Stop, index); }

void AcquisitionEditor::YearChange(LoggerDateTime& date, int index)
{
    // Only the low byte is kept: -1 becomes 0xFF.
    const auto year = static_cast<uint8_t>(index);
    // Choosing the same item again leaves the modified flag and the summary untouched.
    if (year == date.YearIndex)
        return;
    Modified();
    date.YearIndex = year;
    Finish();
}

void AcquisitionEditor::FieldChange(AcqField field, const std::string& text)
{
    Modified();
    // The text is kept even when empty, since the number stop of the summary reads it rather than
    // the image.
    if (field == AcqField::StopNumber)
        choice_.StopNumberText = text;
    if (!text.empty()) {
        const int64_t v = ParseCountField(text);
        // Date and interval fields keep only the low byte of the number, so 300 is stored as 44;
        // the count keeps all of v.
        const auto b = static_cast<uint8_t>(v);
        LoggerDateTime& start = config_.Start;
        LoggerDateTime& stop = config_.Stop;
        BaseInterval& interval = config_.Interval;
        switch (field) {
        case AcqField::StartSecond: start.Second = b; break;
        case AcqField::StartMinute: start.Minute = b; break;
        case AcqField::StartHour: start.Hour = b; break;
        case AcqField::StartDay: start.Day = b; break;
        case AcqField::StartMonth: start.Month = b; break;
        case AcqField::StopSecond: stop.Second = b; break;
        case AcqField::StopMinute: stop.Minute = b; break;
        case AcqField::StopHour: stop.Hour = b; break;
        case AcqField::StopDay: stop.Day = b; break;
        case AcqField::StopMonth: stop.Month = b; break;
        case AcqField::IntervalHours: interval.Hours = b; break;
        case AcqField::IntervalMinutes: interval.Minutes = b; break;
        case AcqField::IntervalSeconds: interval.Seconds = b; break;
        case AcqField::IntervalTenths: interval.Tenths = b; break;
        case AcqField::StopNumber: config_.ProgrammedNumber = v; break;
        }
    }
    Finish();
}

bool AcquisitionEditor::EditMultChange(int c, const std::string& text, const ShowText& show)
{
    Modified();
    // at() throws std::out_of_range for a channel index outside the array.
    int16_t& multiplier = config_.Channels.at(static_cast<size_t>(c)).Multiplier;
    const int64_t v = text.empty() ? 0 : ParseCountField(text);
    const bool corrected = text == "0" || text.empty() || v > MaxMultiplier;
    multiplier = corrected ? int16_t{1} : static_cast<int16_t>(v);
    if (corrected) {
        // The box tells why the field already reads 1.
        show(OneText());
        // The edit already reads 1 when this warning appears.
        Ui::Get().Warning(Cp1252::ToQString(texts_.Entry(EntryWriteError)),
                          Cp1252::ToQString(texts_.Entry(EntryMultiplierRange)));
    }
    Finish();
    return corrected;
}

void AcquisitionEditor::EditMultExit(int c, const std::string& text, const ShowText& show)
{
    if (!text.empty() && text != "0")
        return;
    show(OneText());
    // Passing "1" takes the uncorrected path, so leaving stores 1 and sets the modified flag
    // without a second warning.
    EditMultChange(c, OneText(), show);
}

}  // namespace vironde
