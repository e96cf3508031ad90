#include "main/shell/forms/tcp_settings_from_dialogs.h"

#include "main/device/forms/form_support.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"

#include <QLineEdit>

TcpLinkSettings TcpSettingsFromDialogs(const TFormConfigure& configure, const TFormAdvance& advance) {
    TcpLinkSettings settings;
    settings.ip = FromWidget(configure.EditIP->text());
    settings.port = advance.TcpPort;
    settings.timeout = FromWidget(advance.EditTimeout->text());
    settings.chosen = configure.EthernetSelected == 1;
    return settings;
}
