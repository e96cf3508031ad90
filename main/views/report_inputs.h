#pragma once

#include "main/views/report_layout.h"

#include <string>
#include <vector>

// What the data report reads of the windows it describes. Texts are cp1252, a window's caption
// whole in UTF-8.

// A chart window of a stored recording, as the report finds it by caption and describes it.
class ReportSourceWindow {
public:
    virtual ~ReportSourceWindow() = default;
    virtual std::string Caption() const = 0;  // what tells it from every other window
    // 10 for a window of the oldest file generation, 11 for the two newer ones.
    virtual int Tag() const = 0;
    // The recording's base interval (a fraction of a day) and first and last acquisition.
    virtual TDateTime BaseInterval() const = 0;
    virtual TDateTime FirstAcquisition() const = 0;
    virtual TDateTime LastAcquisition() const = 0;
    // Writes the report's chart picture: the chart at 800 x 600 with its legend, on white, as a
    // bitmap file. False when it could not be written.
    virtual bool SaveReportPicture(const std::string& path) = 0;
};

// The rows of one sheet of a table window and the heads of its value columns, both from that one
// sheet, so a head always names the column its values came from.
struct ReportSheet {
    std::vector<std::string> Heads;  // the tags of the sheet's value columns, in column order
    std::vector<ReportRow> Rows;
};

// The base interval text of a recording: whole days dropped, "%dh%02dmin%02d.%01d", "%dmin%02d.%01d",
// "%d.%01d" or "0.%01d" (the last digit tenths of a second).
std::string BaseIntervalText(TDateTime interval);
