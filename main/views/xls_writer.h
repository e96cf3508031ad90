#pragma once

#include <string>
#include <vector>

class Workbook;

// The .xls file of a workbook (BIFF8 in a compound file): every sheet with its text and number
// cells, its column widths (width 0 hides a column) and its frozen fixed columns. A cell's text is
// kept whole up to a cell's 32767 characters (UTF-16 units; a longer one is cut there, a surrogate
// pair whole): in a label cell up to 255, past that in the workbook's shared strings, so A1 holds a
// chart window's caption at any length.
std::string XlsBytes(const Workbook& book);

// Writes XlsBytes to a file through a temporary file that replaces it only when whole (see
// OutputFile); false with the reason in `error` (UTF-8) when it cannot be written, the old file
// then as it was. A path that is not a regular file (a FIFO, a device, a folder) is refused.
bool WriteXlsFile(const Workbook& book, const std::string& path, std::string& error);

// The names the sheets get in the file (UTF-8, stored as UTF-16 where Latin-1 cannot hold them): at
// most 31 characters, none of : \ / ? * [ ], not empty and unique without regard to case. The
// workbook keeps its own names.
std::vector<std::string> XlsSheetNames(const Workbook& book);
