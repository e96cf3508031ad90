#pragma once

#include "main/shell/register_dump.h"

#include <chrono>

struct CommDialogs;
class PassHandOver;

// The dump window's view of the program: the device table and connection settings of the
// communication dialogs, and the acquisition thread's hand-over.
class DialogDumpServices : public RegisterDumpServices {
public:
    DialogDumpServices(CommDialogs& dialogs, PassHandOver& acquisition,
                       std::chrono::milliseconds waitLimit = std::chrono::milliseconds(5000))
        : dialogs_(dialogs), acquisition_(acquisition), waitLimit_(waitLimit) {}

    std::string ModelOfLabel(const std::string& label) override;
    std::vector<std::string> DeviceLabels() override;
    // The link of the dialogs' current settings: Modbus TCP with the IP text, the advanced TCP port
    // and time-out texts, or the chosen COM port (the first when none is chosen) at the chosen baud.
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
