#pragma once

#include "main/monitor/forms/monitor_window_host.h"

#include <memory>

class ConfMonitorServices;
class MonitorConfigDialog;
class TFormConfMonitor;
class TFormGraph;
class TFormMain;

// Opens the live chart windows in the main window (at most eight) and serves them: preferences,
// acquisition thread, window count, pen and monitor menus, the pen and constants dialogs. Runs the
// main window's commands on them: Device > Monitor, Edit > Monitoração and the pen items.
class MonitorWindowOpener : public MonitorWindowHost {
public:
    explicit MonitorWindowOpener(TFormMain& main);
    ~MonitorWindowOpener() override;

    // A new window (mode 0 from the menu, 1 from a monitoring file); false at the limit of eight,
    // after saying so.
    bool NewMonitorWindow(int mode);
    // Device > Monitor.
    void ItemDeviceMonitorClick();
    // The active MDI child when it is a live chart window.
    TFormGraph* ActiveMonitorWindow() const;

    // The monitoring configuration dialog (another one in its place, not owned; null: none).
    void SetConfMonitor(MonitorConfigDialog* dialog) { confMonitor_ = dialog; }
    TFormConfMonitor& FormConfMonitor() const { return *formConfMonitor_; }

    // MonitorWindowHost
    std::uint32_t GraphColor() const override;
    std::uint32_t GridColor() const override;
    bool ScaleAuto() const override;
    TDateTime WindowSize() const override;
    std::uint32_t AlarmColor() const override;
    int AlarmWidth() const override;
    bool AlarmDotted() const override;
    int AcquisitionInterval() const override;
    bool AcquisitionActive() const override;
    void SetAcquisitionActive(bool active) override;
    bool WaitPassDone(std::chrono::milliseconds limit) override;
    void DisablePlayStop() override;
    int& MonitorWindowCount() override;
    std::string NoneText() const override;
    void SetPenItem(int index, const std::string& caption, bool shown) override;
    void EnablePenMenu() override;
    void EnableMonitorMenu(bool enabled) override;
    void HidePenMenu() override;
    bool HasOtherMonitorWindow(const QWidget* skip) const override;
    bool HasOtherFileWindow(const QWidget* skip) const override;
    MonitorConfigDialog* ConfMonitor() override { return confMonitor_; }
    TFormPenConf& PenDialog() override { return *penDialog_; }
    TFormConfConst& ConstDialog() override { return *constDialog_; }

private:
    void ConnectCommands();

    TFormMain& main_;
    MonitorConfigDialog* confMonitor_ = nullptr;
    std::unique_ptr<TFormPenConf> penDialog_;
    std::unique_ptr<TFormConfConst> constDialog_;
    std::unique_ptr<ConfMonitorServices> confServices_;
    std::unique_ptr<TFormConfMonitor> formConfMonitor_;
};
