#pragma once

#include <vector>

class DateFilter;
class QWidget;
class SheetRowStore;
class TFormList;

// What a table window needs of the main window: its children in index order, the rows kept for
// the report (TFormMain::Amostras), the alarm preference, the date-filter dialog, and word of the
// window's closing.
class TableWindowHost {
public:
    virtual ~TableWindowHost() = default;
    virtual std::vector<QWidget*> ChildWindows() const = 0;
    virtual SheetRowStore& Amostras() = 0;
    virtual bool MostraAlarmes() const = 0;
    virtual DateFilter& Filter() = 0;
    // The window is closing (TFormMain::FormListWindow or FormListOldWindow becomes none).
    virtual void TableWindowClosed(TFormList& window) = 0;
};
