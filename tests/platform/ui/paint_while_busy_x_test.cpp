// PaintWhileBusy and UserJob on a real X server (the program's own Xvfb): keys typed while the work
// keeps the UI thread, typed as a user does (xdotool), wait for the work and then reach their
// window; Esc and the close box given during a job (the close box as a window manager reports it)
// do nothing, those given after it, or during work that is no job, act.

#include "platform/ui/paint_while_busy.h"
#include "platform/ui/user_job.h"

#include "eventually.h"
#include "window_manager_close.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <optional>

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

// Runs a job that keeps the UI thread for a while, its progress drawn in steps, and gives `input`
// while it runs.
void JobGiving(QWidget& owner, const std::function<void()>& input)
{
    const UserJob job;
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
// slow instrument); `input` is given while it runs.
void HandlerGiving(QWidget& owner, const std::function<void()>& input, bool job)
{
    bool done = false;
    QTimer::singleShot(0, &owner, [&] {
        std::optional<UserJob> running;
        if (job)
            running.emplace();
        input();
        QThread::msleep(300);
        done = true;
    });
    ASSERT_TRUE(EventuallyWithEvents([&] { return done; }, std::chrono::seconds(5)));
}

void JobHandlerGiving(QWidget& owner, const std::function<void()>& input) { HandlerGiving(owner, input, true); }

// A timer's poll of a slow instrument, a slow repaint: work that is no job.
void NoJobHandlerGiving(QWidget& owner, const std::function<void()>& input) { HandlerGiving(owner, input, false); }

void GiveWayOut(QWidget& window, bool escape)
{
    if (escape)
        ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0) << "xdotool is needed";
    else
        ASSERT_TRUE(PressCloseBoxAsWindowManager(window.winId()));
}

TEST(PaintWhileBusyOnX, EscAndTheCloseBoxGivenDuringAJobDoNothingAndAreNotKept)
{
    struct Case {
        const char* name;
        bool escape;
        void (*work)(QWidget&, const std::function<void()>&);
    };
    const Case cases[] = {
        {"Esc, drawn in steps", true, JobGiving},
        {"close box, drawn in steps", false, JobGiving},
        {"Esc, a long handler", true, JobHandlerGiving},
        {"close box, a long handler", false, JobHandlerGiving},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogWithField dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.field->setFocus();

        c.work(dialog, [&] {
            GiveWayOut(dialog, c.escape);
            ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "20", "abc"}), 0);
        });
        ASSERT_TRUE(dialog.isVisible());

        // The keys typed after the way out reach the field; the way out is gone.
        EXPECT_TRUE(EventuallyWithEvents([&] { return dialog.field->typed == "abc"; }, std::chrono::seconds(5)));
        EXPECT_TRUE(dialog.isVisible());

        // Once the work is over, Esc and the close box take Qt's way out again.
        GiveWayOut(dialog, c.escape);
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

    JobGiving(window, [&] {
        const QPoint at = close->mapToGlobal(close->rect().center());
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                                "click", "1"}),
                  0);
    });
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(EventuallyWithEvents([&] { return !window.isVisible(); }, std::chrono::seconds(5)));
}

// Esc and the close box given while work that is no job keeps the UI thread act once it is over,
// the first time.
TEST(PaintWhileBusyOnX, EscAndTheCloseBoxGivenDuringWorkThatIsNoJobActAfterIt)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close box");
        DialogWithField dialog;
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        NoJobHandlerGiving(dialog, [&] { GiveWayOut(dialog, escape); });
        EXPECT_TRUE(EventuallyWithEvents([&] { return !dialog.isVisible(); }, std::chrono::seconds(5)));
    }
}

// A click given during a job on a button that opens a dialog opens it once the job is over. Esc and
// the close box given during the job, before and after the click, do nothing; given to the dialog
// once it has been open a while, they take its way out.
TEST(PaintWhileBusyOnX, ADialogThatAClickHeldDuringAJobOpensKeepsItsEscAndCloseBox)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close box");
        DialogWithField window;
        auto* open = new QPushButton("Abrir", &window);
        open->move(0, 45);
        DialogWithField opened;
        opened.winId();
        bool openBeforeTheWayOut = false;
        int result = -1;
        QObject::connect(open, &QPushButton::clicked, &window, [&] {
            // The user, once the dialog shows, gives it the way out; a dialog that keeps no way out
            // is ended after a while, so that the test goes on.
            QTimer::singleShot(500, &opened, [&] {
                opened.activateWindow();
                openBeforeTheWayOut = QTest::qWaitForWindowActive(&opened) && opened.isVisible();
                GiveWayOut(opened, escape);
            });
            QTimer::singleShot(4000, &opened, [&] { opened.done(QDialog::Accepted); });
            result = opened.exec();
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        JobGiving(window, [&] {
            GiveWayOut(window, escape);
            const QPoint at = open->mapToGlobal(open->rect().center());
            // From elsewhere: a move to where the pointer already is would wait for a motion that never comes.
            ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                                    QString::number(at.y()), "click", "1"}),
                      0);
            GiveWayOut(window, escape);
        });
        ASSERT_TRUE(EventuallyWithEvents([&] { return result != -1; }, std::chrono::seconds(8)));
        EXPECT_TRUE(openBeforeTheWayOut);
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_TRUE(window.isVisible());
    }
}

// A box that a job asks, answered by a click given in the same pass of the window system's events as
// a close box on the window under it: the box ends, the job goes on, and the close box, given while
// the job ran, does nothing though the box no longer blocks that window.
TEST(PaintWhileBusyOnX, ACloseBoxGivenWithTheClickThatEndsAJobsBoxDoesNothing)
{
    DialogWithField window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    {
        const UserJob job;
        UserJob::DialogOpens();
        QMessageBox box(QMessageBox::Warning, "Plotmira", "Aviso", QMessageBox::Ok, &window);
        QTimer::singleShot(0, &box, [&] {
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            // Both given while the box's own loop is busy: the box reads them in one pass.
            const QAbstractButton* ok = box.button(QMessageBox::Ok);
            const QPoint at = ok->mapToGlobal(ok->rect().center());
            ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                                    QString::number(at.y()), "click", "1"}),
                      0)
                << "xdotool is needed";
            ASSERT_TRUE(PressCloseBoxAsWindowManager(window.winId()));
            QThread::msleep(200);
        });
        box.exec();
        for (int step = 0; step < 20; ++step) {
            QThread::msleep(10);
            PaintWhileBusy();
        }
    }
    EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
