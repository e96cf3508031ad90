#pragma once

#include "main/history/file_format.h"

#include <string>

// Writes to `out` the data report the program makes for the recording at `path`: its chart window
// opened as the program opens it (drawn offscreen when no display platform is chosen), the table
// window's sheet of that window with the date filter as preset, and the user's "Plotmira.ini"
// [Relatorio] texts. Messages go to stderr. Returns the exit status: 0, or 1 when the recording
// cannot be opened or the PDF cannot be written.
int WriteReportPdfOf(const std::string& path, HistoryGeneration generation, const std::string& out, int& argc,
                     char** argv);
