#pragma once

#include <string>

// Message boxes of the main window (texts in cp1252).
void ShowMessageText(const std::string& text);
// "Não foi possível ler o arquivo <path>": a file that is no readable recording, or no regular file
// (a FIFO, a device, a folder).
std::string CannotReadFileText(const std::string& path);
// A confirmation with the buttons Yes and No; true for Yes.
bool AskYesNo(const std::string& text);

