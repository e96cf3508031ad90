#pragma once

#include "main/history/file_format.h"
#include "main/history/text_export.h"

#include <string_view>

class CDevice;

// The rule lines under the column titles of an export: 16 value columns for a recording shown
// with 16 pens, else 10 (8 for the oldest generation's windows and for range exports).
inline constexpr std::string_view ExportRule16 =
    "---  ---------- ----------  -------  -------  -------  -------  -------  -------  -------  -------  "
    "------- -------- -------- -------- -------- -------- -------- --------";
inline constexpr std::string_view ExportRule10 =
    "---  ---------- ----------  -------  -------  -------  -------  -------  -------  -------  -------  "
    "-------  -------";
inline constexpr std::string_view ExportRule8 =
    "---  ---------- ----------  -------  -------  -------  -------  -------  -------  -------  -------";

// A chart window shows a recording with 16 pens when one of its channels 11 to 19 has samples.
bool ShowsSixteenPens(const CDevice& recording);

// The heading of an export from the File menu: the column-title template up to its first "C"
// (leading "C"s skipped), then per pen the channel's tag filled with blanks to 9 characters, and
// the rule line of the window's layout. `range` is the Export Selection command's heading.
ExportHeading ComposeExportHeading(const CDevice& recording, HistoryGeneration generation, bool range,
                                   std::string_view columnTemplate);
