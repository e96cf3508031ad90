#pragma once

#include "configurator/acquisition_math.h"
#include "configurator/config_edits.h"
#include "configurator/logger_config.h"
#include "configurator/string_table.h"

#include <functional>
#include <string>

namespace vironde {

// The number fields of the "Aquisições" tab that a text sets as a whole number.
enum class AcqField {
    StartSecond, StartMinute, StartHour, StartDay, StartMonth,
    StopSecond, StopMinute, StopHour, StopDay, StopMonth,
    IntervalHours, IntervalMinutes, IntervalSeconds, IntervalTenths,
    StopNumber,
};

// The handlers of the "Aquisições" tab over the configuration image. The radio buttons are kept
// here as the tab shows them; checking one in code runs its handler only when it was not checked
// before, as the tab's chains of start and stop modes expect. Every handler sets the
// acquisitions-modified flag (but the multipliers' exit) and ends with the summary of the
// programme, which the window shows from Summary().
class AcquisitionEditor {
public:
    using PcClock = std::function<TimeRecord()>;

    AcquisitionEditor(LoggerConfig& config, ConfigEdits& edits, const StringTable& texts, PcClock now = GetPcTime)
        : config_(config), edits_(edits), texts_(texts), now_(std::move(now)) {}

    // After the tab was filled from the image: the radio buttons of its modes, the number field.
    void Reset();
    // Whether the year lists are filled (the start and stop fields then follow the radios).
    bool YearListsFilled = true;

    const ProgrammeChoice& Choice() const { return choice_; }

    // The fields a handler filled in for the user since the last call: the start date and time from
    // the PC clock ("Em" of the start), the stop date and time from the start ("Em" of the stop), the
    // count with M ("Parar após" with an empty count). The window shows them, so the summary and the
    // write, which reads the fields, use what the user sees.
    struct FilledFields {
        bool Start = false;
        bool Stop = false;
        bool StopNumber = false;
    };
    FilledFields TakeFilledFields();
    const AcquisitionSummary& Summary() const { return summary_; }
    // Enabling of the stop controls (both stop "Em" and "Parar após" with their fields), of the
    // overwrite radio and of the "Iniciar" button.
    bool StopControlsEnabled() const { return config_.StartMode != 2; }
    bool StopWrapEnabled() const { return !(config_.StartMode == 2 && config_.Firmware < 200); }
    bool StartRemoteButtonEnabled() const { return config_.StartMode == 0; }

    void RadioStartTimeClick();
    void RadioStartRemoteClick();
    void RadioStartEventClick();
    void RadioStopTimeClick();
    void RadioStopNbrClick();
    void RadioStopWrapClick();
    void RadioStopFullClick();
    // The item index of a year list; -1 (a year that is none of the items) is kept as 0xFF, which
    // the acquisition write refuses as a time in the past.
    void ComboStartYrChange(int index);
    void ComboStopYrChange(int index);
    // An empty text leaves the field as it was; a text that is no number throws
    // FieldConversionError and the field keeps its value.
    void FieldChange(AcqField field, const std::string& text);
    // Sets the text of the multiplier's edit.
    using ShowText = std::function<void(const std::string&)>;
    // Multiplier of channel c: "", "0" or more than 255 become 1, shown in the edit, then a
    // warning; true when corrected so.
    bool EditMultChange(int c, const std::string& text, const ShowText& show);
    // Leaving the edit: "" or "0" is shown as 1 and stored.
    void EditMultExit(int c, const std::string& text, const ShowText& show);

private:
    enum class StopRadio { Time, Nbr, Wrap, Full };
    void Modified() { edits_.AcquisitionsModified = true; }
    void Finish();
    void StartCommon();
    // "Em" of the start: the start date and time := the PC's local time.
    void SetStartToNow();
    // A year list's choice: the same item as before changes nothing.
    void YearChange(LoggerDateTime& date, int index);
    // The radios as a click leaves them: the clicked one checked, the others of its group not.
    void MarkStart(int mode);
    void MarkStop(StopRadio radio);
    // Checks a stop radio; runs its handler when it was not checked before.
    void CheckStop(StopRadio radio);
    bool Checked(StopRadio radio) const;

    LoggerConfig& config_;
    ConfigEdits& edits_;
    const StringTable& texts_;
    PcClock now_;
    ProgrammeChoice choice_;
    AcquisitionSummary summary_;
    FilledFields filled_;
};

}  // namespace vironde
