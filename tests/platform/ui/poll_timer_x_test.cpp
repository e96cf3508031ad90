// PollTimer on a real X server (the program's own Xvfb): keys typed as a user does (xdotool) while a
// tick keeps the UI thread longer than the interval reach their window before the next tick, which is
// due already as the tick ends; a tick that such input stops does not run.

#include "platform/ui/poll_timer.h"

#include "eventually.h"

#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace {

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

}  // namespace
