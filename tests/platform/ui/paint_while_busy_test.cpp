#include "platform/ui/paint_while_busy.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// While the UI thread is busy, a window just shown and a window's update are drawn, and no timer
// runs: a timer's handler would start in the middle of the work.
TEST(PaintWhileBusy, DrawsWindowsAndRunsNoTimer)
{
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    CountedPaints window;
    window.resize(200, 100);
    window.show();
    PaintWhileBusy(&window);
    EXPECT_GT(window.paints, 0);
    const int drawn = window.paints;
    window.update();
    PaintWhileBusy();
    EXPECT_GT(window.paints, drawn);
    EXPECT_EQ(ticks, 0);

    QApplication::processEvents();  // the event loop again: the timer runs
    EXPECT_GT(ticks, 0);
}

// A window of the program that the window system never exposes (a window manager may keep one
// unmapped) holds no step of the work: a step, and the show of another window already drawn, look
// once at the events waiting and go on.
TEST(PaintWhileBusy, AWindowNeverExposedHoldsNoStep)
{
    QWidget stray;
    stray.setAttribute(Qt::WA_DontShowOnScreen);
    stray.show();
    ASSERT_TRUE(stray.isVisible());
    CountedPaints window;
    window.resize(200, 100);
    window.show();
    PaintWhileBusy(&window);
    ASSERT_GT(window.paints, 0);

    int passes = 0;
    const QMetaObject::Connection counted =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&passes] { ++passes; });
    for (const QWidget* shown : {static_cast<const QWidget*>(nullptr), static_cast<const QWidget*>(&window)}) {
        SCOPED_TRACE(shown ? "a window already drawn shown again" : "a step");
        passes = 0;
        window.update();
        const int drawn = window.paints;
        PaintWhileBusy(shown);
        EXPECT_GT(window.paints, drawn);
        EXPECT_LE(passes, 2);
    }
    QObject::disconnect(counted);
}

// Work that tells its progress often: a window shown is drawn at once, a step draws only once the
// interval since the last drawing has passed, and the end draws what is waiting whatever the interval.
TEST(ThrottledBusyPaint, AStepDrawsOnlyOnceTheIntervalHasPassed)
{
    struct Case {
        int intervalMs;
        bool stepDraws;
    };
    for (const Case c : {Case{0, true}, Case{3600 * 1000, false}}) {
        SCOPED_TRACE(c.intervalMs);
        CountedPaints window;
        window.resize(200, 100);
        ThrottledBusyPaint painting(c.intervalMs);
        window.show();
        painting.Shown(&window);
        EXPECT_GT(window.paints, 0);

        int drawn = window.paints;
        window.update();
        painting.Step();
        EXPECT_EQ(window.paints > drawn, c.stepDraws);

        drawn = window.paints;
        window.update();
        painting.Done();
        EXPECT_GT(window.paints, drawn);
    }
}

}  // namespace
