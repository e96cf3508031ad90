/*
 * Keeps the object names of menu items that have no command yet and connects each one found in a
 * window to a message that names the item by its caption.
 */
#include "main/shell/forms/pending_commands.h"

#include "main/shell/forms/shell_ui.h"
#include "platform/cp1252.h"
#include "platform/ui/handler_guard.h"

#include <QAction>
#include <QWidget>

namespace {

const char* const kNames[] = {
    // Editar
    "MonitorMenu",
    // Visualizar
    "ItemMergeGraphic", "ItemJoinGraphic",
    // Dispositivo
    "ItemDeviceUpload", "ItemDeviceMonitor",
};

}  // namespace

const std::span<const char* const> kPendingCommands(kNames);

std::string PendingCommandText(const QString& caption) {
    QString plain = caption;
    // The '&' mnemonic markers are removed so they do not appear in the quoted caption.
    plain.remove('&');
    return "\"" + Cp1252::FromQString(plain) + "\" ainda n\xE3o est\xE1 dispon\xEDvel nesta vers\xE3o do programa.";
}

// Names that are not found are skipped; the window is the connection context, so each connection
// ends with the window.
void ConnectPendingCommands(QWidget& window) {
    for (const char* name : kPendingCommands)
        if (QAction* item = window.findChild<QAction*>(name))
            QObject::connect(item, &QAction::triggered, &window,
                             [item] { guarded([item] { ShowMessageText(PendingCommandText(item->text())); }); });
}
