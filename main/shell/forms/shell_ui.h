#pragma once

#include <string>

// Message boxes of the main window (texts in cp1252).
void ShowMessageText(const std::string& text);
// A confirmation with the buttons Yes and No; true for Yes.
bool AskYesNo(const std::string& text);

