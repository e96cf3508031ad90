#pragma once

#include <string>

namespace vironde {

// The communication progress dialog as the transfers drive it: a caption, a one-line text and a
// bar from 0 to a maximum. The window implements it; logic and tests see only this.
class CommProgress {
public:
    virtual ~CommProgress() = default;
    // Makes the dialog current with the bar at 0 and shows it at once (cp1252 texts).
    virtual void ShowCommProgress(const std::string& caption, const std::string& text, int maximum) = 0;
    // Adds n to the bar's position; the bar stays at its maximum when the sum passes it.
    virtual void StepCommProgress(int n) = 0;
    virtual void SetCommPosition(int position) = 0;
    virtual void CloseCommProgress() = 0;
};

// The dialog shown for one transfer from the scope's start to its end, whichever way the transfer
// ends, a thrown error included.
class ShownCommProgress {
public:
    ShownCommProgress(CommProgress& progress, const std::string& caption, const std::string& text, int maximum)
        : progress_(progress)
    {
        progress_.ShowCommProgress(caption, text, maximum);
    }
    ~ShownCommProgress() { progress_.CloseCommProgress(); }
    ShownCommProgress(const ShownCommProgress&) = delete;
    ShownCommProgress& operator=(const ShownCommProgress&) = delete;

private:
    CommProgress& progress_;
};

}  // namespace vironde
