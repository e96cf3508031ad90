/*
 * Runs the chart window of a stored recording: a FileChartPlot beside a column of sixteen
 * ChannelPanels, above a status row. Every open goes through ShowRecording, which draws, counts
 * the window with the host, and only then sets initialized_ and lets the panels arrange; until
 * then readouts, pen menus and panel layout stay idle. axes_ is the view: each zoom path rewrites
 * it and passes through AfterZoom, which marks the view changed for the tables. points_ holds the
 * SeriesPoints the chart draws in place, and it must be emptied before recording_ changes or goes.
 */
#include "main/views/forms/file_chart_window.h"

#include "main/frame/language.h"
#include "main/frame/preferences.h"
#include "main/history/recordings.h"
#include "main/views/chart_readout.h"
#include "main/views/chart_series.h"
#include "main/views/forms/channel_panel.h"
#include "main/views/forms/chart_window_layout.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_window_host.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/win_colour.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalBlocker>

#include <algorithm>
#include <map>

namespace {

// Turns a UTF-8 literal into the CP1252 text the window's strings use.
std::string U(const char* utf8) { return Cp1252::FromUtf8(utf8); }

// "FormFile", "FormFile_1", "FormFile_2", ... per class.
QString UniqueName(const char* prefix) {
    // Counts per prefix across all windows and is never reset, so closing a window does not free
    // its suffix.
    static std::map<std::string, int> created;
    // Example: the third window with prefix FormFile gets n 2 and the name FormFile_2.
    const int n = created[prefix]++;
    return n == 0 ? QString(prefix) : QString("%1_%2").arg(prefix).arg(n);
}

constexpr int kPanelColumnWidth = 107;
const char* const kHelpTopic = "Plotmir.chm::html/pltm4awi.htm";

}  // namespace

FileChartWindow::FileChartWindow(FileWindowHost& host, const FileWindowPolicy& policy, QWidget* parent)
    : QWidget(parent), host_(host), policy_(policy), points_(static_cast<std::size_t>(policy.SeriesCount)),
      chart_(new FileChartPlot(policy.SeriesCount, this)), panelValues_(new QWidget(this)),
      labelNumber_(new QLabel(this)), labelDateTime_(new QLabel(this)) {
    setObjectName(UniqueName(policy.NamePrefix));
    setProperty("Tag", policy.Tag);
    setWindowTitle(policy.NamePrefix);
    // Qt deletes the widget once it closes, so closeEvent is the last place to release the
    // recording and the host count.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(policy.Size);
    // Built-in texts, in the order of texts_'s fields; TranslateTexts replaces them when a
    // language is loaded.
    texts_ = {U("Arquivo gráfico"), U("Carregando dados do Canal"), U("no gráfico"), U("1ª aq."),
              U("Última aq."),      U("Data"),                      U("Nº Intervalo Base")};
    BuildLayout();
    TranslateTexts();
}

FileChartWindow::~FileChartWindow() = default;

void FileChartWindow::BuildLayout() {
    panelValues_->setObjectName("PanelValues");
    panelValues_->setFixedWidth(kPanelColumnWidth);
    // The panels are placed by PanelValuesResize whenever the column changes size.
    panelValues_->installEventFilter(this);
    // All sixteen panels exist from the start, and only the first eight show until SetUpPanels
    // finds a recording that needs the rest.
    for (int n = 1; n <= 16; ++n) {
        auto* panel = new ChannelPanel(n, panelValues_);
        panels_[static_cast<std::size_t>(n - 1)] = panel;
        panel->setVisible(n <= 8);
        // The series follows its box however the box changes: a click, Space, or a screen reader's
        // toggle, which gives no click.
        connect(panel->CheckEn, &QCheckBox::toggled, this, [this, n] { CheckEnChClick(n); });
        // A double click on panel n opens the colour choice for series n - 1.
        connect(panel, &ChannelPanel::DoubleClicked, this, [this, n] { ChoosePenColor(n - 1); });
    }

    auto* status = new QWidget(this);
    status->setObjectName("PanelStatus");
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(4, 2, 4, 2);
    labelNumber_->setObjectName("LabelNumberAquisition");
    labelNumber_->setText(QString::fromUtf8("Nº Intervalo Base:"));
    labelDateTime_->setObjectName("LabelDateTimeAquisition");
    labelDateTime_->setText("Data: XX/XX/1999  XX:XX:XX.X");
    statusRow->addWidget(labelNumber_);
    statusRow->addSpacing(24);
    statusRow->addWidget(labelDateTime_, 1);

    ArrangeChartWindow(*this, chart_, panelValues_, status);

    // Series colours come from the policy; ColourValueLabels later copies them onto the value
    // labels.
    for (int i = 0; i < policy_.SeriesCount; ++i)
        chart_->SetSeriesColour(i, policy_.Colours[static_cast<std::size_t>(i)]);
    connect(chart_, &FileChartPlot::MouseMoved, this, &FileChartWindow::ChartFileMouseMove);
    // Press and release times fill zoomFrom_ and zoomTo_; ZoomToDrag then sets both again from the
    // dragged rectangle.
    connect(chart_, &FileChartPlot::MousePressed, this, [this](const QPoint& p) { zoomFrom_ = chart_->TimeAt(p); });
    connect(chart_, &FileChartPlot::MouseReleased, this, [this](const QPoint& p) { zoomTo_ = chart_->TimeAt(p); });
    connect(chart_, &FileChartPlot::ZoomDragged, this, &FileChartWindow::ZoomToDrag);
    connect(chart_, &FileChartPlot::UndoZoomDragged, this, &FileChartWindow::Zoom100);
}

void FileChartWindow::TranslateTexts() {
    // Without a loaded language, the built-in texts stay, including the status labels set in
    // BuildLayout.
    if (!g_LanguageLoaded)
        return;
    texts_.progressCaption = Translated(133, texts_.progressCaption);
    texts_.loadingChannel = Translated(134, texts_.loadingChannel);
    texts_.inChart = Translated(135, texts_.inChart);
    texts_.firstAcq = Translated(136, texts_.firstAcq);
    texts_.lastAcq = Translated(137, texts_.lastAcq);
    texts_.date = Translated(127, texts_.date);
    texts_.sampleNumber = Translated(129, texts_.sampleNumber);
    // The sample-number label takes the translated text and a colon; translation 126 replaces the
    // date placeholder.
    labelNumber_->setText(Cp1252::ToQString(texts_.sampleNumber + ":"));
    labelDateTime_->setText(Cp1252::ToQString(Translated(126, "Data: XX/XX/1999  XX:XX:XX.X")));
}

void FileChartWindow::ApplyWindowState(const std::string& prefsIniPath) {
    // Inside an MDI frame the state applies to the frame, otherwise to the window itself.
    QWidget* frame = parentWidget() ? parentWidget() : this;
    std::optional<bool> maximized;
    try {
        maximized = ReadChartMaximized(prefsIniPath);
    } catch (...) {
        // An unreadable preferences file leaves the designed state.
    }
    // A missing setting or a read that throws leaves the window as it is.
    if (!maximized)
        return;
    if (*maximized)
        frame->showMaximized();
    else
        frame->showNormal();
}

bool FileChartWindow::OpenFile(const std::string& path) {
    setWindowTitle(PathText::ToWidget(path));
    ColourValueLabels(16);
    // The reader shows why a file cannot be read. Once it reads the samples, the progress dialog
    // follows it, so a long recording shows its open moving from the start.
    bool showingProgress = false;
    const QString progressLine = PathText::ToWidget(path);
    ForgetPoints();
    // The callback opens the progress dialog on its first report only, then updates it.
    // showingProgress also tells the failure path whether a HideProgress is owed.
    recording_.reset(OpenHistoryFile(path, policy_.Generation, [&](int percent) {
        if (!showingProgress)
            host_.ShowProgress(texts_.progressCaption);
        showingProgress = true;
        host_.SetProgress(progressLine, percent);
    }));
    // A nonzero LoadResult is a failed read. The window is still counted, so closeEvent's
    // decrement balances the count.
    if (recording_->LoadResult != 0) {
        if (showingProgress)
            host_.HideProgress();
        CountSelf();
        return false;
    }
    return ShowRecording(false);
}

void FileChartWindow::CountSelf() {
    // FileWindowCount gives a reference into the host. counted_ lets closeEvent decrement only a
    // window that was counted.
    ++host_.FileWindowCount();
    counted_ = true;
}

void FileChartWindow::ColourValueLabels(int panels) {
    for (int n = 1; n <= panels; ++n)
        Panel(n)->SetValueColour(ToQColor(chart_->SeriesColour(n - 1)));
}

bool FileChartWindow::ShowRecording(bool shareTagColours) {
    // The window is counted and the progress hidden whether or not drawing succeeded.
    const bool drawn = DrawRecording();
    CountSelf();
    host_.HideProgress();
    if (!drawn)
        return false;
    if (shareTagColours)
        ShareTagColours();
    // Set before PanelValuesResize and FormActivate, which both do nothing while it is false.
    initialized_ = true;
    for (ChannelPanel* panel : panels_)
        panel->SetArranging(true);
    PanelValuesResize();
    FormActivate();
    return true;
}

bool FileChartWindow::DrawRecording() {
    try {
        const CDevice& device = *recording_;
        host_.ShowProgress(texts_.progressCaption);
        ValueRange range;
        // range receives the values' extent, which sets the left axis below.
        std::vector<SeriesPoints> built = BuildRecordingPoints(device, points_.size(), range);
        for (std::size_t k = 0; k < built.size(); ++k) {
            const QString line = Cp1252::ToQString(texts_.loadingChannel + " " + std::to_string(k + 1) + " " + texts_.inChart);
            host_.SetProgress(line, 0);
            // Moved into points_ before attaching, so the chart draws the window's own copy;
            // points_ is never resized, so the address stays valid while attached.
            points_[k] = std::move(built[k]);
            chart_->AttachSeriesPoints(static_cast<int>(k), &points_[k]);
            host_.SetProgress(line, 100);
        }
        chart_->SetTitle(Cp1252::ToQString(device.Title));
        WriteFoot(device.FirstTime, device.LastTime);
        extraPanels_ = NeedsExtraPanels(device.SampleCounts);
        chart_->SetColours(host_.GraphColor(), host_.GridColor());
        const LeftAxisEnds left = InitialLeftAxis(range);
        // The left axis ends are put in order, whichever way InitialLeftAxis gives them.
        axes_.Left = {std::min(left.Bottom, left.Top), std::max(left.Bottom, left.Top)};
        // The time axis fits the data until a zoom.
        bottomAutomatic_ = true;
        SetUpPanels();
        // Drawn once control returns to the event loop; showing the window redraws it anyway.
        ShowAxes(Drawing::Later);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void FileChartWindow::SetUpPanels() {
    const CDevice& device = *recording_;
    const std::size_t channels = device.Values.size();
    for (int n = 1; n <= 16; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        ChannelPanel* panel = Panel(n);
        // Panels 9 to 16 show only with the extra panels.
        panel->setVisible(n <= 8 || extraPanels_);
        panel->LabelValue->setText("----");
        // Tags, units and decimals are read for all sixteen panels; only the chart calls are
        // limited to SeriesCount.
        if (static_cast<int>(k) < policy_.SeriesCount)
            chart_->SetSeriesTitle(static_cast<int>(k), Cp1252::ToQString(device.Tags[k]));
        panel->LabelTag->setText(Cp1252::ToQString(device.Tags[k]));
        panel->LabelEngUnit->setText(Cp1252::ToQString(device.Units[k]));
        seriesDecimals_[k] = device.Decimals[k];
        if (k < channels && static_cast<int>(k) < policy_.SeriesCount) {
            const bool drawn = ChannelHasValues(static_cast<int>(k));
            chart_->SetSeriesShown(static_cast<int>(k), drawn);
            // Blocking the box's signals keeps setChecked from running CheckEnChClick, which would
            // refit the axes and touch the pen menu once per panel.
            const QSignalBlocker fill(panel->CheckEn);
            panel->CheckEn->setChecked(drawn);
            // A channel without points is unticked and disabled, so it cannot be shown.
            panel->CheckEn->setEnabled(drawn);
        } else if (static_cast<int>(k) < policy_.SeriesCount) {
            // Series with no channel in the device stay hidden.
            chart_->SetSeriesShown(static_cast<int>(k), false);
        }
    }
    // Series past sixteen have no panel, but they are still shown by whether they have data, and
    // they keep their decimals.
    for (int i = 16; i < policy_.SeriesCount; ++i) {
        chart_->SetSeriesShown(i, ChannelHasValues(i));
        seriesDecimals_[static_cast<std::size_t>(i)] = device.Decimals[static_cast<std::size_t>(i)];
    }
    // Only the first 20 multipliers are passed. The reference series is chosen among the first
    // `limit` series: 20 with the extra panels, else the narrow count, and never more than
    // SeriesCount.
    std::vector<int16_t> multipliers(device.Multipliers.begin(), device.Multipliers.begin() + 20);
    const int limit = std::min(policy_.SeriesCount, extraPanels_ ? 20 : policy_.NarrowSeries);
    referenceSeries_ = ChooseReferenceSeries(ShownFlags(), multipliers, limit);
}

bool FileChartWindow::ChannelHasValues(int channel) const {
    // False for a channel outside points_ or for one with no points.
    return channel >= 0 && channel < static_cast<int>(points_.size()) && !points_[static_cast<std::size_t>(channel)].Empty();
}

bool FileChartWindow::SeriesShown(int series) const { return chart_->SeriesShown(series); }

void FileChartWindow::ForgetPoints() {
    // The points may view the recording's arrays: they go before it does.
    for (SeriesPoints& points : points_)
        points = SeriesPoints{};
}

std::vector<const SeriesPoints*> FileChartWindow::AllPoints() const {
    std::vector<const SeriesPoints*> all;
    for (const SeriesPoints& p : points_)
        all.push_back(&p);
    return all;
}

std::vector<bool> FileChartWindow::ShownFlags() const {
    std::vector<bool> shown;
    for (int i = 0; i < policy_.SeriesCount; ++i)
        shown.push_back(chart_->SeriesShown(i));
    return shown;
}

void FileChartWindow::ShowAxes(Drawing drawing) {
    if (bottomAutomatic_) {
        // The automatic time axis spans the points of the shown series exactly (of all series
        // while none is shown).
        axes_.Bottom = FittedAxes(AllPoints(), ShownFlags()).Bottom;
    }
    // SetAxes widens a zero-width range for the chart, but axes_ keeps the ends as set.
    chart_->SetAxes(axes_);
    if (drawing == Drawing::Now)
        chart_->Replot();
    else
        chart_->ReplotLater();
}

void FileChartWindow::WriteFoot(TDateTime first, TDateTime last) {
    chart_->SetFoot(Cp1252::ToQString(FootText(texts_.firstAcq, first, texts_.lastAcq, last)));
}

void FileChartWindow::AfterZoom() {
    bottomAutomatic_ = false;
    WriteFoot(axes_.Bottom.Min, axes_.Bottom.Max);  // before the replot, which draws it
    ShowAxes();
    // Tells the tables the view changed, so they refill.
    viewChanged_ = true;
}

void FileChartWindow::ZoomIn() {
    axes_ = ZoomedIn(axes_);
    AfterZoom();
}

void FileChartWindow::ZoomOut() {
    axes_ = ZoomedOut(axes_);
    AfterZoom();
}

void FileChartWindow::Zoom100() {
    // Refits both axes to the shown points but still leaves automatic mode off, so the time axis
    // stays put when series are toggled later.
    axes_ = FittedAxes(AllPoints(), ShownFlags());
    AfterZoom();
}

void FileChartWindow::ZoomToDrag(double fromTime, double toTime, double lowValue, double highValue) {
    zoomFrom_ = fromTime;
    zoomTo_ = toTime;
    axes_ = {{zoomFrom_, zoomTo_}, {lowValue, highValue}};
    AfterZoom();
}

void FileChartWindow::SetRange(const ChartAxes& axes) {
    axes_ = axes;
    // A range typed in the zoom range dialog changes the view as a zoom does: the table refills.
    AfterZoom();
}

void FileChartWindow::ChartFileMouseMove(const QPoint& position) {
    // No readout before a recording is shown; some policies also ignore positions outside the
    // plotting area.
    if (!initialized_ || (policy_.ReadoutInsidePlotOnly && !chart_->InsidePlotArea(position)))
        return;
    const double x = chart_->TimeAt(position);
    labelDateTime_->setText(Cp1252::ToQString(ReadoutTimeText(texts_.date, x)));
    // The sample search uses the time cut to the second, while the date label shows the exact
    // time.
    const double t = CutToSecond(x);
    // Reads the series that may have a panel or be the reference: 20 with the extra panels, else
    // the narrow count, and never more than SeriesCount.
    const int reach = std::min(policy_.SeriesCount, extraPanels_ ? 20 : policy_.NarrowSeries);
    for (int i = 0; i < reach; ++i) {
        const SeriesPoints& points = points_[static_cast<std::size_t>(i)];
        if (points.Empty())
            continue;
        if (chart_->SeriesShown(i)) {
            // Outside a shown series' span nothing changes, so its label keeps its last value.
            if (x < points.FirstTime() || x > points.LastTime())
                continue;
            const auto point = FindSampleIndex(points, t);
            if (!point)
                continue;
            // The reference series sets the sample number whether shown or not; a hidden one looks
            // up its point with DrawnPointAt instead.
            if (i == referenceSeries_)
                labelNumber_->setText(Cp1252::ToQString(texts_.sampleNumber + ": " + std::to_string(point->Number)));
            // Series past sixteen have no panel to write to.
            if (i < 16)
                Panel(i + 1)->LabelValue->setText(
                    QString::fromStdString(ReadoutValueText(points.Y[point->Index], seriesDecimals_[static_cast<std::size_t>(i)])));
        } else if (i == referenceSeries_) {
            if (const auto point = DrawnPointAt(points, t))
                labelNumber_->setText(Cp1252::ToQString(texts_.sampleNumber + ": " + std::to_string(point->Number)));
        }
    }
}

std::optional<DrawnPoint> FileChartWindow::FindSampleIndex(const SeriesPoints& series, double t) {
    // Takes the drawn point at or before t.
    return DrawnPointAtOrBefore(series, t);
}

void FileChartWindow::CheckEnChClick(int n) {
    ChannelPanel* panel = Panel(n);
    // A panel without a series only resets its value label.
    if (n - 1 < policy_.SeriesCount)
        chart_->SetSeriesShown(n - 1, panel->CheckEn->isChecked());
    panel->LabelValue->setText("----");
    // In automatic mode the time axis refits to the series now shown.
    ShowAxes();
    // The pen menu lists the shown series of the active chart window.
    if (initialized_ && IsActiveChild())
        ShowPenItems();
}

bool FileChartWindow::IsActiveChild() const {
    // Active only as the active subwindow of an MDI area.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    return frame && frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame;
}

void FileChartWindow::ShowPenItems() {
    for (int n = 1; n <= 16; ++n) {
        const bool ticked = Panel(n)->CheckEn->isChecked();
        // A ticked panel's menu item shows its channel's tag; an unticked one gets empty text.
        host_.SetPenItem(n - 1, ticked ? recording_->Tags[static_cast<std::size_t>(n - 1)] : std::string(), ticked);
    }
}

void FileChartWindow::ChoosePenColor(int index) {
    // Only series that have a panel can be recoloured.
    if (index < 0 || index >= std::min(16, policy_.SeriesCount))
        return;
    const auto colour = Ui::Get().ChooseColour(chart_->SeriesColour(index));
    // A cancelled colour dialog changes nothing.
    if (!colour)
        return;
    chart_->SetSeriesColour(index, *colour);
    Panel(index + 1)->SetValueColour(ToQColor(*colour));
    chart_->Replot();
}

void FileChartWindow::FormActivate() {
    if (!initialized_)
        return;
    host_.ChartWindowActivated(*this);
    ShowPenItems();
    host_.EnablePenMenu();
}

void FileChartWindow::PanelValuesResize() {
    // Rows of one height from the top, a sixteenth of the column in the 16-pen layout, an eighth
    // otherwise: every panel has the same room for its labels.
    // A shown panel whose size changes arranges itself (its resize event); it is arranged here when
    // no such event comes now: its size is as it was, or it is not on screen yet.
    const QRect column = panelValues_->contentsRect();
    // Example: a 400-pixel column gives rows of 25 pixels with sixteen panels, or 50 with eight;
    // any remainder is left below the last row.
    const int height = column.height() / (extraPanels_ ? 16 : 8);
    for (int i = 0; i < 16; ++i) {
        ChannelPanel* panel = panels_[static_cast<std::size_t>(i)];
        const QSize before = panel->size();
        // Each panel is one pixel narrower than the column. In the eight-panel layout, the hidden
        // panels 9 to 16 are still placed below the eighth row.
        panel->setGeometry(column.left(), column.top() + i * height, column.width() - 1, height);
        if (initialized_ && !panel->isHidden() && (panel->size() == before || !panel->isVisible()))
            panel->ArrangePanel();
    }
}

bool FileChartWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the column's resizes are handled, and every event still reaches the base filter.
    if (watched == panelValues_ && event->type() == QEvent::Resize)
        PanelValuesResize();
    return QWidget::eventFilter(watched, event);
}

void FileChartWindow::keyPressEvent(QKeyEvent* event) {
    // F1 opens the window's help topic; other keys go to the base class.
    if (event->key() == Qt::Key_F1) {
        HelpOpener().Open(kHelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}

void FileChartWindow::closeEvent(QCloseEvent* event) {
    // Cleared first, so readouts and panel arranging stop during the close.
    const bool wasOpen = initialized_;
    initialized_ = false;
    // Decrements only a counted window, and never below zero.
    if (counted_ && host_.FileWindowCount() > 0)
        --host_.FileWindowCount();
    counted_ = false;
    // Only a window that showed a recording tells the host it is closing.
    if (wasOpen)
        host_.ChartWindowClosing(*this);
    // Points go before the recording they may view.
    ForgetPoints();
    recording_.reset();
    // The pen menu hides once no other file window remains.
    if (!host_.HasOtherFileWindow(this))
        host_.HidePenMenu();
    event->accept();
}
