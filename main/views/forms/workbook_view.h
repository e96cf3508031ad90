#pragma once

#include <QAbstractTableModel>
#include <QWidget>

class FrozenTableView;
class QTabBar;
class Workbook;

// The cells of a workbook's current sheet for a table view: its extent (MaxRow x MaxCol; cells
// written beyond it are not shown, as the alarm headings without the alarm preference), column
// headings and widths, number cells with the desktop's separator.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetModel(const Workbook& book, QObject* parent = nullptr) : QAbstractTableModel(parent), book_(book) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The workbook changed: the view reads it again.
    void Reload();

private:
    const Workbook& book_;
};

// The spreadsheet of a table window (BookData): a tab per sheet under a table of the current
// sheet, whose fixed columns stay in view when it scrolls sideways. Selecting a tab makes its sheet
// current; selecting cells sets the sheet's selection.
class WorkbookView : public QWidget {
    Q_OBJECT
public:
    explicit WorkbookView(Workbook& book, QWidget* parent = nullptr);

    Workbook& Book() { return book_; }
    // Shows the workbook as it now is (sheets, current sheet, cells, widths, hidden columns).
    void Refresh();
    FrozenTableView* Table() const { return table_; }
    QTabBar* Tabs() const { return tabs_; }

signals:
    // The current sheet or the selection changed (OnSelChange).
    void SelChange();

private:
    void ShowSheetSettings();
    void TakeSelection();

    Workbook& book_;
    SheetModel* model_;
    FrozenTableView* table_;
    QTabBar* tabs_;
    bool refreshing_ = false;
};
