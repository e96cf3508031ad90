/*
 * Relays an inner QTimer's ticks to timeout, each tick first waiting through AfterInputGivenSoFar
 * for the input given before it; start and stop forget a tick still waiting.
 */
#include "platform/ui/poll_timer.h"

#include "platform/ui/x_input_mark.h"

PollTimer::PollTimer(QObject* parent) : QObject(parent)
{
    connect(&due_, &QTimer::timeout, this, [this] { Due(); });
}

void PollTimer::setInterval(int ms) { due_.setInterval(ms); }

void PollTimer::start()
{
    Forget();
    due_.start();
}

void PollTimer::start(int ms)
{
    Forget();
    due_.start(ms);
}

void PollTimer::stop()
{
    Forget();
    due_.stop();
}

void PollTimer::Due()
{
    if (waiting_)
        return;  // the tick due already waits for the input before it
    Forget();
    waiting_ = true;
    // Captured so that a callback for a tick forgotten since then does nothing.
    const unsigned tick = waitingTick_;
    if (!AfterInputGivenSoFar(*this, [this, tick] {
            if (waiting_ && tick == waitingTick_)
                Tick();
        }))
        Tick();
}

void PollTimer::Tick()
{
    waiting_ = false;
    emit timeout();
}
