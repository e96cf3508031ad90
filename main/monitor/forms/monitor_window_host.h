#pragma once

#include "platform/delphi_time.h"

#include <chrono>
#include <cstdint>
#include <string>

class MonitorConfigDialog;
class QWidget;
class TFormConfConst;
class TFormPenConf;

// What a live chart window needs of the main window: the chart preferences, the acquisition
// thread's period and run flag, the count of open live windows, the pen and monitor menus, and the
// shared dialogs. Texts are cp1252; colours Windows colour values 0x00BBGGRR.
class MonitorWindowHost {
public:
    virtual ~MonitorWindowHost() = default;

    // Preferences.
    virtual std::uint32_t GraphColor() const = 0;
    virtual std::uint32_t GridColor() const = 0;
    virtual bool ScaleAuto() const = 0;
    virtual TDateTime WindowSize() const = 0;  // the chart's time span
    virtual std::uint32_t AlarmColor() const = 0;
    virtual int AlarmWidth() const = 0;
    virtual bool AlarmDotted() const = 0;

    // The acquisition thread: its period in ms, its run flag, and the wait for the polling pass to
    // end (true when it ended within `limit`).
    virtual int AcquisitionInterval() const = 0;
    virtual bool AcquisitionActive() const = 0;
    virtual void SetAcquisitionActive(bool active) = 0;
    virtual bool WaitPassDone(std::chrono::milliseconds limit) = 0;
    // Disables the Play and Stop buttons.
    virtual void DisablePlayStop() = 0;

    virtual int& MonitorWindowCount() = 0;
    virtual std::string NoneText() const = 0;  // "Nenhum"

    // Pen item `index` (0..15): shown and enabled with the caption, or hidden and disabled; the pen
    // menu and the Edit menu's "&Monitoração" enabled or disabled; the pen menu hidden.
    virtual void SetPenItem(int index, const std::string& caption, bool shown) = 0;
    virtual void EnablePenMenu() = 0;
    virtual void EnableMonitorMenu(bool enabled) = 0;
    virtual void HidePenMenu() = 0;
    virtual bool HasOtherMonitorWindow(const QWidget* skip) const = 0;
    virtual bool HasOtherFileWindow(const QWidget* skip) const = 0;

    // The monitoring configuration dialog, or null while the program has none.
    virtual MonitorConfigDialog* ConfMonitor() = 0;
    virtual TFormPenConf& PenDialog() = 0;
    virtual TFormConfConst& ConstDialog() = 0;
};
