/*
 * Shows a Workbook's current sheet in a read-only table, with a tab for each sheet below it.
 * SheetModel keeps no copy of the cells: it reads the extent, cells and headings from the workbook
 * each time Qt asks for them. WorkbookView passes the user's actions back into the workbook (a tab
 * choice goes to SetSheet, a cell selection to SetSelection) and emits SelChange. Refresh rebuilds
 * the tabs, the model and the column settings from the workbook while refreshing_ is set, so the
 * signals its own changes raise are not taken as user actions.
 */
#include "main/views/forms/workbook_view.h"

#include "main/views/forms/frozen_table_view.h"
#include "main/views/workbook.h"
#include "platform/number_text.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>


int SheetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return book_.Current().MaxRow;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return book_.Current().MaxCol;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    // Model indexes are 0-based and workbook cells 1-based, so view cell (0,0) is CellAt(1,1). A
    // position with no stored cell shows nothing.
    const Workbook::Cell* cell = book_.Current().CellAt(index.row() + 1, index.column() + 1);
    if (!cell)
        return {};
    const bool number = cell->Type == Workbook::Cell::Kind::Number;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    return QString::fromStdString(cell->Shown(NumberText::SystemDecimalSeparator()));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row headings count from 1. Column headings use the sheet's own heading and fall back to the
    // name of the 1-based column.
    if (orientation == Qt::Vertical)
        return section + 1;
    const std::string heading = book_.Current().ColumnHeading(section + 1);
    return heading.empty() ? QString::fromStdString(ColumnName(section + 1)) : QString::fromStdString(heading);
}

void SheetModel::Reload() {
    // The reset pair has nothing between its calls because the model holds no data; signalling a
    // reset makes the view ask the workbook again for counts and cells.
    beginResetModel();
    endResetModel();
}

WorkbookView::WorkbookView(Workbook& book, QWidget* parent)
    : QWidget(parent), book_(book), model_(new SheetModel(book, this)), table_(new FrozenTableView(this)),
      tabs_(new QTabBar(this)) {
    setObjectName("BookData");
    table_->setModel(model_);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 4);
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(table_, 1);
    column->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (refreshing_ || index < 0)
            return;
        // Tab index i is sheet i + 1.
        book_.SetSheet(index + 1);
        model_->Reload();
        ShowSheetSettings();
        emit SelChange();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (refreshing_)
            return;
        TakeSelection();
        emit SelChange();
    });
    Refresh();
}

void WorkbookView::Refresh() {
    // This is set first so that the currentChanged and selectionChanged signals raised while tabs
    // are removed, added or reselected do not call SetSheet, SetSelection or emit SelChange.
    refreshing_ = true;
    // Extra tabs are dropped from the end, then each sheet's tab is renamed or appended, so tab s
    // - 1 always names sheet s.
    while (tabs_->count() > book_.NumSheets())
        tabs_->removeTab(tabs_->count() - 1);
    for (int s = 1; s <= book_.NumSheets(); ++s) {
        const QString name = QString::fromStdString(book_.SheetName(s));
        if (s > tabs_->count())
            tabs_->addTab(name);
        else
            tabs_->setTabText(s - 1, name);
    }
    tabs_->setCurrentIndex(book_.CurrentSheet() - 1);
    model_->Reload();
    ShowSheetSettings();
    refreshing_ = false;
}

void WorkbookView::ShowSheetSettings() {
    const auto& sheet = book_.Current();
    // The width unit is 1/256 of the width of the digit 0, as in the .xls format.
    const int charWidth = QFontMetrics(table_->font()).horizontalAdvance(QLatin1Char('0'));
    for (int c = 1; c <= model_->columnCount(); ++c) {
        const int width = sheet.ColumnWidth(c);
        // Columns before MinCol are never shown; a width of 0 hides a column.
        table_->setColumnHidden(c - 1, width == 0 || c < sheet.MinCol);
        if (width > 0)
            table_->setColumnWidth(c - 1, std::max(8, width * charWidth / 256 + 12));
    }
    table_->setCornerButtonEnabled(false);
    table_->setToolTip(QString::fromStdString(sheet.TopLeftText));
    // FixedCol and FixedCols: the columns before FixedCol + FixedCols stay in view.
    table_->SetFrozenColumns(sheet.FixedCols > 0 ? sheet.FixedCol - 1 + sheet.FixedCols : 0);
}

void WorkbookView::TakeSelection() {
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    // An empty selection leaves the workbook's selection as it was, though the caller still emits
    // SelChange.
    if (selected.isEmpty())
        return;
    // The bounds start at the first selected index and widen over every index, giving the bounding
    // block in 1-based cells; with ContiguousSelection this is the selected block itself.
    Workbook::Selection s{selected.front().row() + 1, selected.front().column() + 1, selected.front().row() + 1,
                          selected.front().column() + 1};
    for (const QModelIndex& index : selected) {
        s.Row1 = std::min(s.Row1, index.row() + 1);
        s.Row2 = std::max(s.Row2, index.row() + 1);
        s.Col1 = std::min(s.Col1, index.column() + 1);
        s.Col2 = std::max(s.Col2, index.column() + 1);
    }
    book_.SetSelection(s);
}
