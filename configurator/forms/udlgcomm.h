#pragma once

#include "configurator/comm_progress.h"
#include "platform/ui/user_job.h"

#include <QDialog>

#include <optional>

class QLabel;
class QProgressBar;

namespace vironde {

// The communication progress dialog: a caption, one line of text and a bar, shown while the
// configurator talks to the logger. Nothing in it can be pressed. It is drawn when shown and at
// each update, with the window behind it; user input and timers wait until the transfer is over,
// so no handler runs in the middle of one. From its showing to its closing the transfer is a job
// (UserJob).
class TFormDlgComm : public QDialog, public CommProgress {
    Q_OBJECT
public:
    explicit TFormDlgComm(QWidget* parent = nullptr);

    void ShowCommProgress(const std::string& caption, const std::string& text, int maximum) override;
    void StepCommProgress(int n) override;
    void SetCommPosition(int position) override;
    void CloseCommProgress() override;

    QLabel* LblMsg;
    QProgressBar* Bar1;

private:
    std::optional<UserJob> job_;
};

}  // namespace vironde
