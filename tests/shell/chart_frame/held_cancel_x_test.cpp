// The progress dialog's Cancel clicked while a recording opens, on a real X server (the program's
// own Xvfb), clicked as a user does (xdotool): the open keeps the UI thread and holds the click,
// which the window system hands out once the open is over. It is nobody's then: the serial
// exchanges that follow read their replies. A click on the toolbar's Open held so runs its command
// once the open is over: the Open dialog then takes Esc and its close box as from an idle window,
// though Esc and the close box given during the open were dropped.

#include "tests/views/chart_windows/chart_window_harness.h"

#include "devsim_process.h"
#include "eventually.h"
#include "main/device/cancel_flag.h"
#include "main/device/modbus.h"
#include "main/shell/forms/uprogress.h"
#include "platform/port_catalog.h"
#include "platform/ui/qt_ui.h"
#include "window_manager_close.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QFileDialog>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int Com = 23;
constexpr int Slave = 1;

// Clicks the dialog's Cancel once, the first time the dialog is drawn during the open, and counts
// the clicks that reach the button.
class ClickCancelDuringTheOpen : public QObject {
public:
    explicit ClickCancelDuringTheOpen(TFormProgress& progress) : progress_(progress) {}
    bool clicked = false;
    bool clickedWhileShown = false;
    int releasesReached = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == progress_.BtCancel && event->type() == QEvent::MouseButtonRelease)
            ++releasesReached;
        if (!clicked && watched == progress_.BtCancel && event->type() == QEvent::Paint && progress_.isVisible()) {
            clicked = true;
            const QPoint at = progress_.BtCancel->mapToGlobal(progress_.BtCancel->rect().center());
            const int run = QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()),
                                                          QString::number(at.y()), "click", "1"});
            clickedWhileShown = run == 0 && progress_.isVisible();
        }
        return false;
    }

private:
    TFormProgress& progress_;
};

using HeldCancelOnX = ChartWindowTest;

TEST_F(HeldCancelOnX, ACancelClickedWhileARecordingOpensLeavesTheNextSerialExchangesAlone) {
    DevsimProcess sim(DevsimProcess::Options().slave(Slave));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(sim.setRegisters(Slave, 10, {1234}));
    ASSERT_TRUE(PortCatalog().assign(Com, sim.ptyPath()));

    auto main = StartWithFileWindows();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    TFormProgress progress(g_CancelFlag, main.get());
    const std::string path = WriteFile("Grande.hst", synthetic::Recording(20, 20000, true), GenerationCurrent);
    ClickCancelDuringTheOpen click(progress);
    qApp->installEventFilter(&click);
    ASSERT_NE(OpenThroughMenu(*main, path), nullptr);
    ASSERT_TRUE(click.clickedWhileShown) << "xdotool is needed";
    EXPECT_EQ(click.releasesReached, 0);  // held while the file loaded
    EXPECT_FALSE(progress.isVisible());
    // The click reaches the button once the event loop runs again.
    EXPECT_TRUE(EventuallyWithEvents([&] { return click.releasesReached > 0; }, std::chrono::seconds(5)));
    qApp->removeEventFilter(&click);

    EXPECT_FALSE(g_CancelFlag.load());
    ASSERT_TRUE(OpenSerialLink(Com, 9600));
    int16_t value = 0;
    EXPECT_TRUE(SerialReadRegisters(Slave, 3, 10, 1, &value));
    EXPECT_EQ(value, 1234);
    CloseSerialLink();
}

// The way out as a user gives it: Esc (xdotool) to the window that has the keyboard, or the close
// box of `window` as a window manager reports it.
bool GiveWayOut(bool escape, QWidget& window) {
    return escape ? QProcess::execute("xdotool", {"key", "Escape"}) == 0 : PressCloseBoxAsWindowManager(window.winId());
}

// Once the Open dialog shows, the user waits half a second and gives it the way out; a dialog still
// open 4 s later is ended, so that the test goes on, and counted.
class OpenDialogUser : public QObject {
public:
    explicit OpenDialogUser(bool escape) : escape_(escape) {
        connect(&look_, &QTimer::timeout, this, [this] { Look(); });
        look_.start(100);
    }
    bool shown = false;
    bool given = false;
    bool endedByTest = false;

private:
    void Look() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (!shown) {
            shown = true;
            since_.start();
        } else if (!given && since_.elapsed() >= 500) {
            dialog->activateWindow();
            given = QTest::qWaitForWindowActive(dialog) && GiveWayOut(escape_, *dialog);
        } else if (since_.elapsed() >= 4000) {
            endedByTest = true;
            dialog->reject();
        }
    }

    bool escape_;
    QTimer look_;
    QElapsedTimer since_;
};

// While the recording opens, the first time its progress is drawn: the way out given to the main
// window, a click on the toolbar's Open, the way out again.
class GiveDuringTheOpen : public QObject {
public:
    GiveDuringTheOpen(TFormProgress& progress, TFormMain& main, bool escape)
        : progress_(progress), main_(main), escape_(escape) {}
    bool given = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && watched == progress_.BtCancel && event->type() == QEvent::Paint && progress_.isVisible()) {
            done_ = true;
            QWidget* open = main_.findChild<QToolBar*>()->widgetForAction(main_.findChild<QAction*>("SpeedButtonOpen"));
            const QPoint at = open->mapToGlobal(open->rect().center());
            given = GiveWayOut(escape_, main_) &&
                    QProcess::execute("xdotool", {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                                  QString::number(at.y()), "click", "1"}) == 0 &&
                    GiveWayOut(escape_, main_) && progress_.isVisible();
        }
        return false;
    }

private:
    TFormProgress& progress_;
    TFormMain& main_;
    bool escape_;
    bool done_ = false;
};

TEST_F(HeldCancelOnX, TheOpenDialogOfAClickHeldWhileARecordingOpensTakesEscAndItsCloseBox) {
    const std::string path = WriteFile("Grande.hst", synthetic::Recording(20, 20000, true), GenerationCurrent);
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close box");
        auto main = StartWithFileWindows();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        TFormProgress progress(g_CancelFlag, main.get());
        QtUi qtUi;
        const ScopedUiInstall useQt(&qtUi);
        OpenDialogUser user(escape);
        GiveDuringTheOpen give(progress, *main, escape);
        qApp->installEventFilter(&give);
        main->OpenFileWindow(path, nullptr, 0, nullptr);
        qApp->removeEventFilter(&give);
        ASSERT_TRUE(give.given) << "xdotool is needed";
        ASSERT_TRUE(EventuallyWithEvents([&] { return user.given || user.endedByTest; }, std::chrono::seconds(10)));
        EXPECT_TRUE(EventuallyWithEvents([&] { return !QApplication::activeModalWidget(); }, std::chrono::seconds(6)));
        EXPECT_FALSE(user.endedByTest);
        EXPECT_TRUE(main->isVisible());
        for (auto* window : main->findChildren<FileChartWindow*>())
            window->close();
    }
}

}  // namespace
