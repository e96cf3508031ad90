/*
 * Builds the heading of a File menu export from a recording: the first column title of the
 * template, each shown pen's tag padded to a fixed width, and a rule line for the window's layout.
 * ShowsSixteenPens decides both how many tags are written and which rule is used.
 */
#include "main/history/export_heading.h"

#include "main/device/device.h"

#include <algorithm>

namespace {

constexpr size_t TagColumnWidth = 9;

}  // namespace

bool ShowsSixteenPens(const CDevice& recording) {
    // Channels below 11 never make the answer true, whatever their sample counts.
    for (size_t k = 11; k < 20; ++k)
        if (recording.SampleCounts[k] != 0)
            return true;
    return false;
}

ExportHeading ComposeExportHeading(const CDevice& recording, HistoryGeneration generation, bool range,
                                   std::string_view columnTemplate) {
    // For an empty or all-C template find_first_not_of gives npos; min clamps it so substr yields
    // an empty rest instead of throwing. Example: "CCtime Ch" gives rest "time Ch" and columns
    // "time ".
    const size_t start = std::min(columnTemplate.find_first_not_of('C'), columnTemplate.size());
    const std::string_view rest = columnTemplate.substr(start);
    ExportHeading heading;
    heading.Columns = std::string(rest.substr(0, rest.find('C')));

    const bool sixteen = ShowsSixteenPens(recording);
    const size_t pens = sixteen ? 16 : 8;
    for (size_t k = 0; k < pens; ++k) {
        const std::string& tag = recording.Tags[k];
        heading.Columns += tag;
        // Tags of 9 or more characters are kept whole and unpadded: "Temp" gets 5 blanks, an
        // 11-character tag none.
        if (tag.size() < TagColumnWidth)
            heading.Columns.append(TagColumnWidth - tag.size(), ' ');
    }
    // Sixteen pens take the 16-column rule whatever `range` or the generation.
    if (sixteen)
        heading.Rule = ExportRule16;
    else if (range || generation == GenerationOldest)
        heading.Rule = ExportRule8;
    else
        heading.Rule = ExportRule10;
    return heading;
}
