/*
 * Forwards the main window's link calls to the device layer's link functions: whether a driver
 * exists, closing, opening Modbus TCP and the status text, with the TCP choice read from the
 * published settings snapshot.
 */
#include "main/shell/device_link_services.h"

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"

#include <mutex>

bool DeviceLinkServices::IsOpen() { return DDM_IfDriverExist(); }

void DeviceLinkServices::CloseCurrent() {
    // The link kind and the TCP manager are tested and closed while the link mutex is held.
    std::lock_guard lock(LinkMutex());
    // A manager left by a failed connect is dropped as well.
    if (g_LinkKind == LinkModbusTcp || (g_LinkKind != LinkSerial && g_TcpLink))
        CloseTcpLink();
    else
        CloseSerialLink();
}

bool DeviceLinkServices::TcpChosen() { return settings_.Get().chosen; }

void DeviceLinkServices::OpenTcp(const TcpLinkSettings& settings) {
    OpenTcpLink(settings.ip, settings.port, settings.timeout);
}

std::string DeviceLinkServices::StatusText() { return GetLinkStatusText(); }
