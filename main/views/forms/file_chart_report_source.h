#pragma once

#include "main/views/report_inputs.h"

class FileChartWindow;

// A chart window of a stored recording as the data report reads it.
class FileChartReportSource : public ReportSourceWindow {
public:
    explicit FileChartReportSource(FileChartWindow& window) : window_(window) {}

    std::string Caption() const override;
    int Tag() const override;
    TDateTime BaseInterval() const override;
    TDateTime FirstAcquisition() const override;
    TDateTime LastAcquisition() const override;
    bool SaveReportPicture(const std::string& path) override;

    FileChartWindow& Window() const { return window_; }

private:
    FileChartWindow& window_;
};

// The chart of a window drawn at 800 x 600 with its legend, on white, saved as a bitmap file (the
// picture the table command and the report use). The chart on screen is left as it was.
bool SaveChartPicture(FileChartWindow& window, const std::string& path);
