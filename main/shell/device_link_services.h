#pragma once

#include "main/shell/link_services.h"

// The one communication link of the device layer as the main window uses it. The chosen protocol
// is the one last published in `settings`.
class DeviceLinkServices : public LinkServices {
public:
    explicit DeviceLinkServices(const TcpSettingsSnapshot& settings) : settings_(settings) {}

    bool IsOpen() override;
    // Closes the link that is open: a Modbus TCP link with CloseTcpLink, a serial one with
    // CloseSerialLink, whatever protocol the dialog names meanwhile.
    void CloseCurrent() override;
    bool TcpChosen() override;
    void OpenTcp(const TcpLinkSettings& settings) override;
    std::string StatusText() override;

private:
    const TcpSettingsSnapshot& settings_;
};
