#pragma once

#include <QTableView>

// A table view whose first columns stay in view when the table scrolls sideways, as a sheet's fixed
// columns do: a second view of the same model and selection lies over the left of the viewport and
// shows those columns only, scrolling up and down with the table.
class FrozenTableView : public QTableView {
    Q_OBJECT
public:
    explicit FrozenTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Columns 0 .. count - 1 stay in view (0 lets every column scroll); their hidden state and
    // widths follow the table's, so call it again after changing those.
    void SetFrozenColumns(int count);
    // The view over the fixed columns (hidden while none is fixed).
    QTableView* FrozenView() const { return frozen_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    // The width of the fixed columns shown.
    int FrozenWidth() const;
    void PlaceFrozenView();

    QTableView* frozen_;
    int frozenCount_ = 0;
};
