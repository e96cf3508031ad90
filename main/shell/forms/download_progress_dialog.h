#pragma once

#include "main/history/logger_download.h"

class TFormProgress;

// A logger download's progress on the progress dialog: caption, label, bar, and the dialog 67
// pixels high so its Cancel button shows. The download runs on the user-interface thread, so
// every change lets the dialog handle its pending events, a press of Cancel among them. Reads that
// offer no Cancel defer the user's input instead: the dialog is painted, no click lands mid-read.
class ProgressDialogSink : public DownloadProgress {
public:
    enum class PendingInput { Handle, Defer };
    explicit ProgressDialogSink(TFormProgress& dialog, PendingInput input = PendingInput::Handle)
        : dialog_(dialog), input_(input) {}

    void Show(const std::string& caption, const std::string& label) override;
    void SetLabel(const std::string& label) override;
    void SetBar(int percent) override;
    void Hide() override;

private:
    void HandlePendingEvents() const;

    TFormProgress& dialog_;
    PendingInput input_;
};
