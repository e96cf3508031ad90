#pragma once

#include "main/views/table_builder.h"

class FileChartWindow;

// A chart window of a stored recording as the table windows read it.
class FileChartTable : public TableChart {
public:
    explicit FileChartTable(FileChartWindow& window) : window_(window) {}

    bool Oldest() const override;
    std::string Caption() const override;
    bool GetViewChanged() const override;
    void SetViewChanged(bool changed) override;
    bool FoundNoSamples() const override;
    void SetFoundNoSamples(bool found) override;
    SheetSource Source() const override;

    FileChartWindow& Window() const { return window_; }

private:
    FileChartWindow& window_;
};

// A chart window's caption as the tables and the report find the window by it: whole, UTF-8.
std::string ChartCaption(const FileChartWindow& window);
