#pragma once

#include "main/history/collectui.h"
#include "platform/ui/user_job.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The newer-logger download's user interface on Qt: messages through the platform's Ui service,
// the wait cursor, a progress dialog of the download's own. The wait cursor marks the download, a
// job that serves the owner's events (UserJob): while it shows, Esc and the close box leave the
// owner open.
class QtCollectUi : public CollectUi {
public:
    explicit QtCollectUi(QWidget* owner) : owner_(owner) {}

    void ShowMessage(const std::string& text) override;
    void SetBusyCursor(bool busy) override;
    void ProcessEvents() override;
    // Serves events while it waits, so the window keeps painting.
    void Pause(int milliseconds) override;
    std::unique_ptr<ProgressDisplay> OpenProgress() override;

    // Replaces the pauses (tests: none).
    void SetPause(std::function<void(int)> pause) { pause_ = std::move(pause); }

private:
    QWidget* owner_;
    std::function<void(int)> pause_;
    std::vector<std::unique_ptr<UserJob>> jobs_;  // one for each running job, the innermost last
};
