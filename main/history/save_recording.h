#pragma once

// Saving a recording shown in a chart window of stored data as a new .hst file, and its text
// export, whole or over a time range. The generation is that of the window showing the recording
// (the main window's active child): the caller passes it, or nothing when the active child is no
// chart window of stored data. Each operation runs on the user-interface thread, shows its
// failure to the user and returns it, so a caller never reports a failed save as done.

#include "main/history/file_format.h"
#include "main/history/history_result.h"
#include "main/history/text_export.h"

#include <optional>
#include <string>

class CDevice;

// The file takes the tags and units of the recording's slots that hold samples, and the name of its
// constant lines; every other text of its channel records is empty.
HistoryResult SaveFileWindow(const std::string& path, const CDevice& recording,
                             std::optional<HistoryGeneration> windowGeneration);

// `heading` is the two heading lines the export command composed; `decimalSeparator` the
// desktop's, put in place of each value's '.'.
HistoryResult ExportFileWindowText(const std::string& path, const CDevice& recording,
                                   std::optional<HistoryGeneration> windowGeneration, const ExportHeading& heading,
                                   char decimalSeparator);

// The rows whose time lies between `from` and `to`.
HistoryResult ExportFileWindowTextRange(const std::string& path, const CDevice& recording,
                                        std::optional<HistoryGeneration> windowGeneration, TDateTime from,
                                        TDateTime to, const ExportHeading& heading);
