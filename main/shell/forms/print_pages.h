#pragma once

#include <QString>

#include <string>
#include <vector>

class QPrinter;
class QWidget;
class TableWindowAccess;

// What the print command puts on paper. Each throws std::runtime_error when the printer cannot be
// started.

// The window as it shows on the screen, its charts and panels drawn on white, scaled onto the page.
void PrintWindowImage(QWidget& window, QPrinter& printer);

// Lines of text (UTF-8) under a document name (the table window's memo).
void PrintTextLines(const std::vector<std::string>& lines, const QString& documentName, QPrinter& printer);

// The current sheet of a table window, rows 1 to MaxRow and its shown columns to MaxCol, in the
// printer's orientation of the moment; columns that do not fit across go on further pages.
void PrintSheet(const TableWindowAccess& table, QPrinter& printer);
