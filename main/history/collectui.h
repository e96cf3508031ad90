#pragma once

// What the newer-logger download asks of the user interface. The logic calls it on the
// user-interface thread only; the forms implement it with Qt, the tests with a fake.

#include <functional>
#include <memory>
#include <string>

// A progress dialog of the download's own.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void SetRange(int minimum, int maximum) = 0;
    virtual void SetPosition(int value) = 0;
    // Queues `job` to run later on the user-interface thread, without waiting for it. May be
    // called from any thread; a job still queued when the display is gone is dropped.
    virtual void PostToUi(std::function<void()> job) = 0;
};

class CollectUi {
public:
    virtual ~CollectUi() = default;
    // A plain message box with an OK button; the text is cp1252.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    // Lets the window serve pending events (paint, progress updates) during a long job.
    virtual void ProcessEvents() = 0;
    virtual void Pause(int milliseconds) = 0;
    virtual std::unique_ptr<ProgressDisplay> OpenProgress() = 0;
};
