#pragma once

#include "configurator/logger_config.h"

#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vironde {

// Small pieces the configurator's tab pages share.

// A caption label named as the form names it, so that the translation finds it (UTF-8 caption).
QLabel* NamedLabel(QWidget* parent, const QString& name, const char* caption);
// The width of a field that shows `chars` capitals or digits whole at the field's font.
int FieldWidth(const QWidget* field, int chars);
// A read-only edit as wide as `chars` characters, named as the form names it.
QLineEdit* ReadOnlyEdit(QWidget* parent, const QString& name, int chars);
// Keeps a list at least as wide as it must be to show each of the texts whole (cp1252 texts).
void FitComboToTexts(QComboBox* combo, const std::vector<std::string>& texts);
// Replaces a list's items (cp1252 texts) and selects one; none when the list is empty.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items, int selected);
// A channel's unit as the live tabs show it: its own text for the linear types, else °F or °C.
QString ChannelUnitText(const ChannelConfig& channel, bool fahrenheit);

}  // namespace vironde
