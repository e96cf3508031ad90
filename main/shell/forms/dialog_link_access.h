#pragma once

#include "main/monitor/link_access.h"

#include <chrono>

struct CommDialogs;
class PassHandOver;

// The link of the communication dialogs' current settings and the acquisition thread's hand-over.
class DialogLinkAccess : public LinkAccess {
public:
    DialogLinkAccess(CommDialogs& dialogs, PassHandOver& acquisition,
                     std::chrono::milliseconds waitLimit = std::chrono::milliseconds(5000))
        : dialogs_(dialogs), acquisition_(acquisition), waitLimit_(waitLimit) {}

    // Modbus TCP with the IP text, the advanced TCP port and time-out texts, or the chosen COM port
    // (the first when none is chosen) at the chosen baud.
    bool EnsureLinkOpen() override;
    // Clears the run flag and waits until the polling pass is done; restores the flag afterwards.
    void PauseAcquisition() override;
    void RestoreAcquisition() override;

private:
    CommDialogs& dialogs_;
    PassHandOver& acquisition_;
    std::chrono::milliseconds waitLimit_;
    bool wasActive_ = false;
};
