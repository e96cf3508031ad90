#pragma once

#include "main/history/logger_download.h"

class TFormProgress;

// A logger download's progress on the progress dialog: caption, label, bar, and the dialog 67
// pixels high so its Cancel button shows. The download runs on the user-interface thread, so
// every change lets the dialog handle its pending events, a press of Cancel among them.
class ProgressDialogSink : public DownloadProgress {
public:
    explicit ProgressDialogSink(TFormProgress& dialog) : dialog_(dialog) {}

    void Show(const std::string& caption, const std::string& label) override;
    void SetLabel(const std::string& label) override;
    void SetBar(int percent) override;
    void Hide() override;

private:
    TFormProgress& dialog_;
};
