/*
 * Shows a worker thread's error texts to the user. A repeat of the last posted text is dropped
 * until Clear runs or a different text arrives.
 */
#include "main/monitor/worker_notice.h"

#include "main/history/user_notice.h"
#include "platform/cp1252.h"

#include <exception>

WorkerNotice::WorkerNotice(Show show) : show_(std::move(show)) {
    if (!show_)
        show_ = [](const std::string& text) { ShowMessageLater(Ui::Icon::Error, Cp1252::ToQString(text)); };
}

void WorkerNotice::Post(const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        // Example: posting A, A, B, A shows A, B, A. Only the second A is dropped, because it
        // equals last_.
        if (posted_ && text == last_)
            return;
        last_ = text;
        posted_ = true;
    }
    // show_ is called outside the lock, so a show that posts again cannot deadlock, and it does
    // not hold up other threads.
    show_(text);
}

void WorkerNotice::Clear() {
    std::lock_guard lock(mutex_);
    posted_ = false;
    last_.clear();
}

void WorkerNotice::Run(const std::function<void()>& pass, const std::string& failedText) {
    try {
        pass();
    } catch (const std::exception& e) {
        Post(failedText + Cp1252::FromUtf8(e.what()));  // the notice is cp1252, an exception's text UTF-8
    } catch (...) {
        Post(failedText);
    }
}
