#pragma once

#include "platform/delphi_time.h"

#include <optional>
#include <string>

class CDevice;
class OutputFile;
struct HistoryTexts;

// The two column-title lines at the top of an export's table: the column titles and the rule.
struct ExportHeading {
    std::string Columns;
    std::string Rule;
};

struct TextExportRules {
    int Columns = 16;              // value columns per row (channels 0 to Columns - 1)
    char DecimalSeparator = '.';   // put in place of the first '.' of every value
    struct Range {
        TDateTime From, To;        // cut to whole seconds before use
        bool StopAfterTo = false;  // the first row after To ends the export
    };
    std::optional<Range> Rows;     // only the rows in this range; every row when absent
};

// The export file's path as its header names it (UTF-8): each character cp1252 cannot hold as '_'.
std::string ExportedPathText(const std::string& textPath);

// Writes the text export of a recording (cp1252, CR LF): the header block naming `textPath` (a
// file-system path, written in cp1252 like every other text of the file, as ExportedPathText gives
// it), the heading lines, then
// one row per sample of the longest of channels 0 to 15. Numbers never follow the desktop's locale:
// a '.' unless the rules name another separator.
void WriteTextExport(OutputFile& out, const CDevice& device, const std::string& textPath, const ExportHeading& heading,
                     const HistoryTexts& texts, const TextExportRules& rules);

// The first occurrence of `from` in the text becomes `to`.
void ReplaceFirstChar(std::string& text, char from, char to);
