#pragma once

#include "main/shell/link_services.h"

class TFormAdvance;
class TFormConfigure;

// The Modbus TCP settings and the protocol choice as the communication dialogs hold them now: the
// IP text, the confirmed Modbus TCP port, the time-out text and IsEthernet. The acquisition thread
// reads them only from TFormMain::TcpSettings, so the user-interface thread publishes this there
// whenever they change (settings loaded, OK of either dialog, Apply of a monitoring configuration).
TcpLinkSettings TcpSettingsFromDialogs(const TFormConfigure& configure, const TFormAdvance& advance);
