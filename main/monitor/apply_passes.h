#pragma once

class MonitorApplyHost;

// The acquisition's run flag cleared and its pass done; nothing when it does not run.
void PauseAcquisition(MonitorApplyHost& host);

// The acquisition and the history passes around one Apply. They are held (the acquisition paused
// with its pass done, the history gate held) only while Apply changes what they read: the devices'
// flags, the window's pens, the recorders, the link. A box that waits for the user is shown with
// them let go, running as Apply found them, so the other windows keep their live values and
// recording for as long as the user reads.
//
// Every way out lets them go as Apply found them (a refusal changes nothing: the other windows go on
// while the user corrects the dialog), unless Apply has settled the acquisition's run state itself.
class ApplyPasses {
public:
    explicit ApplyPasses(MonitorApplyHost& host);
    ~ApplyPasses();
    ApplyPasses(const ApplyPasses&) = delete;
    ApplyPasses& operator=(const ApplyPasses&) = delete;

    // The acquisition ran when Apply began.
    bool AcquisitionRan() const { return ran_; }

    // The acquisition paused and the history gate held (nothing when already held).
    void Hold();
    // The gate released and the acquisition running again when it ran when Apply began: for a box.
    void LetGo();
    // The gate released; the acquisition stays as it is.
    void ReleaseGate();
    // Apply has set the acquisition's run state itself: the way out releases the gate alone.
    void Settled() { settled_ = true; }

private:
    MonitorApplyHost& host_;
    bool ran_;
    bool gateHeld_ = false;
    bool settled_ = false;
};
