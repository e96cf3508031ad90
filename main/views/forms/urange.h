#pragma once

#include "main/views/zoom_range.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

// A live chart window offers its axes to the zoom range dialog through this.
class ZoomRangeChart {
public:
    virtual ~ZoomRangeChart() = default;
    virtual ChartAxes RangeAxes() const = 0;
    // Fixes both axes (no longer automatic; the window counts as zoomed).
    virtual void ApplyRange(const ChartAxes& axes) = 0;
};

// "Faixa de Zoom": the exact time and value range of the active chart window (a live chart or a
// stored recording's chart). Created once and shown modally by the main window.
class TFormRange : public QDialog {
    Q_OBJECT
public:
    explicit TFormRange(QWidget* parent = nullptr);

    // Shows the dialog for the active MDI child's window (null: none) and applies its range on OK.
    void ShowFor(QWidget* activeChild);

    // The steps of the dialog, public so tests drive them as the events do.
    void FormShow(QWidget* activeChild);
    void ButtonOKClick(QWidget* activeChild);
    // Spin button of a field (0 initial date, 1 initial time, 2 finish date, 3 finish time, 4 low
    // limit, 5 high limit), step +1 or -1.
    void Spin(int field, int step);

    QLineEdit* Field(int field) const { return edits_[static_cast<std::size_t>(field)]; }
    ZoomRangeFields Fields() const;

private:
    void SetFields(const ZoomRangeFields& fields);

    std::array<QLineEdit*, 6> edits_{};
    ZoomRangeFields shown_;
    QWidget* activeChild_ = nullptr;
};
