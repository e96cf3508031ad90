#pragma once

#include "main/history/collectui.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A user interface that records what the download asks of it and never waits.
class FakeCollectUi : public CollectUi {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void SetBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }
    void ProcessEvents() override;
    void Pause(int milliseconds) override { pausedMs += milliseconds; }
    std::unique_ptr<ProgressDisplay> OpenProgress() override;

    // Runs the jobs the progress thread has queued, as the user-interface thread would.
    int RunPosted();

    std::vector<std::string> messages;
    int busyDepth = 0;
    int pausedMs = 0;
    int progressOpened = 0;
    int eventPasses = 0;
    std::vector<int> positions;  // every position set on a progress display

private:
    friend class FakeProgress;
    std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};
