#pragma once

#include "main/views/table_builder.h"
#include "main/views/table_rows.h"
#include "main/views/workbook.h"

// A chart window's table as the table window builds its workbook when it opens on that one window:
// its date filter confirmed as preset (the whole range in whole seconds), the built-in texts, no
// alarm columns and the desktop's decimal separator. Returns the rows of the window's sheet (none
// when its view holds no sample). The build's messages go to stderr.
SheetRows BuildPresetTable(Workbook& book, TableChart& chart);

// What the table reads of a chart window just opened on a recording, without the window
// (OpenedChartSource). `recording` must outlive it.
class OpenedChart : public TableChart {
public:
    OpenedChart(const CDevice& recording, const std::string& caption, bool oldest);

    bool Oldest() const override { return oldest_; }
    std::string Caption() const override { return source_.Caption; }
    bool GetViewChanged() const override { return false; }
    void SetViewChanged(bool) override {}
    bool FoundNoSamples() const override { return false; }
    void SetFoundNoSamples(bool) override {}
    SheetSource Source() const override { return source_; }

private:
    bool oldest_;
    SheetSource source_;
};
