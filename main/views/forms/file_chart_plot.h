#pragma once

#include "main/views/chart_zoom.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCustomPlot;
class QCPGraph;
class QRubberBand;
class SeriesLines;

// The chart of a stored recording: one line per series on a time axis (labels "  hh:mm:ss") and a
// value axis, a title and a foot line. Times are TDateTime values; the widget turns them into its
// own seconds only to draw. A drag from left to right zooms into the dragged rectangle, from right
// to left asks to undo the zoom.
class FileChartPlot : public QWidget {
    Q_OBJECT
public:
    FileChartPlot(int seriesCount, QWidget* parent = nullptr);
    ~FileChartPlot() override;

    int SeriesCount() const { return static_cast<int>(graphs_.size()); }
    // The points of a series (its gaps break the line) and its look. SetSeriesPoints copies them
    // into the chart; AttachSeriesPoints draws the caller's points in place (they stay alive and
    // unchanged while attached; null detaches them).
    void SetSeriesPoints(int series, const SeriesPoints& points);
    void AttachSeriesPoints(int series, const SeriesPoints* points);
    void SetSeriesColour(int series, std::uint32_t windowsColour);
    std::uint32_t SeriesColour(int series) const;
    void SetSeriesShown(int series, bool shown);
    bool SeriesShown(int series) const;
    void SetSeriesTitle(int series, const QString& title);

    void SetTitle(const QString& title);
    QString Title() const;
    void SetFoot(const QString& foot);
    QString Foot() const;
    void SetColours(std::uint32_t background, std::uint32_t grid);

    // The axes as the chart shows them. A bottom axis in automatic mode spans the drawn points.
    ChartAxes Axes() const;
    void SetAxes(const ChartAxes& axes);
    void SetBottomAutomatic(const AxisRange& dataSpan);

    // Draws now (the chart otherwise draws on the next paint).
    void Replot();
    // Draws once control returns to the event loop, however often it was asked for until then.
    void ReplotLater();
    QCustomPlot* Plot() const { return plot_; }
    // The time and value under a point of the widget, and whether it lies in the plotting area.
    double TimeAt(const QPoint& position) const;
    double ValueAt(const QPoint& position) const;
    bool InsidePlotArea(const QPoint& position) const;

    // A series that grows at its end (the live charts): a point appended at a time not before the
    // last one (a NaN value breaks the line there), the oldest points dropped.
    void AppendPoint(int series, double time, double value);
    int PointCount(int series) const;
    // Time and value of point `index` (0 = the oldest).
    std::pair<double, double> PointAt(int series, int index) const;
    void DropOldest(int series, int count);
    void ClearSeries(int series);
    // The series' line: colour, width in pixels and dotted or solid.
    void SetSeriesPen(int series, std::uint32_t windowsColour, int width, bool dotted);
    int SeriesWidth(int series) const;
    bool SeriesDotted(int series) const;
    // The times and the values the series' points span (values of the gaps left out); nothing when
    // it has none.
    std::optional<AxisRange> SeriesTimeSpan(int series) const;
    std::optional<AxisRange> SeriesValueSpan(int series) const;

signals:
    void MouseMoved(const QPoint& position);
    void MousePressed(const QPoint& position);
    void MouseReleased(const QPoint& position);
    // A drag from left to right: the dragged rectangle's times and values.
    void ZoomDragged(double fromTime, double toTime, double lowValue, double highValue);
    void UndoZoomDragged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCustomPlot* plot_;
    std::vector<QCPGraph*> graphs_;  // each a SeriesGraph
    std::unique_ptr<SeriesLines> lines_;  // the graphs' lines, worked out together
    class QCPTextElement* title_;
    class QCPTextElement* foot_;
    QRubberBand* rubberBand_;
    QPoint dragStart_;
    bool dragging_ = false;
};
