/*
 * Drives the shell's monitor-window commands through a started main window and checks the chart
 * windows they open, the configuration and pen dialogs they show, the caption numbering and the
 * refusal past eight windows. MonitorCommandTest adds three helpers. Settle makes the main window
 * active with its splash hidden, which gives the focus checks meaning. ActiveWindowBecomes waits,
 * with events processed, for a window to turn active. Windows collects the chart windows among the
 * MDI area's sub-windows. Tests that check focus call Settle before triggering the command.
 */
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/upenconf.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "eventually.h"
#include "tests/shell/mainwindow/shell_fakes.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <qcustomplot.h>

namespace {

class MonitorCommandTest : public ShellTest {
protected:
    // Whether the window becomes the active one within the limit (activation reaches Qt as an event).
    static bool ActiveWindowBecomes(QWidget* window, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        return EventuallyWithEvents([window] { return QApplication::activeWindow() == window; }, limit);
    }
    // The main window active with its splash (shown on its first activation) already gone, so no
    // later window takes the focus from what a command brings forward.
    static void Settle(TFormMain& main) {
        main.activateWindow();
        // Waiting until SplashForm is non-null keeps the hide on the next line from dereferencing
        // a null pointer.
        ASSERT_TRUE(EventuallyWithEvents([&main] { return main.SplashForm() != nullptr; }));
        main.SplashForm()->hide();
        // Activated again after the hide, so the wait below checks the main window rather than
        // whatever held focus while the splash was up.
        main.activateWindow();
        ASSERT_TRUE(ActiveWindowBecomes(&main));
    }
    // Only sub-windows whose widget is a TFormGraph are kept, in the MDI area's sub-window order.
    // Other children are skipped.
    std::vector<TFormGraph*> Windows(TFormMain& main) const {
        std::vector<TFormGraph*> found;
        for (QMdiSubWindow* frame : main.mdiArea()->subWindowList())
            if (auto* window = dynamic_cast<TFormGraph*>(frame->widget()))
                found.push_back(window);
        return found;
    }
};

TEST_F(MonitorCommandTest, DeviceMonitorOpensAWindowWithTheConfigurationDialog) {
    auto main = Start();
    Settle(*main);
    // Set to true beforehand, so the EXPECT_FALSE below shows that the command reset the flag, not
    // that it started false.
    main->MonitorWindows().FormConfMonitor().AppendHistory = true;
    Action(*main, "ItemDeviceMonitor")->trigger();
    // ASSERT rather than EXPECT, so the indexing on the next line never runs on an empty list.
    ASSERT_EQ(Windows(*main).size(), 1u);
    TFormGraph* window = Windows(*main)[0];
    EXPECT_EQ(main->MonitorWindowCount, 1);
    EXPECT_EQ(main->LastFormGraph, window);
    // The number in the caption is the window count after opening, 1 here.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Monitoração 1"));
    EXPECT_EQ(main->ActiveChildWidget(), window);
    EXPECT_TRUE(Action(*main, "MonitorMenu")->isEnabled());
    TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Tag(), window);
    EXPECT_FALSE(dialog.AppendHistory);
    // The command captions the dialog with its own message and gives it the focus.
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Configuração de Penas"));
    EXPECT_TRUE(ActiveWindowBecomes(&dialog));
}

TEST_F(MonitorCommandTest, DeviceMonitorAtTheLimitNeitherCaptionsNorFocusesTheDialog) {
    auto main = Start();
    // Eight windows reach the limit that TheNinthWindowIsRefused checks, so the command below has
    // no room to open one.
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(main->NewMonitorWindow(1));
    TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
    // The caption is taken before the command, so an unchanged title shows the refused command did
    // not recaption the dialog.
    const QString caption = dialog.windowTitle();
    Settle(*main);
    ui.Clear();
    Action(*main, "ItemDeviceMonitor")->trigger();
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(dialog.windowTitle(), caption);
    // A short limit keeps this expected-negative wait from costing the default five seconds.
    EXPECT_FALSE(ActiveWindowBecomes(&dialog, std::chrono::milliseconds(200)));
}

TEST_F(MonitorCommandTest, TheNinthWindowIsRefused) {
    auto main = Start();
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(main->NewMonitorWindow(1));
    ui.Clear();
    // The ui.Clear just before it makes the single message belong to this refused call.
    EXPECT_FALSE(main->NewMonitorWindow(1));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0],
              QString::fromUtf8("O número máximo de Gráficos de monitoração que podem ser abertos é 8(oito)!"));
    EXPECT_EQ(Windows(*main).size(), 8u);
    EXPECT_EQ(main->MonitorWindowCount, 8);
}

// Two windows are opened, the first is closed and one more is opened, so the count goes 2, 1, 2.
// The new caption reads 2, not 3, which shows the number is the live count rather than a running
// serial.
TEST_F(MonitorCommandTest, TheCaptionNumberIsTheCountAfterOpening) {
    auto main = Start();
    main->NewMonitorWindow(1);
    main->NewMonitorWindow(1);
    TFormGraph* first = Windows(*main)[0];
    // Any question the close asks is answered yes, so close returns true.
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_TRUE(first->parentWidget()->close());
    // Lets the events queued by the close run before the next window is opened.
    QApplication::processEvents();
    main->NewMonitorWindow(1);
    EXPECT_EQ(static_cast<TFormGraph*>(main->LastFormGraph)->windowTitle(), QString::fromUtf8("Monitoração 2"));
    EXPECT_EQ(main->MonitorWindowCount, 2);
}

TEST_F(MonitorCommandTest, APenItemOpensThePenDialogOfTheActiveWindow) {
    auto main = Start();
    main->NewMonitorWindow(1);
    auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
    bool shownForWindow = false;
    QObject timerScope;  // the timer never outlives the locals it captures
    // trigger runs the pen dialog in an event loop of its own, so the check and the Cancel click
    // happen in this zero-delay timer while the dialog is up.
    QTimer::singleShot(0, &timerScope, [&] {
        TFormPenConf& dialog = main->MonitorWindows().PenDialog();
        shownForWindow = dialog.isVisible() && dialog.Tag == window;
        dialog.ButtonCancel->click();
    });
    main->SetPenItem(3, "Pena 4", true);  // as the window's activation shows a polled pen
    main->PenMenuItems[3]->trigger();
    EXPECT_TRUE(shownForWindow);
    // The menu index becomes the selected pen even though the dialog was cancelled.
    EXPECT_EQ(window->SelectedPen, 3);
}

TEST_F(MonitorCommandTest, NewPreferencesRecolourTheWindowAndApplyItsTimeWindow) {
    auto main = Start();
    main->NewMonitorWindow(1);
    auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
    main->GraphColor = 0x00FFFF;  // yellow
    // Five minutes as a fraction of a day, the unit WindowSize is kept in.
    main->WindowSize = 5.0 / (24 * 60);
    ASSERT_TRUE(main->ThreadMain);
    main->ThreadMain->SetInterval(500);
    window->PreferencesChanged();
    // 300 seconds over a 500 ms interval gives 600 points.
    EXPECT_EQ(window->MaxPoints, 600);
    // GraphColor is a Windows colour with red in the low byte, so 0x00FFFF becomes RGB 255, 255,
    // 0.
    EXPECT_EQ(window->Chart1()->Plot()->axisRect()->backgroundBrush().color(), QColor(255, 255, 0));
    const ChartAxes axes = window->Chart1()->Axes();
    // The bottom axis spans the window size in days, to within floating-point error.
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, main->WindowSize, 1e-9);
}

}  // namespace
