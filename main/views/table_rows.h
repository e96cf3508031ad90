#pragma once

#include "main/views/report_inputs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One row of a table window's sheet, as the data report prints it: the date and time cell texts
// joined by one blank, and each value cell's text in column order, exactly as the sheet shows it
// ("????" included).
using strInterfaceAmostraHistorico = ReportRow;

// The rows of one filled sheet: the whole caption (UTF-8) of the chart window it was filled from, the
// heads of its value columns (the tags of the shown channels, in column order) and its data rows.
struct SheetRows {
    std::string Caption;
    std::vector<std::string> Heads;
    std::vector<strInterfaceAmostraHistorico> Rows;
};

// The rows of every filled sheet of the table windows, kept by the main window (TFormMain::Amostras)
// for the data report. A sheet's successful fill replaces its entry; a sheet that is deleted, or
// whose fill found nothing to show, keeps no rows here. Sheets are told apart by the whole caption
// of their chart window, so the report takes the rows of the sheet of the window it describes.
class SheetRowStore {
public:
    // The rows of the sheet filled from the chart window with this caption; null when there is none.
    const SheetRows* ForSheet(const std::string& caption) const;
    // The same rows as the report takes them; nothing when that sheet has none.
    std::optional<ReportSheet> ReportSheetOf(const std::string& caption) const;
    // Every caption that has rows, in caption order.
    std::vector<std::string> Captions() const;

    void Put(SheetRows rows);
    void Remove(const std::string& caption);
    void Clear() { sheets_.clear(); }
    bool Empty() const { return sheets_.empty(); }

private:
    std::map<std::string, SheetRows> sheets_;
};
