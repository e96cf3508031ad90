#include "platform/ui/long_dispatch.h"

#include "platform/ui/dialog_exits.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace {

// The event loop level of the outermost dispatch being watched, -1 when none. A modal dialog's own
// loop dispatches inside a dispatch of the loop below it: its events are watched at its level.
thread_local int watchedLevel = -1;

// Only the UI thread takes the user's input.
bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

LongDispatchWatch::LongDispatchWatch() : outermost_(false), loopLevel_(QThread::currentThread()->loopLevel())
{
    if (loopLevel_ > watchedLevel && OnUiThread()) {
        outermost_ = true;
        std::swap(watchedLevel, loopLevel_);  // loopLevel_ keeps the level to give back
        elapsed_.start();
    }
}

LongDispatchWatch::~LongDispatchWatch()
{
    if (!outermost_)
        return;
    watchedLevel = loopLevel_;
    if (elapsed_.elapsed() >= LongMs)
        DropExitsHeldByWork();
}
