/*
 * Names a live window for the user: its cp1252 title, else its caption.
 */
#include "main/monitor/monitor_window.h"

#include "platform/cp1252.h"

QString LiveWindowName(MonitorWindow& window) {
    const std::string& title = window.State().Title;
    return title.empty() ? window.Caption() : Cp1252::ToQString(title);
}
