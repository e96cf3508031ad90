// PaintWhileBusy on a real X server (the program's own Xvfb): keys typed while the work keeps the
// UI thread, typed as a user does (xdotool), wait for the work and then reach their window; Esc and
// the close box given meanwhile (the close box as a window manager reports it) do nothing.

#include "platform/ui/long_dispatch.h"
#include "platform/ui/paint_while_busy.h"

#include "eventually.h"
#include "window_manager_close.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window that keeps the text of the keys pressed in it, Esc aside. It has no timer of its own and posts
// nothing (a line edit's blinking cursor would post its updates, and anything posted wakes the event
// loop).
class TypedInto : public QWidget {
public:
    TypedInto() { setFocusPolicy(Qt::StrongFocus); }
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            QWidget::keyPressEvent(event);  // left to the dialog around it
        else
            typed += event->text();
    }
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

// A dialog that Esc and its close box reject (Qt's own way out), holding a field that keeps the keys
// typed into it.
class DialogWithField : public QDialog {
public:
    DialogWithField() : field(new TypedInto)
    {
        field->setParent(this);
        field->resize(300, 40);
        resize(300, 80);
    }
    TypedInto* field;
};

// Runs work that keeps the UI thread for a while, its progress drawn in steps, and gives `input`
// while it runs.
void WorkGiving(QWidget& owner, const std::function<void()>& input)
{
    QDialog progress(&owner);
    progress.setAttribute(Qt::WA_ShowWithoutActivating);
    progress.resize(200, 60);
    progress.show();
    PaintWhileBusy(&progress);
    input();
    for (int step = 0; step < 20; ++step) {
        QThread::msleep(10);
        PaintWhileBusy();
    }
    progress.hide();
    PaintWhileBusy();
}

// An event's handler that keeps the UI thread and looks at no events meanwhile (one exchange with a
// slow instrument), watched as the programs watch every dispatch; `input` is given while it runs.
void HandlerGiving(QWidget& owner, const std::function<void()>& input)
{
    bool done = false;
    QTimer::singleShot(0, &owner, [&] {
        const LongDispatchWatch watch;
        input();
        QThread::msleep(LongDispatchWatch::LongMs + 100);
        done = true;
    });
    ASSERT_TRUE(EventuallyWithEvents([&] { return done; }, std::chrono::seconds(5)));
}

TEST(PaintWhileBusyOnX, EscAndTheCloseBoxGivenDuringTheWorkDoNothingAndAreNotKept)
{
    struct Case {
        const char* name;
        bool escape;
        void (*work)(QWidget&, const std::function<void()>&);
    };
    const Case cases[] = {
        {"Esc, drawn in steps", true, WorkGiving},
        {"close box, drawn in steps", false, WorkGiving},
        {"Esc, a long handler", true, HandlerGiving},
        {"close box, a long handler", false, HandlerGiving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogWithField dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.field->setFocus();

        c.work(dialog, [&] {
            if (c.escape)
                ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0) << "xdotool is needed";
            else
                ASSERT_TRUE(PressCloseBoxAsWindowManager(dialog.winId()));
            ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "20", "abc"}), 0);
        });
        ASSERT_TRUE(dialog.isVisible());

        // The keys typed after the way out reach the field; the way out is gone.
        EXPECT_TRUE(EventuallyWithEvents([&] { return dialog.field->typed == "abc"; }, std::chrono::seconds(5)));
        EXPECT_TRUE(dialog.isVisible());

        // Once the work is over, Esc and the close box take Qt's way out again.
        if (c.escape)
            ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0);
        else
            ASSERT_TRUE(PressCloseBoxAsWindowManager(dialog.winId()));
        EXPECT_TRUE(EventuallyWithEvents([&] { return !dialog.isVisible(); }, std::chrono::seconds(5)));
    }
}

// A click given during the work on a button that closes its window (the program's own close(), which
// reaches the window as a close event too) closes it once the work is over.
TEST(PaintWhileBusyOnX, AClickDuringTheWorkOnAButtonThatClosesItsWindowClosesIt)
{
    QWidget window;
    window.resize(300, 80);
    auto* close = new QPushButton("Fechar", &window);
    QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    WorkGiving(window, [&] {
        const QPoint at = close->mapToGlobal(close->rect().center());
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                                "click", "1"}),
                  0);
    });
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(EventuallyWithEvents([&] { return !window.isVisible(); }, std::chrono::seconds(5)));
}

}  // namespace
