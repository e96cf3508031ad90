/*
 * Tests of opening stored recordings into chart windows: the window class each file generation
 * gets, a file named on the command line, the open dialog's second filter, files that cannot be
 * read, channels without drawn samples, and the panel layout of many channels. Each test starts a
 * main window with the real file windows and writes its recordings into the fixture's folder.
 * Several tests check after every open or close that the main window's FileWindowCount equals the
 * number of windows actually open, and the pen menu is checked against the shown channels.
 */
#include "chart_window_harness.h"

#include "main/history/history.h"
#include "main/views/forms/channel_panel.h"
#include "main/views/forms/file_chart_plot.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include <qcustomplot.h>

namespace {

using OpenTest = ChartWindowTest;

// One generation's expected window: its class name, object-name prefix, the value of its Tag
// property and how many series its chart has.
struct GenerationCase {
    HistoryGeneration generation;
    const char* className;
    const char* name;
    int tag;
    int series;
};

TEST_F(OpenTest, EachGenerationOpensInTheWindowOfItsClass) {
    // The oldest generation gets 16 series and tag 10, the two later ones 20 series and tag 11.
    const GenerationCase cases[] = {
        {GenerationCurrent, "TFormFile", "FormFile", 11, 20},
        {GenerationV181, "TFormFileOLD2", "FormFileOLD2", 11, 20},
        {GenerationOldest, "TFormFileOld", "FormFileOld", 10, 16},
    };
    auto main = StartWithFileWindows();
    int open = 0;
    for (const GenerationCase& c : cases) {
        SCOPED_TRACE(c.className);
        // Three channels of 50 samples with the flag set: some samples are missing, so fewer than
        // 50 points are drawn and the series has breaks.
        const std::string path = WriteFile(std::string(c.name) + ".hst", synthetic::Recording(3, 50, true), c.generation);
        FileChartWindow* window = OpenThroughMenu(*main, path);
        ASSERT_NE(window, nullptr);
        ++open;
        EXPECT_STREQ(window->metaObject()->className(), c.className);
        EXPECT_TRUE(window->objectName().startsWith(c.name)) << window->objectName().toStdString();
        EXPECT_EQ(window->property("Tag").toInt(), c.tag);
        // The window's title is the full path it was opened from.
        EXPECT_EQ(window->windowTitle().toStdString(), path);
        EXPECT_EQ(main->FileWindowCount, open);

        FileChartPlot* chart = window->ChartFile();
        EXPECT_EQ(chart->SeriesCount(), c.series);
        EXPECT_EQ(chart->Title(), "Forno 3");
        EXPECT_EQ(chart->Foot(), QString::fromUtf8("1ª aq.: 10/03/2024 12:00:00   Última aq.: 10/03/2024 12:00:49"));
        // Only the three recorded channels are shown; the remaining series stay hidden.
        for (int i = 0; i < c.series; ++i)
            EXPECT_EQ(chart->SeriesShown(i), i < 3) << i;
        EXPECT_LT(window->Points(0).Count(), 50u);  // the missing samples are not drawn
        EXPECT_FALSE(window->Points(0).Breaks.empty());
        EXPECT_EQ(window->Points(1).FirstTime(), SampleTime(0));

        // With three channels only panels 1 to 8 are visible; the boxes of channels 1 to 3 are
        // ticked and enabled, and panels past the recording's channel slots stay enabled too.
        for (int n = 1; n <= 16; ++n) {
            EXPECT_EQ(window->Panel(n)->isVisibleTo(window), n <= 8) << n;
            EXPECT_EQ(window->Panel(n)->CheckEn->isChecked(), n <= 3) << n;
            EXPECT_EQ(window->Panel(n)->CheckEn->isEnabled(), n <= 3 || n > static_cast<int>(window->Recording()->Values.size())) << n;
        }
        EXPECT_EQ(window->Panel(2)->LabelTag->text(), "Canal 2");
        EXPECT_EQ(window->Panel(2)->LabelEngUnit->text(), QString::fromUtf8("°C"));
        EXPECT_EQ(window->Panel(2)->LabelValue->text(), "----");

        // The pen menu follows the window's shown channels.
        EXPECT_TRUE(main->findChild<QMenu*>("PenasMenuItem")->isEnabled());
        // Pen item 2 carries channel 3's tag; item 3 has no channel and is hidden and disabled.
        EXPECT_EQ(main->PenMenuItems[2]->text(), "Canal 3");
        EXPECT_TRUE(main->PenMenuItems[2]->isVisible());
        EXPECT_FALSE(main->PenMenuItems[3]->isVisible());
        EXPECT_FALSE(main->PenMenuItems[3]->isEnabled());
    }
    // Closing uncounts each window; the pen menu goes once no current-generation window is left.
    for (QMdiSubWindow* frame : main->mdiArea()->subWindowList()) {
        frame->close();
        EXPECT_EQ(main->FileWindowCount, --open);
    }
    EXPECT_EQ(OpenWindowCount(*main), 0);
    EXPECT_FALSE(main->findChild<QMenu*>("PenasMenuItem")->isEnabled());
}

TEST_F(OpenTest, ARecordingNamedOnTheCommandLineOpens) {
    // A file name with a space, passed as the whole argument.
    const std::string path = WriteFile("Forno 3.hst", synthetic::Recording(2, 10, false), GenerationCurrent);
    auto main = StartWithFileWindows(path);
    auto* window = dynamic_cast<FileChartWindow*>(main->ActiveChildWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->metaObject()->className(), "TFormFile");
    // Only the command-line recording is open, counted once.
    EXPECT_EQ(main->FileWindowCount, 1);
    EXPECT_EQ(main->PenMenuItems[1]->text(), "Canal 2");
}

TEST_F(OpenTest, TheSecondFilterOfTheOpenDialogLoadsAMonitoringConfiguration) {
    auto main = StartWithFileWindows();
    log.clear();
    // The filter index chosen in the dialog decides that a monitoring configuration is loaded,
    // although the name ends in .hst.
    ui.AnswerOpenFile(Ui::FileAnswer{"/tmp/planta.hst", 2});  // the filter decides, not the name
    Trigger(*main, "ItemOpen");
    // The devices are deleted before the configuration is loaded, in that order.
    EXPECT_EQ(log, (EventLog{"devices.delete", "load.mon /tmp/planta.hst"}));
    EXPECT_EQ(main->FileWindowCount, 0);
}

TEST_F(OpenTest, AFileThatCannotBeReadOpensNothingAndLeavesTheCountAlone) {
    auto main = StartWithFileWindows();
    ASSERT_NE(OpenThroughMenu(*main, WriteFile("good.hst", synthetic::Recording(2, 10, false), GenerationCurrent)), nullptr);
    // Four failures: a current header cut short, ten zero bytes, a v1.81 header followed by
    // filler, and a path that does not exist.
    const std::string bad[] = {
        WriteBytes("short.hst", std::string("Vers\xE3o : 1.99\0\0\0", 17)),  // a current header cut short
        WriteBytes("zeros.hst", std::string(10, '\0')),                       // "oldest", but no header at all
        WriteBytes("v181.hst", std::string("Vers\xE3o - 1.81", 13) + std::string(40, 'x')),
        folder.filePath("missing.hst").toStdString(),
    };
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        // Messages of earlier cases cleared, so each file's one message is counted alone.
        ui.Clear();
        EXPECT_EQ(OpenThroughMenu(*main, path), nullptr);
        // The good window opened first stays the only one counted.
        EXPECT_EQ(main->FileWindowCount, 1);
        EXPECT_EQ(OpenWindowCount(*main), 1);
        EXPECT_EQ(ui.MessageTexts().size(), 1u) << "the reason is shown once";
    }
}

TEST_F(OpenTest, ChannelWithoutDrawnSamplesIsHiddenButKeepsItsMissingSamplesForASave) {
    auto main = StartWithFileWindows();
    // -9999 marks a missing sample: channel 1 has two drawn points, channel 2 none.
    const CDevice recording = RecordingOf({{10, -9999, 30}, {-9999, -9999, -9999}});
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("a.hst", recording, GenerationCurrent));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Points(0).Count(), 2u);
    // The value axis spans 10 to 30 with a tenth of the 20 range added on each side: 8 to 32.
    EXPECT_NEAR(window->Axes().Left.Min, 8.0, 1e-4);
    EXPECT_NEAR(window->Axes().Left.Max, 32.0, 1e-4);
    EXPECT_FALSE(window->ChannelHasValues(1));
    EXPECT_FALSE(window->ChartFile()->SeriesShown(1));
    EXPECT_FALSE(window->Panel(2)->CheckEn->isChecked());
    EXPECT_FALSE(window->Panel(2)->CheckEn->isEnabled());
    // With channel 2 empty, the reference series falls back to series 0.
    EXPECT_EQ(window->ReferenceSeries(), 0);

    // Saving the window's recording writes the channel's samples as missing, not as 0.0.
    HIST_ID request;
    request.FilePath = folder.filePath("saved.hst").toStdString();
    // Writes the window's recording as a new file and reads it back into a fresh device.
    ASSERT_TRUE(CHistory(request, HistoryCreate).WriteDevice(*window->Recording()));
    CDevice saved{DEV_ID{}};
    ASSERT_TRUE(CHistory(request, HistoryRead).ReadFile(saved));
    EXPECT_EQ(saved.Values[1], (std::vector<float>{-9999, -9999, -9999}));
}

TEST_F(OpenTest, ChannelsBeyondTheEleventhShowAllSixteenPanels) {
    auto main = StartWithFileWindows();
    // Twelve channels are more than the eight panels shown otherwise, so the extra panels open.
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("w.hst", synthetic::Recording(12, 5, false), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ExtraPanels());
    for (int n = 9; n <= 16; ++n)
        EXPECT_TRUE(window->Panel(n)->isVisibleTo(window)) << n;
    // Twelve channels are written as the live recorder lays them out: 1-8 in slots 0-7, 9-12 in
    // slots 10-13.
    EXPECT_TRUE(window->Panel(12)->CheckEn->isChecked());
    // Slots 8 and 9 are empty, so panels 9 and 10 are unticked; channels 9 to 12 fill panels 11 to
    // 14, and panel 15 stays unticked.
    EXPECT_FALSE(window->Panel(9)->CheckEn->isChecked());
    EXPECT_TRUE(window->Panel(14)->CheckEn->isChecked());
    EXPECT_FALSE(window->Panel(15)->CheckEn->isChecked());
}

// At the window's designed size the sixteen panels keep their tags and units (in a smaller font
// where the designed one does not fit above the value); only much lower panels drop them.
TEST_F(OpenTest, AtItsDesignedSizeEachOfSixteenPanelsShowsItsTagAndUnit) {
    auto main = StartWithFileWindows();
    FileChartWindow* window = OpenThroughMenu(*main, WriteFile("w.hst", synthetic::Recording(12, 5, false), GenerationCurrent));
    ASSERT_NE(window, nullptr);
    QWidget* frame = window->parentWidget();
    // The frame opens at the size its policy designs, not maximized.
    ASSERT_EQ(frame->size(), window->Policy().Size);
    ASSERT_FALSE(frame->isMaximized());
    auto expectTags = [window](bool shown) {
        for (int n = 1; n <= 16; ++n) {
            ChannelPanel* panel = window->Panel(n);
            EXPECT_EQ(panel->LabelTag->isVisibleTo(panel), shown) << n;
            EXPECT_EQ(panel->LabelEngUnit->isVisibleTo(panel), shown) << n;
            if (!shown)
                continue;
            const QRect inside = panel->contentsRect();
            for (QLabel* label : {panel->LabelTag, panel->LabelEngUnit, panel->LabelValue}) {
                // Each label is at least one line of its own font high and lies inside its panel.
                EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << n;  // no line cut
                EXPECT_TRUE(inside.contains(label->geometry())) << n;
            }
            // The tag sits no lower than the value it labels.
            EXPECT_LE(panel->LabelTag->geometry().bottom(), panel->LabelValue->geometry().bottom()) << n;
        }
    };
    expectTags(true);
    EXPECT_EQ(window->Panel(12)->LabelTag->text().toStdString(), window->Recording()->Tags[11]);

    // Maximized, the panels are higher: the designed font again.
    frame->showMaximized();
    main->resize(1280, 1024);
    // Lets the layout apply the new size before the panels are checked.
    QCoreApplication::processEvents();
    expectTags(true);
    EXPECT_EQ(window->Panel(1)->LabelTag->font().pointSize(), QFontInfo(window->font()).pointSize());

    // Far lower than designed, a panel drops its tag and unit.
    frame->showNormal();
    // 260 pixels is far lower than the designed height.
    frame->resize(window->Policy().Size.width(), 260);
    QCoreApplication::processEvents();
    expectTags(false);
}

TEST_F(OpenTest, TheCountFollowsTheOpenWindowsWhateverTheOrder) {
    auto main = StartWithFileWindows();
    const std::string current = WriteFile("c.hst", synthetic::Recording(2, 5, false), GenerationCurrent);
    const std::string oldest = WriteFile("o.hst", synthetic::Recording(2, 5, false), GenerationOldest);
    const std::string v181 = WriteFile("v.hst", synthetic::Recording(2, 5, false), GenerationV181);
    const std::string bad = WriteBytes("bad.hst", "Vers\xE3o : ");
    // Opens of each generation, a bad file that opens nothing, closes of the last window and a
    // zoom, in a mixed order: the count goes 1, 1, 2, 1, 2, 2, 1, 1, 2, 1, 0, 0.
    const std::vector<std::string> steps = {current, bad, oldest, "close", v181, bad, "close", "zoom", current, "close", "close", bad};
    for (const std::string& step : steps) {
        if (step == "close") {
            main->mdiArea()->subWindowList().back()->close();
        } else if (step == "zoom") {
            Trigger(*main, "ItemZoomIn");
        } else {
            // The bad file shows a message; clearing keeps messages from building up between
            // steps.
            if (step == bad)
                ui.Clear();
            OpenThroughMenu(*main, step);
        }
        EXPECT_EQ(main->FileWindowCount, OpenWindowCount(*main)) << "after " << step;
    }
    EXPECT_EQ(main->FileWindowCount, 0);
}

}  // namespace
