// PaintWhileBusy on a real X server (the program's own Xvfb): keys typed while the work keeps the
// UI thread, typed as a user does (xdotool), wait for the work and then reach their window.

#include "platform/ui/paint_while_busy.h"

#include "eventually.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A window that keeps the text of the keys pressed in it. It has no timer of its own and posts
// nothing (a line edit's blinking cursor would post its updates, and anything posted wakes the event
// loop).
class TypedInto : public QWidget {
public:
    TypedInto() { setFocusPolicy(Qt::StrongFocus); }
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
};

TEST(PaintWhileBusyOnX, KeysTypedDuringTheWorkReachTheirWindowAfterwards)
{
    TypedInto field;
    field.resize(300, 40);
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    QDialog progress(&field);
    progress.setAttribute(Qt::WA_ShowWithoutActivating);
    progress.resize(200, 60);

    // The work: its progress shown, keys typed while it runs, the progress closed, and a few more
    // steps of the work drawn, the window system's events all read by then.
    progress.show();
    PaintWhileBusy(&progress);
    ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "20", "abc"}), 0) << "xdotool is needed";
    progress.hide();
    for (int step = 0; step < 20; ++step) {
        QThread::msleep(10);
        PaintWhileBusy();
    }
    EXPECT_EQ(field.typed, "");  // held while the work ran

    EXPECT_TRUE(EventuallyWithEvents([&] { return field.typed == "abc"; }, std::chrono::seconds(5)));
    EXPECT_EQ(field.typed, "abc");
}

}  // namespace
