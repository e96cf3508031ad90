// The progress dialog's Cancel clicked while a recording opens, on a real X server (the program's
// own Xvfb), clicked as a user does (xdotool): the open keeps the UI thread and holds the click,
// which the window system hands out once the open is over. It is nobody's then: the serial
// exchanges that follow read their replies.

#include "tests/views/chart_windows/chart_window_harness.h"

#include "devsim_process.h"
#include "eventually.h"
#include "main/device/cancel_flag.h"
#include "main/device/modbus.h"
#include "main/shell/forms/uprogress.h"
#include "platform/port_catalog.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTest>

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

}  // namespace
