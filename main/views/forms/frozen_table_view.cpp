/*
 * Keeps a second, borderless table view over the left edge of this one, sharing its model and
 * selection model, so that the first frozenCount_ columns stay put while the rest scroll sideways.
 * The constructor links the two views: column and row resizes in the main headers are copied to
 * the overlay, and the two vertical scroll bars drive each other so the rows stay level.
 * SetFrozenColumns must follow setModel, and must be called again after column widths or hidden
 * state change. PlaceFrozenView refits the overlay after every resize and geometry update, while
 * moveCursor and scrollTo keep the cursor's cell out from under it.
 */
#include "main/views/forms/frozen_table_view.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

// The overlay is a child of this view, so Qt deletes it along with the view; it takes no focus and
// allows no edits, which leaves keyboard work to the main view.
FrozenTableView::FrozenTableView(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {
    frozen_->setObjectName("FrozenColumns");
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    frozen_->setStyleSheet("QTableView { border-right: 1px solid palette(mid); }");
    // Both scroll by pixels, so that their rows stay level.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    // Stacking the viewport under the overlay puts the overlay on top of the cells it covers; it
    // stays hidden until SetFrozenColumns finds a visible fixed column.
    viewport()->stackUnder(frozen_);
    frozen_->hide();

    // Only fixed columns' widths are copied, and the overlay is re-placed because its width is
    // their sum: widening column 0 from 80 to 100 pixels widens the overlay by 20.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < frozenCount_) {
            frozen_->setColumnWidth(column, size);
            PlaceFrozenView();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    // Each scroll bar drives the other; setValue emits valueChanged only when the value actually
    // changes, so the pair settles instead of looping.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    // Sharing the selection model makes a selection in either view show in both; it is set after
    // the overlay's setModel, which replaces the overlay's selection model.
    frozen_->setSelectionModel(selectionModel());
}

void FrozenTableView::SetFrozenColumns(int count) {
    // With no model the count is 0; otherwise it is clamped to the column count, so 5 with 3
    // columns gives 3, and -1 gives 0.
    frozenCount_ = model() ? std::clamp(count, 0, model()->columnCount()) : 0;
    if (!model())
        return;
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    for (int c = 0; c < model()->columnCount(); ++c) {
        const bool fixed = c < frozenCount_;
        // Columns past the fixed ones are hidden in the overlay, and a fixed column hidden in the
        // table stays hidden there as well.
        frozen_->setColumnHidden(c, !fixed || isColumnHidden(c));
        if (fixed)
            frozen_->setColumnWidth(c, columnWidth(c));
    }
    // If every fixed column is hidden, the width is 0 and the overlay hides.
    frozen_->setVisible(FrozenWidth() > 0);
    PlaceFrozenView();
    // Brings the overlay to the table's current vertical scroll position.
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

int FrozenTableView::FrozenWidth() const {
    int width = 0;
    for (int c = 0; c < frozenCount_; ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    return width;
}

void FrozenTableView::PlaceFrozenView() {
    // Placed just right of the vertical header and inside the frame, and tall enough to cover both
    // the horizontal header and the viewport.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), FrozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceFrozenView();
}

void FrozenTableView::updateGeometries() {
    QTableView::updateGeometries();
    PlaceFrozenView();
}

QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left onto a column under the fixed ones scrolls it out from under them.
    if (cursorAction == MoveLeft && current.column() >= frozenCount_ &&
        visualRect(current).topLeft().x() < FrozenWidth()) {
        // shift is negative: the column's left edge minus the overlay width. A column starting at
        // x 40 under a 120-pixel overlay scrolls the view left by 80 pixels.
        const int shift = visualRect(current).topLeft().x() - FrozenWidth();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
    }
    return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A fixed column is always in view: only the rows scroll for it.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    // Restoring the earlier horizontal value undoes any sideways scroll the base class made for a
    // fixed column.
    if (index.column() < frozenCount_)
        horizontalScrollBar()->setValue(sideways);
}
