/*
 * Support for live window tests. FakeMonitorHost owns the pen and constants dialogs, logs each
 * change of the acquisition run flag and forwards it to its hand-over object. LiveWindowTest opens
 * windows against that host, writes pens straight into window state, queues actions for modal
 * dialogs and runs one refresh on demand. The fixture keeps the windows it opens and deletes them
 * itself.
 */
#include "live_window_harness.h"

#include "main/device/umanager.h"
#include "platform/cp1252.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

FakeMonitorHost::FakeMonitorHost()
    : penDialog(std::make_unique<TFormPenConf>()), constDialog(std::make_unique<TFormConfConst>()) {}

FakeMonitorHost::~FakeMonitorHost() = default;

void FakeMonitorHost::SetAcquisitionActive(bool active) {
    // The log keeps the order of run flag changes for tests that check sequencing.
    log.push_back(active ? "run flag set" : "run flag cleared");
    handOver.SetActive(active);
}

void FakeMonitorHost::SetPenItem(int index, const std::string& caption, bool shown) {
    // A hidden pen keeps an empty caption at its index.
    penItems[static_cast<std::size_t>(index)] = shown ? caption : "";
}

LiveWindowTest::LiveWindowTest() {
    // Globals are reset so each test starts without a first sample time.
    g_FirstSampleTime = 0;
    g_FirstSampleTimeSet = false;
    // Acquisition starts running.
    host.handOver.SetActive(true);
}

LiveWindowTest::~LiveWindowTest() {
    // Every window is marked close-confirmed and closing before the second loop deletes any.
    for (QWidget* window : windows)
        if (auto* graph = dynamic_cast<TFormGraph*>(window)) {
            graph->SetCloseConfirmed(true);
            graph->SetClosing(true);
        }
    for (QWidget* window : windows)
        delete window;
}

TFormGraph* LiveWindowTest::Open(int mode) {
    ++host.count;
    // count is raised first, so captions number from 1; the caption is converted to cp1252.
    auto* window = new TFormGraph(host, std::make_unique<CConstante>(), mode, Cp1252::FromUtf8("Monitoração ") + std::to_string(host.count));
    // With delete-on-close off, closing never frees the window; only the fixture's destructor
    // deletes it, once.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    windows.push_back(window);
    return window;
}

void LiveWindowTest::SetPen(TFormGraph& window, int pen, CDevice* device, int channel, int decimals) {
    MonitorWindowState& s = window.State();
    // The lock is held while the pen is tied to the device and its use count and polling flag
    // change.
    DeviceListLock lock;
    s.PenDevice[pen] = device;
    s.PrevPenDevice[pen] = device;
    // PenCounted with PrevPenDevice equal to the device lets release code drop exactly this one
    // count.
    s.PenCounted[pen] = true;
    ++device->UseCount;
    device->Polled = true;
    s.PenDeviceName[pen] = device->GetName();
    s.PenChannel[pen] = "Ch" + std::to_string(channel);
    s.Decimals[pen] = static_cast<int8_t>(decimals);
    s.PenConf[pen].Enabled = true;
    window.SetPenShown(pen, true);
}

void LiveWindowTest::WhileModal(std::function<void()> part) {
    QTimer::singleShot(0, [part] {
        part();
        // A dialog still shown after part is rejected, so the call that opened it returns.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            if (dialog->isVisible())
                dialog->reject();
    });
}

// One refresh is a direct call of the chart timer handler.
void LiveWindowTest::Refresh(TFormGraph& window) { window.TimerGraficoTimer(); }
