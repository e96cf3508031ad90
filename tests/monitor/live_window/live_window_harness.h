#pragma once

// A live chart window over a stand-in main window: its preferences, the acquisition's run flag and
// pass-done flag, the window count, the menus (logged), the configuration dialog (a fake) and the
// real pen and constants dialogs; devices in the device list; a scripted user.

#include "main/monitor/forms/monitor_window_host.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfconst.h"
#include "main/monitor/forms/upenconf.h"
#include "main/monitor/pass_hand_over.h"
#include "scripted_ui_scope.h"
#include "tests/monitor/live_logic/live_devices.h"
#include "tests/monitor/live_logic/monitor_fakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakeMonitorHost : public MonitorWindowHost {
public:
    FakeMonitorHost();
    ~FakeMonitorHost() override;

    std::uint32_t GraphColor() const override { return 0xFFFFFF; }
    std::uint32_t GridColor() const override { return 0xC0C0C0; }
    bool ScaleAuto() const override { return true; }
    TDateTime WindowSize() const override { return windowSize; }
    std::uint32_t AlarmColor() const override { return 0x0000FF; }
    int AlarmWidth() const override { return 1; }
    bool AlarmDotted() const override { return true; }
    int AcquisitionInterval() const override { return interval; }
    bool AcquisitionActive() const override { return handOver.GetActive(); }
    void SetAcquisitionActive(bool active) override;
    bool WaitPassDone(std::chrono::milliseconds limit) override { return handOver.WaitPassDone(limit); }
    void DisablePlayStop() override { log.push_back("play/stop disabled"); }
    int& MonitorWindowCount() override { return count; }
    std::string NoneText() const override { return "Nenhum"; }
    void SetPenItem(int index, const std::string& caption, bool shown) override;
    void EnablePenMenu() override { log.push_back("pen menu enabled"); }
    void EnableMonitorMenu(bool enabled) override { monitorMenu = enabled; }
    void HidePenMenu() override { log.push_back("pen menu hidden"); }
    bool HasOtherMonitorWindow(const QWidget*) const override { return false; }
    bool HasOtherFileWindow(const QWidget*) const override { return false; }
    MonitorConfigDialog* ConfMonitor() override { return withDialog ? &dialog : nullptr; }
    TFormPenConf& PenDialog() override { return *penDialog; }
    TFormConfConst& ConstDialog() override { return *constDialog; }

    TDateTime windowSize = 10.0 / (24 * 60);
    int interval = 1000;
    PassHandOver handOver;
    int count = 0;
    bool monitorMenu = false;
    std::vector<std::string> penItems = std::vector<std::string>(16);  // caption, or "" when hidden
    std::vector<std::string> log;
    bool withDialog = true;
    FakeConfigDialog dialog;
    std::unique_ptr<TFormPenConf> penDialog;
    std::unique_ptr<TFormConfConst> constDialog;
};

class LiveWindowTest : public ::testing::Test {
protected:
    LiveWindowTest();
    ~LiveWindowTest() override;

    // A window opened as NewMonitorWindow opens one (counted), acquisition running.
    TFormGraph* Open(int mode = 1);
    // Pen i on a channel of a device, as an Apply sets it: shown, enabled, counted, polled.
    void SetPen(TFormGraph& window, int pen, CDevice* device, int channel, int decimals = 0);
    // Runs a modal dialog's part while it is shown (the next exec() of a dialog).
    static void WhileModal(std::function<void()> part);
    // One refresh with the given raw values of channel 0 of the devices.
    void Refresh(TFormGraph& window);

    ScriptedUiScope ui;
    LiveDevices devices;
    FakeMonitorHost host;
    std::vector<QWidget*> windows;
};
