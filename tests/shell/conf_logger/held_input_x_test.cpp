// "Preencher todos" answered Yes on a real X server (the program's own Xvfb), against a logger that
// answers late: Esc (xdotool) and the close box (as a window manager reports it) given to the
// monitoring configuration while the pens are read do nothing, then or afterwards. The dialog stays
// open with what was read. Esc given just after the reads is the dialog's.

#include "tests/shell/conf_logger/conf_logger_fixture.h"

#include "eventually.h"
#include "main/device/modbus.h"
#include "window_manager_close.h"

#include <QProcess>
#include <QTest>

#include <functional>
#include <thread>

namespace conf_logger {
namespace {

class HeldInputOnX : public SerialConfLogger {};

TEST_F(HeldInputOnX, EscAndTheCloseBoxWhileThePensAreReadLeaveTheDialogOpen) {
    struct Case {
        const char* name;
        std::function<bool(QWidget&)> give;
        bool read;  // whether the pens are read to the end
    };
    // Esc goes to the reads' progress, where it is Cancelar: the reads stop and the dialog keeps
    // the fields as they were. The close box of the dialog the progress blocks does nothing.
    const Case cases[] = {
        {"Esc", [](QWidget&) { return QProcess::execute("xdotool", {"key", "Escape"}) == 0; }, false},
        {"close box", [](QWidget& window) { return PressCloseBoxAsWindowManager(window.winId()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = kLivePenCount - 1; k >= 0; --k)
            dialog().Row(k).DevName->setCurrentIndex(0);  // every pen none: the question is asked
        for (int k = 0; k < 3; ++k) {
            dialog().Row(k).Tag->setText("antes");
            dialog().Row(k).Unit->setText("u");
        }
        QComboBox* first = dialog().Row(0).DevName;
        dialog().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
        // Every read answered late: the pens take seconds to read.
        ASSERT_TRUE(sim.clearFaults(Slave));
        ASSERT_TRUE(sim.fault(Slave, "delay 100"));
        sim.clearLog();
        bool given = false;
        std::thread user([&] {
            given = Eventually([&] { return sim.requests().size() > 0; }) && c.give(dialog());
        });
        ui.AnswerQuestion(Ui::Answer::Yes);
        first->setCurrentIndex(first->findText("Logger"));
        user.join();
        ASSERT_TRUE(given) << "xdotool and the X server are needed";
        EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(500));  // what was held arrives

        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(dialog().Row(0).Tag->text(), c.read ? "Zona1" : "antes");
        EXPECT_EQ(dialog().Row(1).Tag->text(), c.read ? "Zona3" : "antes");
        EXPECT_EQ(dialog().Row(2).Unit->text(), c.read ? "bar" : "u");
        EXPECT_FALSE(progress->isVisible());
        EXPECT_EQ(ui.Calls().size(), 1u) << "the question alone";
        ui.Clear();
    }
}

// The reads' progress had the keyboard; once it hides, the dialog has it again (no window manager
// gives it back): Esc given just after the pens are read closes the dialog, as Fechar does. The
// pointer rests off the program's windows: a key that no window has the keyboard for would reach
// the window under it.
TEST_F(HeldInputOnX, EscJustAfterThePensAreReadClosesTheDialog) {
    for (int k = kLivePenCount - 1; k >= 0; --k)
        dialog().Row(k).DevName->setCurrentIndex(0);  // every pen none: the question is asked
    dialog().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "1279", "1023"}), 0) << "xdotool is needed";
    ui.AnswerQuestion(Ui::Answer::Yes);
    QComboBox* first = dialog().Row(0).DevName;
    first->setCurrentIndex(first->findText("Logger"));
    ASSERT_EQ(dialog().Row(0).Tag->text(), "Zona1");
    ASSERT_FALSE(progress->isVisible());

    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0) << "xdotool is needed";
    EXPECT_TRUE(EventuallyWithEvents([&] { return !dialog().isVisible(); }, std::chrono::seconds(3)));
}

}  // namespace
}  // namespace conf_logger
