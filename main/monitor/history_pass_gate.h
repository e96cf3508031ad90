#pragma once

#include <condition_variable>
#include <mutex>

// Holds the history thread between recording passes while a window changes what is recorded (a
// monitoring configuration being applied, a logger collect). The platform has no thread suspend:
// the history thread asks the gate before each pass and skips the pass while it is held.
//
// Hold() waits for the pass in progress to end, so once it returns no recorder is writing and
// none will until the last Release(). Holds nest. Never call Hold() from inside a pass.
class HistoryPassGate {
public:
    void Hold();
    void Release();
    bool IsHeld() const;

    // Around one pass of the history thread: Enter() is false while the gate is held (skip the
    // pass); after a true Enter() the pass ends with Leave().
    bool Enter();
    void Leave();

private:
    mutable std::mutex mutex_;
    std::condition_variable passEnded_;
    int holds_ = 0;
    bool inPass_ = false;
};

// The gate of the program's history thread.
HistoryPassGate& HistoryGate();

// Holds a gate for a scope and releases it exactly once on every way out.
class HeldHistoryPass {
public:
    explicit HeldHistoryPass(HistoryPassGate& gate = HistoryGate()) : gate_(&gate) { gate_->Hold(); }
    ~HeldHistoryPass() { Release(); }
    HeldHistoryPass(const HeldHistoryPass&) = delete;
    HeldHistoryPass& operator=(const HeldHistoryPass&) = delete;

    // Lets the history thread go on before the scope ends (idempotent).
    void Release() {
        if (gate_)
            gate_->Release();
        gate_ = nullptr;
    }

private:
    HistoryPassGate* gate_;
};
