#pragma once

#include <QString>

#include <string>

// Message boxes of the main window.
// A text of the program's own (cp1252).
void ShowMessageText(const std::string& text);
// A text that may name a file or a folder, the name whole as the user named it.
void ShowMessageText(const QString& text);
// "Não foi possível ler o arquivo <path>": a file that is no readable recording, or no regular file
// (a FIFO, a device, a folder).
QString CannotReadFileText(const std::string& path);
// A confirmation with the buttons Yes and No; true for Yes.
bool AskYesNo(const std::string& text);
