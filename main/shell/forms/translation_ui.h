#pragma once

#include "main/shell/caption_lines.h"

#include <QString>

#include <string>
#include <vector>

class QObject;

// Replaces the texts of a form's controls (found by object name; the form itself by its own name)
// by the lines of the translation file. A line the file lacks keeps the control's built-in text.
void ApplyCaptionLines(QObject* form, const std::vector<CaptionLine>& lines);
