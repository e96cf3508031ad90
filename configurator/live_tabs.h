#pragma once

#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/string_table.h"

#include <array>
#include <string>
#include <vector>

namespace vironde {

// The tabs of the main window, in their order.
enum class ConfigTab { Channels, Acquisitions, Communication, Diagnostics, Calibration };

// The "Diagnóstico" tab as a tick reads and changes it.
class DiagnosticsView {
public:
    virtual ~DiagnosticsView() = default;
    virtual void ShowValue(int channel, const std::string& text) = 0;  // EditValCh<n>
    // ComboStatusField: the items and the one selected.
    virtual void ShowStatusField(const std::vector<std::string>& items, int selected) = 0;
    // ComboStatusCh<n>, item 0 selected.
    virtual void ShowChannelStatus(int channel, const std::vector<std::string>& items) = 0;
    // LblLoCh<n> and LblHiCh<n> by the alarm word's bits 2c and 2c + 1.
    virtual void ShowAlarmMarks(uint16_t alarmWord) = 0;
    virtual std::string FilterText(int channel) const = 0;  // EditFiltCh<n>
    virtual void SetFilterText(int channel, const std::string& text) = 0;
    virtual bool Mains60Hz() const = 0;                     // RadioPower
    virtual void SetMains(int frequency) = 0;
    virtual void ShowStoredCount(const std::string& text) = 0;  // EditLog
};

// The live value texts: "----" for an inactive channel. On "Diagnóstico" a thermocouple channel
// whose decimal flag was written shows tenths; "Calibração" shows them as integers.
std::array<std::string, LoggerChannels> LiveValueTexts(const std::array<int16_t, 25>& live,
                                                      const LoggerConfig& config, bool calibrationTab);
// "dd/mm/yyyy  hh:nn:ss" of clock registers 14..16.
std::string LoggerClockTextOf(uint16_t reg14, uint16_t reg15, uint16_t reg16);
// "Alimentação" shows 50 Hz for register 177 = 50 and 60 Hz for any other value.
inline int16_t MainsFrequencyShown(int frequency) { return frequency == 50 ? 50 : 60; }
// An emptied filter edit shows "0" when left (EditFiltCh<n>Exit).
inline std::string FilterTextOnExit(const std::string& text) { return text.empty() ? "0" : text; }

// Timer1's work on the live tabs, the page changes' timer rules and the remote start and stop.
class LiveTabs {
public:
    static constexpr const char* Unread = "????";
    static constexpr const char* Inactive = "----";

    LiveTabs(RtuMaster& master, LoggerConfig& config, const StringTable& texts);

    // After every reading of the configuration: its filters and mains frequency are what the logger
    // holds, the values last written. The frequency counts as the one "Alimentação" shows, so a tick
    // writes register 177 only when the user chose the other one.
    void ConfigurationRead();

    // Entering a tab: the interval Timer1 runs at, 0 when the tab starts no timer.
    static int TimerIntervalOnEnter(ConfigTab tab);
    // Leaving a tab: whether Timer1 stops.
    static bool TimerStopsOnLeave(ConfigTab tab) { return tab == ConfigTab::Acquisitions || tab == ConfigTab::Diagnostics; }
    // Entering "Aquisições": true when the clock or the memories are missing; the warning shows
    // the first time in the run, and the window disables the tab's controls every time.
    bool AcquisitionsBlocked();

    void DiagnosticsTick(DiagnosticsView& view);
    // edValCalib<n> of a "Calibração" tick.
    std::array<std::string, LoggerChannels> CalibrationTick();
    // LbDateTimeVirDel: "----" when the clock cannot be read or is missing.
    std::string ShowLoggerClock();

    void ButtonStartRemoteClick();
    void ButtonStopRemoteClick();

    bool WritingFilters() const { return writing_; }

private:
    // False when the tick is to end (Abort).
    bool WriteFilters(DiagnosticsView& view);
    bool WriteMains(DiagnosticsView& view);
    void RemoteWrite(int16_t value, int messageEntry);

    RtuMaster& master_;
    LoggerConfig& config_;
    const StringTable& texts_;
    std::array<uint8_t, LoggerChannels> filterWritten_{};
    int16_t mainsWritten_ = 0;
    bool clockWarningShown_ = false;
    bool writing_ = false;
    bool secondTick_ = false;
};

}  // namespace vironde
