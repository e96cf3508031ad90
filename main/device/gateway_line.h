#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// What the Modbus TCP client knows of the line its requests wait in at the peer.
//
// A gateway in front of a serial line serves the requests it is sent one at a time, in the order they
// came, whatever connection they came on; a request takes its turn also when its reply is lost, and
// the replies to a connection closed meanwhile are dropped. The client sends a request up to four
// times, so the later attempts of a request answered late, and all those of a request that failed,
// are still in that line when the next request is due. Sent behind them, that request would be
// answered after its window and would leave its own attempts in line for the one after it: the line
// would only grow for as long as the program keeps asking.
//
// The model keeps the attempts sent and not yet known to have been served, in the order sent, and
// the time the line takes an attempt (its pace). The pace is learnt only from replies that show such
// a line: a reply to an attempt that waited behind the reply before it, or behind an attempt whose
// reply was lost (a later attempt's reply came first), and only when the client was waiting as they
// came (a reply found waiting tells nothing of when it came). A single late reply does not show a
// line: a peer that answers every request late but at once is none.
//
// A peer that serves requests side by side but answers each late shows the same as a line at first
// sight: a reply to an attempt sent before the reply to the one before it came. It answers each the
// same time after it came, though, while in a line a request waits the longer the more are ahead of
// it. Only a reply that came later after its attempt than the reply before it came after its own
// shows that the peer serves one request at a time.
//
// From these the model tells how long to wait before a request is sent, and before a connection is
// closed (a reply not taken before the close is lost for good):
// - a line whose pace is known is waited for until it has served every attempt in it, heard or not;
//   whatever is sent earlier is served after them;
// - before a close, a line shown to serve one at a time, unheard since the request's first attempt
//   went out to it free, is waited for as long as it would take all the attempts of a request: the
//   request may have held its later attempts back (below), and a slower spell, whose replies come
//   after the request's window, teaches the line's new pace only if one of them is taken;
// - otherwise each reply still due is awaited one reply window after the reply before it came, or
//   after its own attempt went out; before a close, when nothing has been heard since the first of
//   them went out to a free line, one more window, for that first attempt may have been the one lost
//   while the others are still being served. A peer that then stays silent is taken as silent until
//   it answers again, and fails without that window (and without the wait for a line as long as a
//   request's attempts).
//
// And whether a request sends another copy at a later attempt: not to a line shown to serve one at a
// time while the request's copy in it is foreseen to be served within the request's window. A copy
// sent behind it is served a turn after it: it could answer the request only if the reply to the one
// in line were lost, in a line that slow hardly within the window, and it would hold up the request
// after it. A copy in line that should have been served by now and was not heard is taken as lost,
// and one foreseen to be served past the window leaves nothing to wait for by the pace, which may be
// that of a slow spell now over: a copy is sent again then, as to any peer.
class GatewayLine {
public:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;
    using Duration = std::chrono::milliseconds;

    enum class Before { Sending, Closing };
    // When a reply came: as it was read (it came while the client waited for it), or some time
    // before (it was waiting when the client began to read).
    enum class Came { AsRead, Earlier };

    // replyWindow: how long a request waits for the reply to its first attempt. maxPace: the slowest
    // pace believed (a reply later than that is a stall, not a line). attempts: how many times a
    // request is tried at most.
    GatewayLine(Duration replyWindow, Duration maxPace, int attempts);

    void Sent(uint16_t transaction, TimePoint at);
    // A reply frame with this transaction identifier was read at `at`. True when it answers an
    // attempt in line; the attempts in line before that one were then served without a reply. Only a
    // reply whose time is known teaches the pace.
    bool Heard(uint16_t transaction, TimePoint at, Came came = Came::AsRead);
    // The connection was closed: the replies to the attempts still in line will not come.
    void ConnectionClosed();
    // Nothing is known of the peer any more: another peer, or one that did not take the connection.
    void Forget();

    // Until when to wait, before sending or before closing, for the replies still due and for the line
    // to be free; nothing when there is nothing to wait for. The wait ends earlier as soon as this
    // gives nothing or a time already past.
    std::optional<TimePoint> WaitUntil(Before before) const;
    // The wait begun at `started` has ended. What it still awaited is given up: a reply to it that
    // comes before the next wait has ended is still told apart and still teaches the pace. What an
    // earlier wait gave up is forgotten.
    void WaitEnded(TimePoint started);

    // Whether a later attempt at `now` of the request whose first copy went out at `firstSent` holds
    // its copy back (it still pauses and reads as any attempt).
    bool HoldsCopyBack(TimePoint firstSent, TimePoint now) const;

    std::optional<Duration> Pace() const { return Pace_; }
    bool Silent() const { return Silent_; }

private:
    struct Attempt {
        uint16_t Transaction = 0;
        TimePoint SentAt{};
        bool OnThisConnection = true;
        bool Awaited = true;
    };

    // When the line is foreseen to have served every attempt in it.
    TimePoint ServedBy() const;
    void LearnPace(size_t answered, TimePoint at, Came came);
    void LearnWhetherOneAtATime(size_t answered, Duration delay, Came came);
    // The first attempt whose reply is awaited on this connection; end when none.
    std::vector<Attempt>::const_iterator FirstAwaited() const;

    Duration ReplyWindow_;
    Duration MaxPace_;
    int Attempts_;
    std::vector<Attempt> InLine_;
    std::optional<TimePoint> LastHeard_;
    // From its attempt to the last reply, when that came as read (LastHeard_ is then when it came,
    // not only when it was read).
    std::optional<Duration> LastDelay_;
    std::optional<Duration> Pace_;
    bool OneAtATime_ = false;  // a reply has shown the line
    bool Silent_ = false;
};
