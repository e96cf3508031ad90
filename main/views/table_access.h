#pragma once

#include "main/views/report_inputs.h"

#include <optional>
#include <string>
#include <vector>

// What the main window's print, copy and report commands need of a table window. The table window
// implements it beside its widget class; the commands find it on the active MDI child. Texts are
// UTF-8, a chart window's caption whole; rows and columns count from 1.
class TableWindowAccess {
public:
    virtual ~TableWindowAccess() = default;

    // The caption of the chart window whose rows the table shows last (its SourceCaption).
    virtual std::string SourceCaption() const = 0;
    // The sheet filled from the chart window of that caption; nothing when the table has none.
    virtual std::optional<ReportSheet> SheetOf(const std::string& caption) const = 0;

    // The information memo: whether it has the focus, and its lines as it shows them (UTF-8).
    virtual bool MemoHasFocus() const = 0;
    virtual std::vector<std::string> MemoLines() const = 0;

    // The current sheet: its extent, cells and selection.
    virtual int MaxRow() const = 0;
    virtual int MaxCol() const = 0;
    // The first column shown (column 1 holds the sheet's key and is never printed).
    virtual int MinCol() const = 0;
    virtual std::string CellText(int row, int col) const = 0;
    // The selection as the control writes it: "B3", or "A1:B2" for a range.
    virtual std::string SelectionText() const = 0;
    // Copies the selection to the clipboard (the control's own copy).
    virtual void CopySelection() = 0;
};
