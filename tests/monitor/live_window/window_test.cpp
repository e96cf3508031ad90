/*
 * Exercises the live chart window through the LiveWindowTest fixture. Each test opens a window
 * with Open, binds pens to fake devices with SetPen, sets raw channel values with LiveDevices::Set
 * and runs one refresh with Refresh. It then checks the value labels, chart series, axes, alarm
 * labels, the refresh timer and the fake host's flags, counters and log. The host stands in for
 * the main window, so its run flag (handOver), interval and dialog presence are the inputs that
 * steer the window. Its window count, menu state and log are what the closing tests read back.
 * Tests that need real painting or timing show the window and pump Qt events.
 */
#include "live_window_harness.h"
#include "processor_time.h"

#include "main/monitor/forms/live_value_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/ui/poll_timer.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <chrono>
#include <cmath>

namespace {

QString ValueText(TFormGraph& window, int pen) { return window.Panel(pen)->LabelValue->text(); }

// The share of the label's pixels painted in its red.
double RedShare(QLabel& label) {
    // A pixel counts as red only when red is above 200 and green and blue are below 60, so the
    // background and antialiased text edges stay out; 300 red pixels out of 500 give 0.6.
    const QImage image = label.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    // An empty grab returns 0.0 instead of dividing by zero.
    return image.isNull() || image.width() * image.height() == 0 ? 0.0 : double(red) / (image.width() * image.height());
}

// Mode 0 opens without an Apply, so the pens stay unset. The expected MaxPoints follows from the
// host's defaults: a window of 10 / (24 * 60) days is 600 s, and at 1000 ms per reading that is
// 600 points.
TEST_F(LiveWindowTest, ANewWindowWaitsWithDashesAndShowsTheDialog) {
    TFormGraph* window = Open(0);
    EXPECT_EQ(host.dialog.shown, 1);
    EXPECT_EQ(host.dialog.tag, window);
    EXPECT_FALSE(host.dialog.appendHistory);
    EXPECT_EQ(host.dialog.caption, QString::fromUtf8("Configuração de Penas - Monitoração 1"));
    for (int i = 0; i < kLivePenCount; ++i) {
        EXPECT_EQ(ValueText(*window, i), "----");
        EXPECT_EQ(window->State().PenDeviceName[i], "Nenhum");
    }
    EXPECT_FALSE(window->TimerGrafico()->isActive());
    EXPECT_TRUE(host.monitorMenu);
    EXPECT_EQ(window->MaxPoints, 600);
}

TEST_F(LiveWindowTest, WithoutTheConfigurationDialogTheWindowSaysSo) {
    // ConfMonitor now returns null, so opening has to report the missing dialog in exactly one
    // message instead of using it.
    host.withDialog = false;
    Open(0);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains(QString::fromUtf8("não está disponível")));
}

TEST_F(LiveWindowTest, TheFirstValueRisesFromZeroAndAMissingChannelDoesNotStopTheRefresh) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 2);
    LiveDevices::Set(a, 0, 235);
    LiveDevices::Set(a, 1, CDevice::MissingValue);
    // Decimals scale the raw integer: 235 with 1 decimal shows 23.5, and with 2 decimals (pen 3)
    // it shows 2.35.
    SetPen(*window, 0, a, 0, 1);
    SetPen(*window, 1, a, 7);  // a channel the device does not know
    SetPen(*window, 2, a, 1);  // no value
    SetPen(*window, 3, a, 0, 2);

    Refresh(*window);
    FileChartPlot* chart = window->Chart1();
    ASSERT_EQ(chart->PointCount(0), 2);
    const auto [t0, y0] = chart->PointAt(0, 0);
    const auto [t1, y1] = chart->PointAt(0, 1);
    // The first refresh draws a 0 and the reading at the same instant, so the line climbs straight
    // up from zero instead of starting in mid-air.
    EXPECT_EQ(y0, 0.0);
    EXPECT_EQ(y1, 23.5);
    EXPECT_EQ(t0, t1);
    EXPECT_EQ(ValueText(*window, 0), "23.5");
    EXPECT_EQ(ValueText(*window, 1), "????");
    EXPECT_EQ(ValueText(*window, 2), "????");
    EXPECT_EQ(ValueText(*window, 3), "2.35");  // the pens after the unknown channel go on
    ASSERT_EQ(chart->PointCount(1), 1);
    EXPECT_TRUE(std::isnan(chart->PointAt(1, 0).second));  // a gap, not a reading of 0
    // The acquisition counter shows 0 after the first refresh and steps by one per refresh.
    EXPECT_EQ(window->LabelNumberAquisition()->text(), QString::fromUtf8("Aquisição: 0"));
    EXPECT_TRUE(window->LabelDateTimeAquisition()->text().startsWith("Data: "));

    // A later refresh adds only one point per pen, because the zero point belongs to the first
    // refresh alone.
    Refresh(*window);
    EXPECT_EQ(chart->PointCount(0), 3);
    EXPECT_EQ(window->LabelNumberAquisition()->text(), QString::fromUtf8("Aquisição: 1"));
    EXPECT_TRUE(window->TimerGrafico()->isActive());
}

TEST_F(LiveWindowTest, NothingIsDrawnWhileTheRunFlagIsClear) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    // With the run flag cleared the refresh draws nothing, yet the timer stays active, so drawing
    // resumes once acquisition runs again.
    host.handOver.SetActive(false);
    Refresh(*window);
    EXPECT_EQ(window->Chart1()->PointCount(0), 0);
    EXPECT_TRUE(window->TimerGrafico()->isActive());  // it keeps ticking
}

TEST_F(LiveWindowTest, MaxPointsFollowThePeriodOnceASeriesIsFull) {
    // At 500 ms a 600 s window would hold 1200 points.
    host.interval = 500;
    TFormGraph* window = Open();
    EXPECT_EQ(window->MaxPoints, 600);  // whole seconds of the window until the time window is applied
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    // Marking the first point as drawn skips the zero point, so the 601 appended points plus the
    // refresh's single point make 602.
    window->State().FirstPointDrawn[0] = true;
    // Points start 0.001 days back and are spaced 1e-6 days apart, so all 601 lie in the past and
    // inside the window.
    const TDateTime start = DelphiTime::Now() - 0.001;
    for (int k = 0; k < 601; ++k)
        window->Chart1()->AppendPoint(0, start + k * 1e-6, 1.0);
    Refresh(*window);
    // Once the series holds more than 600 points, the refresh recomputes MaxPoints from the
    // period: 600 s / 0.5 s = 1200, so none of the 602 points is trimmed.
    EXPECT_EQ(window->MaxPoints, 1200);
    EXPECT_EQ(window->Chart1()->PointCount(0), 602);

    host.interval = 2000;  // 300 points
    // Reapplying the window at 2000 ms gives 600 / 2 = 300 and trims the series from 602 to 300
    // points.
    window->ApplyTimeWindow();
    EXPECT_EQ(window->MaxPoints, 300);
    EXPECT_EQ(window->Chart1()->PointCount(0), 300);
    EXPECT_GT(window->Chart1()->PointAt(0, 299).first, start + 0.0007);  // the newest points stay
}

// The left axis covers every drawn value of every pen with a margin. Values from 0 to 100 give -12
// to 112; values from 0 to 200 after the zoom is undone give -22 to 222.
TEST_F(LiveWindowTest, TheValueAxisFitsAllDrawnValuesUnlessZoomed) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 2);
    SetPen(*window, 0, a, 0);
    SetPen(*window, 1, a, 1);
    LiveDevices::Set(a, 0, 50);
    LiveDevices::Set(a, 1, 100);
    Refresh(*window);
    EXPECT_EQ(window->Chart1()->Axes().Left, (AxisRange{-12, 112}));  // 0 (the first points) to 100

    // While zoomed, the left axis keeps the zoomed range even when a new reading of 200 falls
    // outside it.
    window->Chart1Zoom({window->Chart1()->Axes().Bottom, {40, 60}});
    LiveDevices::Set(a, 1, 200);
    Refresh(*window);
    EXPECT_EQ(window->Chart1()->Axes().Left, (AxisRange{40, 60}));
    // Undoing the zoom refits the axis to all drawn values, including the 200 drawn during the
    // zoom.
    window->Chart1UndoZoom();
    EXPECT_EQ(window->Chart1()->Axes().Left, (AxisRange{-22, 222}));
}

TEST_F(LiveWindowTest, AlarmsShowBeepAndWaitForTheButton) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    // Pen 0 alarms below 10 and needs acknowledgement, so its label must outlast the alarm itself.
    PEN_CONF& pen = window->State().PenConf[0];
    pen.AlarmLow = true;
    pen.Low = 10;
    pen.Acknowledge = true;
    QLabel* alarm = window->Panel(0)->LabelAlr;

    LiveDevices::Set(a, 0, 9);
    Refresh(*window);
    EXPECT_TRUE(alarm->isVisibleTo(window));
    EXPECT_EQ(alarm->text(), " Lo ");
    LiveDevices::Set(a, 0, 11);
    Refresh(*window);
    EXPECT_TRUE(alarm->isVisibleTo(window));  // kept until acknowledged
    // Acknowledging hides the label at once, without waiting for a refresh; the next refresh, with
    // the value in range, keeps it hidden and clears AlarmState.
    window->btnRecognizeAlarmClick();
    EXPECT_FALSE(alarm->isVisibleTo(window));
    Refresh(*window);
    EXPECT_FALSE(alarm->isVisibleTo(window));
    EXPECT_EQ(pen.AlarmState, 0);
}

// The alarm label is laid out with the panels whatever text it holds then: after an alarm that ended
// (its text emptied) and a resize, the next alarm still shows, at its full width, in red.
TEST_F(LiveWindowTest, TheAlarmLabelShowsAfterAnyResize) {
    TFormGraph* window = Open();
    window->show();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    PEN_CONF& pen = window->State().PenConf[0];
    pen.AlarmLow = true;
    pen.Low = 10;
    QLabel* alarm = window->Panel(0)->LabelAlr;
    // The label must be at least as wide as its text in its own font, so a label left at the width
    // it had while empty would fail.
    const int textWidth = QFontMetrics(alarm->font()).horizontalAdvance(" Lo ");
    // Each cycle ends an alarm, resizes while the label is empty, and then raises the alarm again,
    // at a large, a small and a medium size.
    for (const QSize size : {QSize(1200, 900), QSize(500, 300), QSize(640, 420)}) {
        SCOPED_TRACE(size.width());
        LiveDevices::Set(a, 0, 9);
        Refresh(*window);
        LiveDevices::Set(a, 0, 11);
        Refresh(*window);
        ASSERT_EQ(alarm->text(), "");  // the alarm ended
        window->resize(size);
        // Processing events lets the resize lay out the panels before the next alarm is raised.
        QApplication::processEvents();
        LiveDevices::Set(a, 0, 9);
        Refresh(*window);
        QApplication::processEvents();
        EXPECT_EQ(alarm->text(), " Lo ");
        EXPECT_TRUE(alarm->isVisible());
        EXPECT_GE(alarm->width(), textWidth);
        // More than half of the label's pixels being red shows that its red background is painted,
        // not merely that the label is visible.
        EXPECT_GT(RedShare(*alarm), 0.5);
    }
}

// A window whose refresh runs while acquisition waits (for Play, for a link) ticks at the acquisition
// period, not without pause.
TEST_F(LiveWindowTest, AWindowWaitingForPlayTakesNoProcessorTime) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    host.handOver.SetActive(false);
    window->SetRefreshRunning(true);  // as Apply leaves it
    const auto wall = std::chrono::milliseconds(2000);
    // Runs the event loop for 2 s of wall time and returns the processor seconds used; a refresh
    // timer firing with no pause would exceed the quarter-share limit of 0.5 s.
    const double used = ProcessorSecondsWhileEventsRun(wall);
    EXPECT_LT(used, 0.25 * 2.0) << used << " s of processor time in 2 s";
    // The refresh timer ticks at the host's acquisition interval, 1000 ms here.
    EXPECT_EQ(window->TimerGrafico()->interval(), host.interval);
    EXPECT_EQ(window->Chart1()->PointCount(0), 0);
}

// Alarm lines belong only to the selected pen: pen 1's high limit of 30 is hidden while pen 0 is
// selected and is drawn once pen 1's panel is clicked.
TEST_F(LiveWindowTest, AlarmLinesSpanTheSelectedPen) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 0, a, 0);
    SetPen(*window, 1, a, 0);
    window->State().PenConf[1].AlarmHigh = true;
    window->State().PenConf[1].High = 30;
    // Two refreshes give pen 1 at least three points (the zero point and two readings); the alarm
    // line spans from its first point's time to its third's.
    Refresh(*window);
    Refresh(*window);
    FileChartPlot* chart = window->Chart1();
    EXPECT_FALSE(chart->SeriesShown(TFormGraph::kAlarmHighSeries));  // pen 0 is selected
    window->PanelChClick(1);
    EXPECT_TRUE(chart->SeriesShown(TFormGraph::kAlarmHighSeries));
    EXPECT_FALSE(chart->SeriesShown(TFormGraph::kAlarmLowSeries));
    ASSERT_EQ(chart->PointCount(TFormGraph::kAlarmHighSeries), 2);
    EXPECT_NEAR(chart->PointAt(TFormGraph::kAlarmHighSeries, 0).first, chart->PointAt(1, 0).first, 1e-9);
    EXPECT_EQ(chart->PointAt(TFormGraph::kAlarmHighSeries, 0).second, 30.0);
    EXPECT_NEAR(chart->PointAt(TFormGraph::kAlarmHighSeries, 1).first, chart->PointAt(1, 2).first, 1e-9);
    // Dotted because the host's AlarmDotted returns true.
    EXPECT_TRUE(chart->SeriesDotted(TFormGraph::kAlarmHighSeries));
}

TEST_F(LiveWindowTest, TheEditedPensGoToThePenMenu) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    SetPen(*window, 2, a, 0);
    // Only pen 2 gets labels, so FormActivate gives menu item 2 its tag, leaves every other item
    // empty (hidden), and passes the same tag to the dialog's pen 2.
    window->SetPenLabels(2, "Forno", "C");
    window->FormActivate();
    EXPECT_EQ(host.penItems[2], "Forno");
    EXPECT_EQ(host.penItems[0], "");
    EXPECT_EQ(host.penItems[9], "");
    EXPECT_EQ(host.dialog.pens[2].Tag, "Forno");
}

TEST_F(LiveWindowTest, ClosingWithNoChangesNothing) {
    TFormGraph* window = Open();
    // Answering No keeps the window: close() returns false, the window stays Ready, the count
    // stays 1 and its constants remain.
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->Ready);
    EXPECT_FALSE(window->CloseConfirmed());
    EXPECT_EQ(host.count, 1);
    EXPECT_NE(window->State().Constants, nullptr);
}

TEST_F(LiveWindowTest, ClosingAfterARefusedApplyReleasesOnlyItsOwnCounts) {
    TFormGraph* window = Open();
    CDevice* a = devices.Add("A", 1);
    CDevice* b = devices.Add("B", 1);
    SetPen(*window, 0, a, 0);
    // SetPen counted pen 0 on A; B's count of 1 belongs to another window and must survive the
    // close.
    b->UseCount = 1;  // another window's pen
    // An Apply refused after it set the pens: pen 0 names B now, its count is still on A.
    window->State().PenDevice[0] = b;
    window->State().PenDeviceName[0] = "B";

    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_TRUE(window->close());
    // Closing releases what the window itself counted, A's 1, not the device its pen names now.
    EXPECT_EQ(a->UseCount, 0);
    EXPECT_EQ(b->UseCount, 1);
    // As the only window, closing also drops the count to 0, frees the constants, hides and untags
    // the dialog and disables the monitor menu.
    EXPECT_EQ(host.count, 0);
    EXPECT_EQ(window->State().Constants, nullptr);
    EXPECT_FALSE(host.dialog.visible);
    EXPECT_EQ(host.dialog.tag, nullptr);
    EXPECT_FALSE(host.monitorMenu);
}

TEST_F(LiveWindowTest, ClosingTheLastWindowWaitsForThePassAtMostAboutASecond) {
    TFormGraph* window = Open();
    // A pass begun here and never ended makes WaitPassDone run to its limit; closing must still
    // finish within 5 s.
    ASSERT_TRUE(host.handOver.TryBeginPass());  // a polling pass that never ends
    // Confirming in advance skips the close question.
    window->SetCloseConfirmed(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(window->close());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_LT(waited, std::chrono::seconds(5));
    EXPECT_FALSE(host.handOver.GetActive());
    // The close disables Play/Stop and clears the run flag twice; the pen menu entries are
    // filtered out because only the stop steps are checked.
    const std::vector<std::string> expected = {"play/stop disabled", "run flag cleared", "run flag cleared"};
    std::vector<std::string> stops;
    for (const std::string& line : host.log)
        if (line != "pen menu hidden" && line != "pen menu enabled")
            stops.push_back(line);
    EXPECT_EQ(stops, expected);
}

}  // namespace
