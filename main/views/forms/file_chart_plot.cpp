/*
 * Wraps a QCustomPlot as the chart of a recording, either stored or growing live. Times arrive as
 * TDateTime days, are turned into Unix seconds by ToPlot for drawing, and are turned back by
 * FromPlot, so every public method speaks TDateTime. Each series is a SeriesGraph sharing one
 * SeriesLines, and it either holds copied data or draws a caller's SeriesPoints in place. The
 * event filter on the plot turns mouse presses, moves and releases into signals, shows a rubber
 * band during a left drag, and judges zoom or undo-zoom only when the button comes up.
 */
#include "main/views/forms/file_chart_plot.h"

#include "main/views/forms/series_graph.h"
#include "platform/ui/win_colour.h"

#include <qcustomplot.h>

#include <QMouseEvent>
#include <QRubberBand>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// TDateTime (days since 30/12/1899, wall-clock time) <-> the chart's seconds, shown as UTC so no
// time zone or daylight-saving change moves a label.
constexpr double kUnixEpochDay = 25569.0;
// Example: day 25569.5 is 43200 seconds, noon of 1 January 1970 UTC.
double ToPlot(double t) { return (t - kUnixEpochDay) * 86400.0; }
double FromPlot(double seconds) { return seconds / 86400.0 + kUnixEpochDay; }

// A range the chart accepts (it refuses an empty one).
QCPRange Drawable(double low, double high) {
    // Reversed ends are put in order first.
    if (low > high)
        std::swap(low, high);
    // A span no wider than a tiny relative plus absolute tolerance is widened by half a unit each
    // way. For example, a flat series at 20 gets 19.5 to 20.5. The negated test also catches a NaN
    // span.
    if (!(high - low > std::abs(low) * 1e-12 + 1e-9)) {
        low -= 0.5;
        high += 0.5;
    }
    return QCPRange(low, high);
}

// A drag shorter than this Manhattan distance neither shows the band nor zooms.
constexpr int kMinimumDragPixels = 4;

}  // namespace

FileChartPlot::FileChartPlot(int seriesCount, QWidget* parent)
    : QWidget(parent), plot_(new QCustomPlot(this)), rubberBand_(new QRubberBand(QRubberBand::Rectangle, plot_)) {
    // Made before the graphs, which all take its address in the loop below.
    lines_ = std::make_unique<SeriesLines>();
    setObjectName("ChartFile");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
    plot_->setNoAntialiasingOnDrag(true);
    plot_->setNotAntialiasedElements(QCP::aeAll);

    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat("  hh:mm:ss");
    // UTC matches ToPlot, which counts from the Unix epoch with no zone offset.
    ticker->setDateTimeSpec(Qt::UTC);
    ticker->setTickCount(5);
    plot_->xAxis->setTicker(ticker);

    // The new row 0 above the axis rect holds the title, and the foot goes into row 2, below the
    // axis rect.
    plot_->plotLayout()->insertRow(0);
    title_ = new QCPTextElement(plot_, QString::fromUtf8("Gráfico X"), QFont("Tahoma", 10));
    title_->setTextColor(Qt::blue);
    plot_->plotLayout()->addElement(0, 0, title_);
    plot_->plotLayout()->addElement(2, 0, foot_ = new QCPTextElement(plot_, QString(), QFont("Arial", 9)));
    foot_->setTextColor(QColor(0, 0, 128));
    foot_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);

    for (int i = 0; i < seriesCount; ++i) {
        // Each graph gets the same epoch day and seconds per day as ToPlot.
        auto* graph = new SeriesGraph(plot_->xAxis, plot_->yAxis, kUnixEpochDay, 86400.0);
        graph->ShareLines(lines_.get());
        lines_->Add(graph);
        graph->setAdaptiveSampling(true);
        graph->setName(QString("Pena %1").arg(i + 1));
        graphs_.push_back(graph);
    }
    // The filter sees the plot's mouse events. Mouse tracking delivers moves with no button held,
    // so MouseMoved fires on plain hovering.
    plot_->installEventFilter(this);
    plot_->setMouseTracking(true);
}

void FileChartPlot::SetSeriesPoints(int series, const SeriesPoints& points) {
    // Any attached points are detached first, so the graph draws the copied data instead.
    AttachSeriesPoints(series, nullptr);
    QVector<QCPGraphData> data;
    // Room for the points plus one gap marker per break.
    data.reserve(static_cast<qsizetype>(points.Count() + points.Breaks.size()));
    std::size_t from = 0;
    // Appends points from `from` up to, but not including, end; `from` is moved past each gap.
    auto append = [&](std::size_t end) {
        for (std::size_t i = from; i < end; ++i)
            data.append(QCPGraphData(ToPlot(points.Time(i)), points.Y[i]));
    };
    // Example: 10 points with one break of Begin 4 and End 6 give points 0 to 3, then a NaN at the
    // midpoint of times 3 and 6, then points 6 to 9. Points 4 and 5 are left out.
    for (const SeriesPoints::Break& gap : points.Breaks) {
        append(gap.Begin);
        // A point without a value between the neighbours breaks the line over missing samples.
        data.append(QCPGraphData((ToPlot(points.Time(gap.Begin - 1)) + ToPlot(points.Time(gap.End))) / 2,
                                 std::numeric_limits<double>::quiet_NaN()));
        from = gap.End;
    }
    append(points.Size());
    // The second argument tells the container the data is already sorted by key.
    graphs_[static_cast<std::size_t>(series)]->data()->set(data, true);
}

void FileChartPlot::AttachSeriesPoints(int series, const SeriesPoints* points) {
    // Every graph is made as a SeriesGraph in the constructor, so the static cast holds.
    static_cast<SeriesGraph*>(graphs_[static_cast<std::size_t>(series)])->AttachPoints(points);
}

void FileChartPlot::SetSeriesColour(int series, std::uint32_t windowsColour) {
    // A new pen from the colour alone puts width and style back to a plain QPen's; SetSeriesPen
    // sets all three.
    graphs_[static_cast<std::size_t>(series)]->setPen(QPen(ToQColor(windowsColour)));
}

std::uint32_t FileChartPlot::SeriesColour(int series) const {
    return ToWindowsColour(graphs_[static_cast<std::size_t>(series)]->pen().color());
}

void FileChartPlot::SetSeriesShown(int series, bool shown) { graphs_[static_cast<std::size_t>(series)]->setVisible(shown); }

bool FileChartPlot::SeriesShown(int series) const { return graphs_[static_cast<std::size_t>(series)]->visible(); }

void FileChartPlot::SetSeriesTitle(int series, const QString& title) { graphs_[static_cast<std::size_t>(series)]->setName(title); }

void FileChartPlot::SetTitle(const QString& title) { title_->setText(title); }
QString FileChartPlot::Title() const { return title_->text(); }
void FileChartPlot::SetFoot(const QString& foot) { foot_->setText(foot); }
QString FileChartPlot::Foot() const { return foot_->text(); }

void FileChartPlot::SetColours(std::uint32_t background, std::uint32_t grid) {
    plot_->axisRect()->setBackground(QBrush(ToQColor(background)));
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis})
        axis->grid()->setPen(QPen(ToQColor(grid), 0, Qt::DotLine));
}

ChartAxes FileChartPlot::Axes() const {
    const QCPRange x = plot_->xAxis->range();
    const QCPRange y = plot_->yAxis->range();
    // Only the time axis is converted; values pass unchanged.
    return {{FromPlot(x.lower), FromPlot(x.upper)}, {y.lower, y.upper}};
}

void FileChartPlot::SetAxes(const ChartAxes& axes) {
    // Both ranges pass through Drawable, so a zero-width or reversed range still shows.
    plot_->xAxis->setRange(Drawable(ToPlot(axes.Bottom.Min), ToPlot(axes.Bottom.Max)));
    plot_->yAxis->setRange(Drawable(axes.Left.Min, axes.Left.Max));
}

void FileChartPlot::SetBottomAutomatic(const AxisRange& dataSpan) {
    plot_->xAxis->setRange(Drawable(ToPlot(dataSpan.Min), ToPlot(dataSpan.Max)));
}

FileChartPlot::~FileChartPlot() = default;

void FileChartPlot::Replot() { plot_->replot(); }

// A queued replot merges every request made until the event loop runs.
void FileChartPlot::ReplotLater() { plot_->replot(QCustomPlot::rpQueuedReplot); }

double FileChartPlot::TimeAt(const QPoint& position) const { return FromPlot(plot_->xAxis->pixelToCoord(position.x())); }

double FileChartPlot::ValueAt(const QPoint& position) const { return plot_->yAxis->pixelToCoord(position.y()); }

// The axis rect is in the plot's coordinates, the same ones the event filter reads positions in.
bool FileChartPlot::InsidePlotArea(const QPoint& position) const { return plot_->axisRect()->rect().contains(position); }

void FileChartPlot::AppendPoint(int series, double time, double value) {
    graphs_[static_cast<std::size_t>(series)]->addData(ToPlot(time), value);
}

int FileChartPlot::PointCount(int series) const { return graphs_[static_cast<std::size_t>(series)]->data()->size(); }

std::pair<double, double> FileChartPlot::PointAt(int series, int index) const {
    const auto point = graphs_[static_cast<std::size_t>(series)]->data()->at(index);
    return {FromPlot(point->key), point->value};
}

void FileChartPlot::DropOldest(int series, int count) {
    auto data = graphs_[static_cast<std::size_t>(series)]->data();
    // Zero or a negative count removes nothing.
    if (count <= 0)
        return;
    // Otherwise every point with a key below point count's key goes. Points sharing that key all
    // stay, so exactly count points go only when the keys are distinct.
    if (count >= data->size())
        data->clear();
    else
        data->removeBefore(data->at(count)->key);
}

void FileChartPlot::ClearSeries(int series) { graphs_[static_cast<std::size_t>(series)]->data()->clear(); }

void FileChartPlot::SetSeriesPen(int series, std::uint32_t windowsColour, int width, bool dotted) {
    graphs_[static_cast<std::size_t>(series)]->setPen(
        QPen(ToQColor(windowsColour), width, dotted ? Qt::DotLine : Qt::SolidLine));
}

int FileChartPlot::SeriesWidth(int series) const {
    // A width-0 pen reports 1, the pixel it draws.
    return std::max(1, graphs_[static_cast<std::size_t>(series)]->pen().width());
}

bool FileChartPlot::SeriesDotted(int series) const {
    // Any style other than dotted reads as solid.
    return graphs_[static_cast<std::size_t>(series)]->pen().style() == Qt::DotLine;
}

std::optional<AxisRange> FileChartPlot::SeriesTimeSpan(int series) const {
    bool found = false;
    // keyRange leaves found false when the series has no data.
    const QCPRange range = graphs_[static_cast<std::size_t>(series)]->data()->keyRange(found);
    if (!found)
        return std::nullopt;
    return AxisRange{FromPlot(range.lower), FromPlot(range.upper)};
}

std::optional<AxisRange> FileChartPlot::SeriesValueSpan(int series) const {
    bool found = false;
    const QCPRange range = graphs_[static_cast<std::size_t>(series)]->data()->valueRange(found);
    if (!found)
        return std::nullopt;
    return AxisRange{range.lower, range.upper};
}

bool FileChartPlot::eventFilter(QObject* watched, QEvent* event) {
    // Events of other objects go to the base filter.
    if (watched != plot_)
        return QWidget::eventFilter(watched, event);
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Non-mouse events pass untouched. The filter returns false for every event, so QCustomPlot
    // still gets all of them.
    if (!mouse)
        return false;
    const QPoint position = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        dragStart_ = position;
        // Every press is reported and moves the drag start, but only a left-button press starts a
        // drag.
        dragging_ = mouse->button() == Qt::LeftButton;
        emit MousePressed(position);
        break;
    case QEvent::MouseMove:
        if (dragging_) {
            rubberBand_->setGeometry(QRect(dragStart_, position).normalized());
            // The band follows the pointer but shows only past the minimum drag.
            rubberBand_->setVisible((position - dragStart_).manhattanLength() >= kMinimumDragPixels);
        }
        emit MouseMoved(position);
        break;
    case QEvent::MouseButtonRelease: {
        // The release is reported before the drag is judged, so the window's zoomTo_ is set before
        // any ZoomDragged arrives.
        emit MouseReleased(position);
        const bool wasDragging = dragging_;
        dragging_ = false;
        rubberBand_->hide();
        if (!wasDragging || (position - dragStart_).manhattanLength() < kMinimumDragPixels)
            break;
        // A left-to-right drag zooms, with its values ordered low to high whatever the vertical
        // direction. A drag ending at the same x does nothing.
        if (position.x() > dragStart_.x()) {
            const double v1 = ValueAt(dragStart_), v2 = ValueAt(position);
            emit ZoomDragged(TimeAt(dragStart_), TimeAt(position), std::min(v1, v2), std::max(v1, v2));
        } else if (position.x() < dragStart_.x()) {
            emit UndoZoomDragged();
        }
        break;
    }
    default:
        break;
    }
    return false;
}
