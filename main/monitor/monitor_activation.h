#pragma once

#include <QString>

#include <string>

class MonitorConfigDialog;
class MonitorWindow;

// A live chart window's activation, as far as the configuration dialog goes: the dialog edits the
// window from now on (its Tag and caption) and shows the window's pens, constants, title and
// history settings. A pen without a device or channel name takes the none text.
void PushWindowIntoDialog(MonitorWindow& window, MonitorConfigDialog& dialog, const QString& caption,
                          const std::string& noneText);
