#pragma once

#include <functional>
#include <mutex>
#include <string>

// A message of a worker thread to the user (cp1252): queued to the user-interface thread, so the
// worker goes on at once and never waits for a box to be closed. A text equal to the last one posted
// is dropped until another text or Clear comes in between, so a fault that repeats at every pass
// gives one box, not one per pass.
class WorkerNotice {
public:
    using Show = std::function<void(const std::string&)>;
    // By default the text is shown as an error box on the user-interface thread.
    explicit WorkerNotice(Show show = {});

    void Post(const std::string& text);
    void Clear();
    // Runs a worker's pass; an error that escapes it is posted as failedText followed by the
    // error's own text, and does not reach the caller.
    void Run(const std::function<void()>& pass, const std::string& failedText);

private:
    Show show_;
    std::mutex mutex_;
    std::string last_;
    bool posted_ = false;
};
