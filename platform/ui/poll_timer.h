#pragma once

#include <QObject>
#include <QTimer>

// A repeating timer whose ticks poll: work on the UI thread that may last longer than the interval
// (a read of a slow or silent instrument, a slow line). A tick that falls due while the thread is
// busy (with a tick that overran, with other work) runs only once the input given until then (Esc,
// the close box, a click on a tab) has reached its windows: the user's input acts as the busy work
// ends, never after one more poll, and a tick stopped by it does not run. Should the window system
// never tell that the input is out, a tick runs all the same some seconds after it fell due: the polls
// slow down but never stop. Ticks fall due an interval apart, so a poll that ends within its interval
// keeps the rate. Off X (the offscreen platform) a tick runs as it falls due. Used as a QTimer is:
// start, stop, interval, isActive, timeout.
class PollTimer : public QObject {
    Q_OBJECT
public:
    explicit PollTimer(QObject* parent = nullptr);

    void setInterval(int ms);
    int interval() const { return due_.interval(); }
    bool isActive() const { return due_.isActive(); }
    void start();
    void start(int ms);
    void stop();

signals:
    void timeout();

private:
    void Due();
    void Tick();
    // A tick that fell due and waits for the input before it is dropped.
    void Forget() { ++waitingTick_; waiting_ = false; }

    QTimer due_;
    bool waiting_ = false;
    unsigned waitingTick_ = 0;  // which tick waits: one forgotten does not run when its input is out
};
