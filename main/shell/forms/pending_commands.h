#pragma once

// The main window's menu items whose commands are not built yet. Each one says so in one message
// instead of doing nothing. When a command is built, its name leaves kPendingCommands and the
// command is connected where it is built.

#include <span>
#include <string>

class QString;
class QWidget;

// Object names of the menu items (tool buttons reach them through their menu item).
extern const std::span<const char* const> kPendingCommands;

// The message of a pending command, from its menu caption (cp1252).
std::string PendingCommandText(const QString& caption);

// Connects every pending item found among the window's actions to its message.
void ConnectPendingCommands(QWidget& window);
