// PollTimer on a real X server (the program's own Xvfb): keys typed as a user does (xdotool) while a
// tick keeps the UI thread longer than the interval reach their window before the next tick, which is
// due already as the tick ends, and before another timer's tick that was let run before that tick
// ended; a tick that such input stops does not run. A tick whose mark never comes back from the
// window system runs all the same.

#include "platform/ui/poll_timer.h"

#include "eventually.h"
#include "platform/ui/x_input_mark.h"
#include "platform/ui/xcb_atom.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// The first `count` marks that tell the program the input given before a tick is out (the change of
// a property of its own window) withheld, as a window system that lost them would.
class MarksWithheld : public QAbstractNativeEventFilter {
public:
    explicit MarksWithheld(int count) : left_(count)
    {
        DropClosesBesideTheModalWhile(false);  // the program's marks are set up first: this filter sees them before
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        mark = x11 ? XcbAtom(x11->connection(), "_INPUT_HANDED_OUT_MARK") : xcb_atom_t(XCB_ATOM_NONE);
        qApp->installNativeEventFilter(this);
    }
    ~MarksWithheld() override { qApp->removeNativeEventFilter(this); }
    MarksWithheld(const MarksWithheld&) = delete;
    MarksWithheld& operator=(const MarksWithheld&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || left_ == 0)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY ||
            static_cast<const xcb_property_notify_event_t*>(message)->atom != mark)
            return false;
        --left_;
        ++withheld;
        return true;
    }

    xcb_atom_t mark = XCB_ATOM_NONE;
    int withheld = 0;

private:
    int left_;
};

// A window that keeps the text of the keys pressed in it and tells of each key.
class TypedInto : public QWidget {
public:
    TypedInto() { setFocusPolicy(Qt::StrongFocus); }
    QString typed;
    std::function<void(int key)> pressed = [](int) {};

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        typed += event->text();
        pressed(event->key());
    }
};

class PollTimerOnX : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.resize(300, 40);
        field.show();
        field.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
        timer.setInterval(50);
    }
    // The first tick types `keys` and lasts four intervals; every tick tells what the field had.
    void TypeDuringTheFirstTick(const char* keys)
    {
        QObject::connect(&timer, &PollTimer::timeout, [this, keys] {
            seenAtTicks.push_back(field.typed);
            if (seenAtTicks.size() == 1) {
                ASSERT_EQ(QProcess::execute("xdotool", {"key", keys}), 0) << "xdotool is needed";
                QThread::msleep(200);
            }
        });
    }

    TypedInto field;
    PollTimer timer;
    std::vector<QString> seenAtTicks;
};

TEST_F(PollTimerOnX, KeysTypedDuringALongTickReachTheirWindowBeforeTheNextTick)
{
    TypeDuringTheFirstTick("a");
    timer.start();
    EXPECT_TRUE(EventuallyWithEvents([&] { return seenAtTicks.size() >= 2; }, std::chrono::seconds(5)));
    timer.stop();
    ASSERT_GE(seenAtTicks.size(), 2u);
    EXPECT_EQ(seenAtTicks[0], "");
    EXPECT_EQ(seenAtTicks[1], "a");
    EXPECT_FALSE(timer.isActive());
}

TEST_F(PollTimerOnX, ATickThatTheKeysStopDoesNotRun)
{
    field.pressed = [this](int key) {
        if (key == Qt::Key_Escape)
            timer.stop();
    };
    TypeDuringTheFirstTick("Escape");
    timer.start();
    EXPECT_TRUE(EventuallyWithEvents([&] { return !timer.isActive(); }, std::chrono::seconds(5)));
    EventuallyWithEvents([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(seenAtTicks.size(), 1u);
}

// Two timers fall due together: the first one's tick keeps the thread while a key is typed. The
// second one's tick, whose mark came back before that key, runs only once the key is out.
TEST_F(PollTimerOnX, KeysTypedDuringAnotherTimersTickReachTheirWindowBeforeThisTick)
{
    PollTimer second;
    second.setInterval(timer.interval());
    std::vector<QString> seenBySecond;
    QObject::connect(&second, &PollTimer::timeout, [&] { seenBySecond.push_back(field.typed); });
    TypeDuringTheFirstTick("a");
    timer.start();
    second.start();
    EXPECT_TRUE(EventuallyWithEvents([&] { return !seenBySecond.empty(); }, std::chrono::seconds(5)));
    timer.stop();
    second.stop();
    ASSERT_FALSE(seenBySecond.empty());
    ASSERT_FALSE(seenAtTicks.empty());
    EXPECT_EQ(seenAtTicks[0], "");
    EXPECT_EQ(seenBySecond[0], "a");
}

// The window system loses the first tick's mark: that tick runs all the same, and the ticks after it
// run on their own marks again.
TEST_F(PollTimerOnX, ATickWhoseMarkNeverComesBackRunsAllTheSame)
{
    const MarksWithheld lost(1);
    ASSERT_NE(lost.mark, xcb_atom_t(XCB_ATOM_NONE)) << "the program marks its input on X";
    int ticks = 0;
    QObject::connect(&timer, &PollTimer::timeout, [&] { ++ticks; });
    timer.start();
    EXPECT_TRUE(EventuallyWithEvents([&] { return ticks >= 3; }, std::chrono::seconds(20)));
    timer.stop();
    EXPECT_EQ(lost.withheld, 1);
}

}  // namespace
