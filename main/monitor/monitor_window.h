#pragma once

#include "main/device/estruturas.h"
#include "main/history/constante.h"
#include "platform/delphi_time.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CDevice;
class CHistory;

// Pens of a live chart window.
inline constexpr int kLivePenCount = 8;

// The time of the first value drawn by any live chart window in this process; 0 until one is drawn.
// The constant lines start there.
extern TDateTime g_FirstSampleTime;
extern bool g_FirstSampleTimeSet;

// What a live chart window keeps of its monitoring configuration: the pens' devices and channels,
// their use counts, the pen table the recorder reads, the constant lines and the recorder. The
// monitoring configuration's Apply and the monitoring file write it; the window's refresh reads it.
// Texts are cp1252. The recorder reads PenConf and Constants on the history thread: change them
// under DeviceListLock.
struct MonitorWindowState {
    std::array<CDevice*, kLivePenCount> PenDevice{};      // device of each pen, null when none
    std::array<CDevice*, kLivePenCount> PrevPenDevice{};  // the devices counted at the last Apply
    std::array<bool, kLivePenCount> PenCounted{};         // this window holds a use count of PrevPenDevice[i]
    std::array<std::string, kLivePenCount> PenDeviceName;  // device label; the none text when unset
    std::array<std::string, kLivePenCount> PenChannel;     // channel (parameter) name; the none text when unset
    std::array<PEN_CONF, kLivePenCount> PenConf{};
    std::array<int8_t, kLivePenCount> Decimals{};
    std::array<bool, kLivePenCount> Sound{};            // beep while the pen is in alarm
    std::array<bool, kLivePenCount> FirstPointDrawn{};  // the pen's opening point (t, 0) is drawn
    std::string Title;
    CHistory* History = nullptr;  // the window's live recorder, in the history-object list; or none
    std::unique_ptr<CConstante> Constants;
};

// A live chart window as the monitoring configuration (its dialog's Apply, the monitoring file)
// changes it: the state above, and the widgets that show it. Pens and constants count from 0 and 1.
class MonitorWindow {
public:
    virtual ~MonitorWindow() = default;

    virtual MonitorWindowState& State() = 0;

    // The caption names the file recorded into as the file system names it, whatever its folder.
    virtual QString Caption() const = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // The pen's line is drawn (its series active).
    virtual bool PenShown(int pen) const = 0;
    virtual void SetPenShown(int pen, bool shown) = 0;
    // The tag and unit of the pen's value panel, and its value text ("----" before any value).
    virtual std::string PenTag(int pen) const = 0;
    virtual std::string PenUnit(int pen) const = 0;
    virtual void SetPenLabels(int pen, const std::string& tag, const std::string& unit) = 0;
    virtual void SetValueText(int pen, const std::string& text) = 0;
    // Constant line 1 or 2 is drawn (its series active); the refresh then enables it for the recorder.
    virtual bool ConstantShown(int which) const = 0;
    virtual void SetConstantShown(int which, bool shown) = 0;
    virtual void SetChartTitle(const std::string& title) = 0;
    // Starts or stops the refresh timer.
    virtual void SetRefreshRunning(bool running) = 0;
    // Pushes the window's configuration into the configuration dialog and the pen menu.
    virtual void FormActivate() = 0;
};

// How the user knows a live window: its title, or its caption when it has none.
QString LiveWindowName(MonitorWindow& window);
