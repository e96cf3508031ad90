#include "platform/ui/paint_while_busy.h"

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

}  // namespace
