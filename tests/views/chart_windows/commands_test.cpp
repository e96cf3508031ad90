/*
 * Tests of the commands a chart window of a stored recording answers: the read-out under the
 * cursor, the channel boxes, a join, the zoom commands, the pen colours and F1. Each test starts a
 * main window with the real file windows and writes a synthetic recording into the fixture's
 * folder. It then opens the recording through File > Open and drives the window directly or
 * through the main window's actions, checking the chart, the panels and the menus. ReadoutTest
 * shares one two-channel window opened in its SetUp; the other tests open their own windows.
 */
#include "tests/support/accessible_toggle.h"
#include "chart_window_harness.h"

#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_table.h"
#include "main/views/forms/ufile.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <functional>

#include <qcustomplot.h>

namespace {

using CommandsTest = ChartWindowTest;

// The chart position of a time (four tenths of a second later: a pixel covers a fraction of a second
// either way) and a value.
QPoint PositionOf(FileChartWindow& window, double time, double value) {
    QCustomPlot* plot = window.ChartFile()->Plot();
    // Turns the day-count time into the seconds the x axis is laid out in, by the shift and scale
    // shown, then adds 0.4 s so that rounding to a pixel cannot land just before the sample.
    const double seconds = (time - 25569.0) * 86400.0 + 0.4;
    // Each coordinate is rounded to the nearest pixel, x from the time axis and y from the value
    // axis.
    return QPoint(static_cast<int>(std::lround(plot->xAxis->coordToPixel(seconds))),
                  static_cast<int>(std::lround(plot->yAxis->coordToPixel(value))));
}

class ReadoutTest : public CommandsTest {
protected:
    void SetUp() override {
        // Started without a command-line argument, so no recording is open until the menu opens
        // one.
        main = StartWithFileWindows();
        main->resize(1200, 900);
        CDevice recording = RecordingOf({{1.5f, 2.5f, 3.5f, 4.5f}, {10, 20, 30, 40}});
        // Two decimals for channel 1, so its read-out is "3.50", while channel 2 keeps the one
        // decimal of "30.0".
        recording.Decimals[0] = 2;
        recording.Multipliers[1] = 0;  // channel 2 records most often: the sample index is its
        window = OpenThroughMenu(*main, WriteFile("r.hst", recording, GenerationCurrent));
        // The window is used by every ReadoutTest test; a null here stops the test before it is
        // dereferenced.
        ASSERT_NE(window, nullptr);
        // Gives the chart a fixed size, so the pixel positions PositionOf computes fall on the
        // plot.
        window->parentWidget()->resize(1100, 800);
    }
    QString Value(int panel) const { return window->Panel(panel)->LabelValue->text(); }

    std::unique_ptr<TFormMain> main;
    FileChartWindow* window = nullptr;
};

TEST_F(ReadoutTest, OnASampleItsOwnValueAndIndexAreShown) {
    // Series 1 (channel 2) is the reference because of its multiplier set in SetUp.
    EXPECT_EQ(window->ReferenceSeries(), 1);
    // The cursor sits at sample 2's time; the values shown are those of sample 2 in each channel
    // (3.5 and 30), whatever the y of the cursor.
    window->ChartFileMouseMove(PositionOf(*window, SampleTime(2), 20));
    EXPECT_EQ(Value(1), "3.50");
    EXPECT_EQ(Value(2), "30.0");
    EXPECT_EQ(window->LabelNumberAquisition()->text(), QString::fromUtf8("Nº Intervalo Base: 2"));
    EXPECT_TRUE(window->LabelDateTimeAquisition()->text().startsWith("Data: 10/03/2024 12:00:0"));
    // Left of the first sample nothing changes.
    window->ChartFileMouseMove(PositionOf(*window, SampleTime(-2), 20));
    EXPECT_EQ(Value(1), "3.50");
}

// The read-out's sample search over four points a second apart: the cursor exactly on a sample, or
// within its second, finds that sample (never the one before it); before the first, none.
TEST_F(ReadoutTest, FindSampleIndexFindsTheSampleOfTheCursorsSecond) {
    const SeriesPoints& points = window->Points(1);
    // Recording times count days, so one second is 1/86400 of a day.
    constexpr double Second = 1.0 / 86400;
    // The cases are each exact sample time, a time before the first sample (expected -1), and
    // times 0.6 s and 0.9 s into a sample's second, which must still find that sample.
    const std::pair<double, int> cases[] = {{SampleTime(0), 0},
                                            {SampleTime(1), 1},
                                            {SampleTime(2), 2},
                                            {SampleTime(3), 3},
                                            {SampleTime(-1), -1},
                                            {SampleTime(2) + 0.6 * Second, 2},
                                            {SampleTime(0) + 0.9 * Second, 0}};
    for (const auto& [t, index] : cases) {
        const auto point = TFormFile::FindSampleIndex(points, t);
        // -1 stands for no sample found; the message gives the cursor's offset from sample 0 in
        // seconds.
        EXPECT_EQ(point ? point->Number : -1, index) << "at " << (t - SampleTime(0)) / Second << " s";
        if (point) {
            // Channel 2 holds 10, 20, 30, 40, so sample n has the value 10 × (n + 1); this checks
            // that Index points at that sample's entry in Y.
            EXPECT_EQ(points.Y[point->Index], 10.0f * static_cast<float>(index + 1));
        }
    }
}

TEST_F(ReadoutTest, ShowAndHideResetTheValueAndAHiddenReferenceCountsOnlyExactSeconds) {
    window->ChartFileMouseMove(PositionOf(*window, SampleTime(1), 20));
    // Unticking panel 2 hides series 1, the reference series.
    window->Panel(2)->CheckEn->click();
    EXPECT_FALSE(window->ChartFile()->SeriesShown(1));
    EXPECT_EQ(Value(2), "----");
    // At sample 3's exact second the hidden reference still gives the sample number, though its
    // own value stays "----".
    window->ChartFileMouseMove(PositionOf(*window, SampleTime(3), 20));
    EXPECT_EQ(Value(2), "----");  // hidden: no value
    EXPECT_EQ(window->LabelNumberAquisition()->text(), QString::fromUtf8("Nº Intervalo Base: 3"));
    // Ticking the box again shows the series once more.
    window->Panel(2)->CheckEn->click();
    EXPECT_TRUE(window->ChartFile()->SeriesShown(1));
}

// Every way a channel's box changes: the user's click and Space, a screen reader's "Toggle" action
// (which gives no click), and the program's toggle() and setChecked.
const std::pair<const char*, std::function<void(QCheckBox*)>> kBoxChanges[] = {
    {"click", [](QCheckBox* box) { box->click(); }},
    {"Space", [](QCheckBox* box) { QTest::keyClick(box, Qt::Key_Space); }},
    {"accessibility Toggle", [](QCheckBox* box) { ToggleByAccessibility(box); }},
    {"toggle()", [](QCheckBox* box) { box->toggle(); }},
    {"setChecked", [](QCheckBox* box) { box->setChecked(!box->isChecked()); }},
};

// Whatever changed the box, its series, the pen menu, Zoom 100 % and the sheet the table windows
// (and so the .xls export and the report) read count the channel exactly when the box is ticked.
TEST_F(CommandsTest, TheSeriesAndWhatCountsItFollowTheBoxHoweverItChanges) {
    // Three channels: channel 2 (100 to 300) is far above channels 1 and 3, so whether it counts
    // shows in the zoom.
    auto main = StartWithFileWindows();
    FileChartWindow* window =
        OpenThroughMenu(*main, WriteFile("b.hst", RecordingOf({{1, 2, 3}, {100, 200, 300}, {10, 20, 30}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    QCheckBox* box = window->Panel(2)->CheckEn;
    for (const auto& [way, change] : kBoxChanges) {
        SCOPED_TRACE(way);
        // Each way first unticks the box and then ticks it back, so every pass starts from a
        // ticked box.
        for (const bool ticked : {false, true}) {
            SCOPED_TRACE(ticked ? "ticked again" : "unticked");
            // A stale value before each change, so the "----" seen afterwards comes from the
            // change itself.
            window->Panel(2)->LabelValue->setText("200.0");
            change(box);
            ASSERT_EQ(box->isChecked(), ticked);
            EXPECT_EQ(window->SeriesShown(1), ticked);
            EXPECT_EQ(window->Panel(2)->LabelValue->text(), "----");
            // Pen item 1 belongs to channel 2 and follows its box; item 2 (channel 3) stays
            // visible throughout.
            EXPECT_EQ(main->PenMenuItems[1]->isVisible(), ticked);
            EXPECT_EQ(main->PenMenuItems[1]->isEnabled(), ticked);
            EXPECT_TRUE(main->PenMenuItems[2]->isVisible());
            Trigger(*main, "Item100percent");
            // With channel 2 counted, Zoom 100 % must reach above its 300; without it, the top
            // only has to cover channels 1 and 3.
            EXPECT_EQ(window->Axes().Left.Max > 300, ticked) << window->Axes().Left.Max;
            // A table built from the window reads the window's Shown flags, entry 1 being channel
            // 2.
            EXPECT_EQ(FileChartTable(*window).Source().Shown.at(1), ticked);
        }
    }
}

// A join leaves out the channel whose box a screen reader unticked.
TEST_F(CommandsTest, AJoinLeavesOutAChannelUntickedWithoutAClick) {
    auto main = StartWithFileWindows();
    const CDevice first = RecordingOf({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Two samples a channel against the first recording's three.
    CDevice later = RecordingOf({{1, 2}, {3, 4}, {5, 6}});
    // Adding 1 to a day-count time moves each sample one day later, so the second recording starts
    // after the first ends.
    for (auto& times : later.Times)
        for (double& t : times)
            t += 1;
    // The first and last times move with the samples, so the recording stays consistent with its
    // samples.
    later.FirstTime += 1;
    later.LastTime += 1;
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("a.hst", first, GenerationCurrent)), nullptr);
    FileChartWindow* active = OpenThroughMenu(*main, WriteFile("l.hst", later, GenerationCurrent));
    ASSERT_NE(active, nullptr);
    // A screen reader's toggle gives no click; the join must still see channel 2 of the active
    // recording as unticked.
    ToggleByAccessibility(active->Panel(2)->CheckEn);
    AnswerTitle(*main, "Lotes");
    // The join opens a new window and makes it active, hence the check that it is not the window
    // it started from.
    Trigger(*main, "ItemJoinGraphic");
    auto* joined = dynamic_cast<FileChartWindow*>(main->ActiveChildWidget());
    ASSERT_NE(joined, nullptr);
    ASSERT_NE(joined, active);
    int channels = 0;
    // Counts the channel slots holding samples: three from the first recording plus two from the
    // later one (its channel 2 left out) make 5.
    for (int k = 0; k < 20; ++k)
        channels += joined->Recording()->SampleCounts[static_cast<std::size_t>(k)] > 0 ? 1 : 0;
    EXPECT_EQ(channels, 5);
}

TEST_F(ReadoutTest, TheOldestGenerationReadsOutOnlyOverThePlottingArea) {
    FileChartWindow* old = OpenThroughMenu(*main, WriteFile("o.hst", RecordingOf({{1, 2, 3}}), GenerationOldest));
    ASSERT_NE(old, nullptr);
    // The top-left corner of the window lies outside the plotting area.
    old->ChartFileMouseMove(QPoint(1, 1));  // over the axis labels
    EXPECT_EQ(old->Panel(1)->LabelValue->text(), "----");
    // Over the plot, sample 1 of the oldest generation's channel reads 2.0.
    old->ChartFileMouseMove(PositionOf(*old, SampleTime(1), 2));
    EXPECT_EQ(old->Panel(1)->LabelValue->text(), "2.0");
}

TEST_F(CommandsTest, ZoomCommandsOfTheMainWindowActOnTheActiveChart) {
    auto main = StartWithFileWindows();
    FileChartWindow* window =
        OpenThroughMenu(*main, WriteFile("z.hst", RecordingOf({{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    // Just opened, the time axis spans exactly samples 0 to 10 and the view counts as unchanged.
    const ChartAxes opened = window->Axes();
    EXPECT_DOUBLE_EQ(opened.Bottom.Min, SampleTime(0));
    EXPECT_DOUBLE_EQ(opened.Bottom.Max, SampleTime(10));
    EXPECT_FALSE(window->GetViewChanged());

    Trigger(*main, "ItemZoomIn");
    // span is ten seconds in days; zooming in moves the start by a tenth of it, to sample 1.
    const double span = SampleTime(10) - SampleTime(0);
    EXPECT_NEAR(window->Axes().Bottom.Min, SampleTime(0) + span / 10, 1e-9);
    EXPECT_NEAR(window->Axes().Left.Max, 110 - 12, 1e-4);
    EXPECT_TRUE(window->GetViewChanged());
    // The foot names the first and last samples inside the zoomed range, 12:00:01 and 12:00:09.
    EXPECT_EQ(window->ChartFile()->Foot(), QString::fromUtf8("1ª aq.: 10/03/2024 12:00:01   Última aq.: 10/03/2024 12:00:09"));

    Trigger(*main, "Item100percent");
    EXPECT_DOUBLE_EQ(window->Axes().Bottom.Min, SampleTime(0));
    // Zoom 100 % brings back the full span; the value axis starts at -10 below the data's 0.
    EXPECT_NEAR(window->Axes().Left.Min, -10, 1e-4);

    // A drag from sample 2 to sample 5 sets the time axis to exactly those times, and the foot
    // follows them.
    window->ZoomToDrag(SampleTime(2), SampleTime(5), 1, 2);
    EXPECT_EQ(window->Axes().Bottom, (AxisRange{SampleTime(2), SampleTime(5)}));
    EXPECT_EQ(window->ChartFile()->Foot(), QString::fromUtf8("1ª aq.: 10/03/2024 12:00:02   Última aq.: 10/03/2024 12:00:05"));
    // Undoing the drag returns to the range before it, ending at sample 10 again.
    emit window->ChartFile()->UndoZoomDragged();
    EXPECT_DOUBLE_EQ(window->Axes().Bottom.Max, SampleTime(10));
}

// The chart on screen after a zoom already shows the new foot: drawing it again changes nothing.
TEST_F(CommandsTest, TheDrawnFootFollowsEveryZoom) {
    auto main = StartWithFileWindows();
    FileChartWindow* window =
        OpenThroughMenu(*main, WriteFile("f.hst", RecordingOf({{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    QCustomPlot* plot = window->ChartFile()->Plot();
    // Grabs the chart as shown, redraws it and grabs again: equal images mean the zoom had already
    // drawn the new foot.
    const auto drawnIsCurrent = [&] {
        const QImage shown = plot->grab().toImage();
        window->ChartFile()->Replot();
        return shown == plot->grab().toImage();
    };
    window->ZoomIn();
    EXPECT_TRUE(drawnIsCurrent());
    window->ZoomToDrag(SampleTime(2), SampleTime(5), 1, 2);
    EXPECT_TRUE(drawnIsCurrent());
    // SetRange takes the time range and then the value range.
    window->SetRange({{SampleTime(3), SampleTime(6)}, {0, 50}});
    EXPECT_TRUE(drawnIsCurrent());
}

TEST_F(CommandsTest, APenItemChoosesTheColourOfThatSeries) {
    auto main = StartWithFileWindows();
    // The oldest generation, whose first series colour is checked on the next line.
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("p.hst", RecordingOf({{1, 2}, {3, 4}}), GenerationOldest));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ChartFile()->SeriesColour(0), 33023u);  // the oldest generation's first colour
    ui.AnswerColour(0x0000FFu);  // red
    // Pena21 recolours series 1 (channel 2) with the colour answered; its panel's value takes the
    // same colour.
    Trigger(*main, "Pena21");
    EXPECT_EQ(window->ChartFile()->SeriesColour(1), 0x0000FFu);
    EXPECT_EQ(window->Panel(2)->ValueColour(), QColor(255, 0, 0));
    ui.AnswerColour(std::nullopt);  // cancelled: nothing changes
    // The colour dialog cancelled, Pena11 leaves series 0 at its opening colour.
    Trigger(*main, "Pena11");
    EXPECT_EQ(window->ChartFile()->SeriesColour(0), 33023u);
}

}  // namespace

namespace {

TEST_F(CommandsTest, F1OpensTheChartWindowsHelpTopic) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("h.hst", RecordingOf({{1, 2}}), GenerationV181));
    ASSERT_NE(window, nullptr);
    // Clears earlier messages, so only the one F1 gives is counted.
    ui.Clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key press goes straight to the chart window rather than through the main window.
    QCoreApplication::sendEvent(window, &f1);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);  // no help installed here: it says so
    EXPECT_TRUE(ui.MessageTexts()[0].contains("Plotmir.chm")) << ui.MessageTexts()[0].toStdString();
}

}  // namespace
