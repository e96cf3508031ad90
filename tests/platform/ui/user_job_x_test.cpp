// The keyboard after a job, on a real X server without a window manager (the program's own Xvfb), as
// the testers run the programs: a progress that took the keyboard and hides leaves it to no window
// unless the program gives it back. Keys typed with xdotool as a user does.

#include "platform/ui/paint_while_busy.h"
#include "platform/ui/user_job.h"

#include "eventually.h"

#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A dialog that Esc rejects (Qt's own way out) and that keeps the text of the other keys typed in it.
class DialogTypedInto : public QDialog {
public:
    DialogTypedInto() { resize(300, 80); }
    QString typed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            QDialog::keyPressEvent(event);
        else
            typed += event->text();
    }
};

enum class Work { KeepsTheUiThread, ServesEvents };

// A question on `window` that the user answers with a click, as the one that starts a job: the
// question has the keyboard until it hides.
void QuestionAnsweredByClick(QWidget& window)
{
    QMessageBox question(QMessageBox::Question, "Plotmira", "Preencher?", QMessageBox::Yes | QMessageBox::No, &window);
    QTimer::singleShot(0, &question, [&] {
        question.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
        QAbstractButton* yes = question.button(QMessageBox::Yes);
        const QPoint at = yes->mapToGlobal(yes->rect().center());
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y()),
                                                "click", "1", "mousemove", "1279", "1023"}),
                  0);
    });
    ASSERT_EQ(question.exec(), QMessageBox::Yes);
    EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(200));  // the window system's word of it
}

// A job run from `window` under a progress of its own, shown as `modality` says and activated unless
// `withoutActivating`; the job goes on for a while after the progress hides, and `typed` is typed
// then.
void JobUnderProgress(QWidget& window, Qt::WindowModality modality, bool withoutActivating, Work work,
                      const char* typed)
{
    const UserJob job;
    QDialog progress(&window);
    progress.setWindowModality(modality);
    progress.setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
    progress.resize(200, 60);
    progress.show();
    PaintWhileBusy(&progress);
    if (work == Work::ServesEvents) {
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    } else {
        for (int step = 0; step < 30; ++step) {
            QThread::msleep(10);
            PaintWhileBusy();
        }
    }
    progress.hide();
    PaintWhileBusy();
    ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "20", typed}), 0);
    for (int step = 0; step < 10; ++step) {
        QThread::msleep(10);
        PaintWhileBusy();
    }
}

// The dialog shown and active, the pointer resting off the windows: a key that no window has the
// keyboard for would otherwise reach the window under the pointer.
void ShowActiveWithThePointerAway(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", "1279", "1023"}), 0) << "xdotool is needed";
}

// Esc given now closes the dialog, which has kept the text typed before it.
void ExpectEscClosesAfterTyped(const DialogTypedInto& dialog, const QString& typed)
{
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0);
    EXPECT_TRUE(EventuallyWithEvents([&] { return !dialog.isVisible(); }, std::chrono::seconds(3)));
    EXPECT_EQ(dialog.typed, typed);
}

// Keys typed once a job's progress has hidden reach the window the job started in, and Esc given
// just after the job ends acts on it, whichever progress the job showed. The pointer rests off the
// windows: a key that no window has the keyboard for would reach the window under it.
TEST(UserJobOnX, KeysGivenAfterAJobsProgressHidesReachTheWindowTheJobStartedIn)
{
    struct Case {
        const char* name;
        Qt::WindowModality modality;
        bool withoutActivating;
        Work work;
        bool asked = false;  // started by the answer to a question
    };
    const Case cases[] = {
        {"application-modal progress, the UI thread kept (a logger's reads)", Qt::ApplicationModal, false,
         Work::KeepsTheUiThread},
        {"application-modal progress, events served", Qt::ApplicationModal, false, Work::ServesEvents},
        {"application-modal progress after a question", Qt::ApplicationModal, false, Work::KeepsTheUiThread, true},
        {"modeless progress (an open, a download)", Qt::NonModal, false, Work::KeepsTheUiThread},
        {"progress shown without activating (the configurator's transfers)", Qt::NonModal, true,
         Work::KeepsTheUiThread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogTypedInto dialog;
        ASSERT_NO_FATAL_FAILURE(ShowActiveWithThePointerAway(dialog));
        if (c.asked) {
            ASSERT_NO_FATAL_FAILURE(QuestionAnsweredByClick(dialog));
        }

        JobUnderProgress(dialog, c.modality, c.withoutActivating, c.work, "abc");
        ExpectEscClosesAfterTyped(dialog, "abc");
    }
}

// Outside any job as well: once a box answered by a click or a dialog closed by the program hides,
// the keys typed next and Esc reach the window below, as a window manager would give it the keyboard.
TEST(KeyboardAfterWindowHidesOnX, KeysGivenAfterABoxOrADialogHidesReachTheWindowBelow)
{
    const struct {
        const char* name;
        bool boxAnswered;
    } cases[] = {{"a box answered by a click", true}, {"a dialog on top closed by the program", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogTypedInto dialog;
        ASSERT_NO_FATAL_FAILURE(ShowActiveWithThePointerAway(dialog));
        if (c.boxAnswered) {
            ASSERT_NO_FATAL_FAILURE(QuestionAnsweredByClick(dialog));
        } else {
            QDialog onTop(&dialog);
            onTop.resize(200, 60);
            onTop.show();
            onTop.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&onTop));
            onTop.hide();
            EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(200));
        }
        ASSERT_EQ(QProcess::execute("xdotool", {"type", "--delay", "20", "abc"}), 0);
        ExpectEscClosesAfterTyped(dialog, "abc");
    }
}

}  // namespace
