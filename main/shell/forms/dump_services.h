#pragma once

#include "main/shell/forms/dialog_link_access.h"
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
        : dialogs_(dialogs), link_(dialogs, acquisition, waitLimit) {}

    std::string ModelOfLabel(const std::string& label) override;
    std::vector<std::string> DeviceLabels() override;
    bool EnsureLinkOpen() override { return link_.EnsureLinkOpen(); }
    void PauseAcquisition() override { link_.PauseAcquisition(); }
    void RestoreAcquisition() override { link_.RestoreAcquisition(); }

private:
    CommDialogs& dialogs_;
    DialogLinkAccess link_;
};
