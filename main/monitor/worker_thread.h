#pragma once

// The two worker threads of live monitoring as the main window creates, drives and stops them.

class WorkerThread {
public:
    virtual ~WorkerThread() = default;
    // Asks the run loop to return; does not wait.
    virtual void Terminate() = 0;
    // True before the run loop starts and once it has returned.
    virtual bool GetStopped() const = 0;
};

// The acquisition thread: runs the polling pass each interval while its run flag is set.
class AcquisitionThread : public WorkerThread {
public:
    virtual bool GetActive() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual int GetInterval() const = 0;
    virtual void SetInterval(int ms) = 0;
};
