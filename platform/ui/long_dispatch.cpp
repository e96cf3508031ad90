#include "platform/ui/long_dispatch.h"

#include "platform/ui/dialog_exits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <vector>

namespace {

// The outermost dispatch of each event loop open on the UI thread, innermost last, with the time
// its work has kept the thread without looking at the window system's events: from its start, or
// from the end of a dispatch of a loop it opened; none while that loop waits for events.
struct Watched {
    int loopLevel;
    QElapsedTimer working;
};
std::vector<Watched> watched;

// Only the UI thread takes the user's input.
bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A loop that waits for events hands input out as it comes: the work around it is not keeping it.
void WatchWaits()
{
    static QAbstractEventDispatcher* connected = nullptr;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || dispatcher == connected)
        return;
    connected = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        for (Watched& w : watched)
            w.working.invalidate();
    });
}

// The input the work held, handed out with Esc and the close box dropped, when it held it long.
void HandOutIfLong(const QElapsedTimer& working)
{
    if (working.isValid() && working.elapsed() >= LongDispatchWatch::LongMs)
        DropExitsHeldByWork();
}

}  // namespace

LongDispatchWatch::LongDispatchWatch()
{
    if (!OnUiThread())
        return;
    const int level = QThread::currentThread()->loopLevel();
    if (!watched.empty() && level <= watched.back().loopLevel)
        return;
    WatchWaits();
    if (!watched.empty()) {
        HandOutIfLong(watched.back().working);  // a loop opened after the work: a box it shows
        watched.back().working.invalidate();
    }
    outermost_ = true;
    watched.push_back({level, {}});
    watched.back().working.start();
}

LongDispatchWatch::~LongDispatchWatch()
{
    if (!outermost_)
        return;
    HandOutIfLong(watched.back().working);
    watched.pop_back();
    if (!watched.empty())
        watched.back().working.start();  // back in the work of the loop below, or in its loop
}
