#pragma once

#include "main/monitor/forms/uconfmonitor.h"

class TFormMain;

// The program around the monitoring configuration dialog: the main window's acquisition thread and
// hand-over, its communication dialogs for the link and the device table, the history thread's
// gate, its live windows and its Play button.
class ConfMonitorServices : public ConfMonitorHost {
public:
    explicit ConfMonitorServices(TFormMain& main) : main_(main) {}

    bool AutoComm() const override;
    bool AcquisitionActive() const override;
    void SetAcquisitionActive(bool active) override;
    void WaitPassDone() override;
    bool LinkOpen() override;
    // The stored communication settings, then the link they choose.
    bool OpenLink() override;
    TDateTime Today() const override;
    HistoryPassGate& Gate() override;
    std::string ModelOfLabel(const std::string& label) override;
    void CloseWindow(MonitorWindow* window) override;
    void EnablePlayWhenIdle() override;
    DownloadProgress& Progress() override { return progress_; }
    bool ReadsCancelled() override;

private:
    // The program's shared progress dialog, when it has one. While it shows the reads, it is the one
    // window that takes the user's input: its Cancel (Esc presses it) reaches the job between two
    // reads, and a click elsewhere cannot start a handler under them.
    class SharedProgress : public DownloadProgress {
    public:
        void Show(const std::string& caption, const std::string& label) override;
        void SetLabel(const std::string& label) override;
        void SetBar(int percent) override;
        void Hide() override;
    };

    TFormMain& main_;
    SharedProgress progress_;
};
