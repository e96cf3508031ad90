#pragma once

#include <QString>

#include <functional>
#include <string>

class QHBoxLayout;
class QPushButton;
class QWidget;

// What the communication dialogs share: their translation, their help key and their texts.

// The translated line of the language list, or null when the list is not loaded or has no such
// line. The main window hands in TranslatedLine.
using TextLookup = std::function<const std::string*(int line)>;

// The translated line (cp1252) when there is one, else the built-in text (cp1252).
std::string TranslatedText(const TextLookup& lookup, int line, const std::string& builtin);

// F1 anywhere in the form opens the topic of the communication help.
void InstallHelpKey(QWidget* form);
inline constexpr const char* CommunicationHelpTopic = "Plotmir.chm::html/pltm1oab.htm";

// The OK and Cancel buttons at the right of a dialog's bottom row.
QHBoxLayout* ButtonRow(QPushButton* ok, QPushButton* cancel);
