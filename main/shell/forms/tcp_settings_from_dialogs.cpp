/*
 * Copies the current TCP link fields out of the configure and advance dialogs into one settings
 * value.
 */
#include "main/shell/forms/tcp_settings_from_dialogs.h"

#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "platform/cp1252.h"

#include <QLineEdit>

TcpLinkSettings TcpSettingsFromDialogs(const TFormConfigure& configure, const TFormAdvance& advance) {
    TcpLinkSettings settings;
    settings.ip = configure.IpAddress();
    settings.port = advance.TcpPort;
    settings.timeout = Cp1252::FromQString(advance.EditTimeout->text());
    // Only the value 1 selects Ethernet; any other value leaves chosen false.
    settings.chosen = configure.EthernetSelected == 1;
    return settings;
}
