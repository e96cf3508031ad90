#pragma once

#include <atomic>

// Set by the Cancel button of the progress dialog; polled by long transfers and by every serial
// transaction. Each job that shows the progress dialog clears it at its start and at its end.
extern std::atomic<bool> g_CancelFlag;

// A job that stops when the flag is set (the classic download), for as long as it runs: the flag
// is cleared at its start and at its end, and Cancel is the job's only meanwhile. A Cancel that
// comes when no such job runs belongs to no job (a click held while a recording opened, delivered
// once the open was over) and must leave the flag alone, or every serial exchange after it would
// end as cancelled.
class CancellableJob {
public:
    CancellableJob();
    ~CancellableJob();
    CancellableJob(const CancellableJob&) = delete;
    CancellableJob& operator=(const CancellableJob&) = delete;

    // Whether a job that takes Cancel runs now.
    static bool Running();
};
