#pragma once

// Work that keeps the UI thread without looking at the window system's events at all (a single
// exchange with a slow instrument, a wait for the polling pass) holds the user's input as well:
// the window system keeps it until the event loop runs again. Esc and the close box given then are
// dropped as HeldInput drops them; the rest of the input reaches its windows afterwards.
//
// Watches one event's dispatch, the outermost of its event loop. When it kept the thread for
// LongMs or more, what was given meanwhile is handed out that way: as the dispatch ends, or as the
// first event of a loop it opens (a message box after the work) is dispatched.
class LongDispatchWatch {
public:
    static constexpr int LongMs = 100;

    LongDispatchWatch();
    ~LongDispatchWatch();
    LongDispatchWatch(const LongDispatchWatch&) = delete;
    LongDispatchWatch& operator=(const LongDispatchWatch&) = delete;

private:
    bool outermost_ = false;
};
