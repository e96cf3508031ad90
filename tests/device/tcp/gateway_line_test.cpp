// How long the Modbus TCP client waits for the line at its peer, on a clock of its own: a gateway
// that serves one request at a time, 190 ms the reply window, attempts 50 ms apart as a request
// sends them.

#include "main/device/gateway_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Ms = GatewayLine::Duration;

const GatewayLine::TimePoint T0 = GatewayLine::TimePoint{} + std::chrono::hours(1);
GatewayLine::TimePoint At(int ms) { return T0 + Ms{ms}; }

struct Event {
    enum Kind { Sent, Heard, HeardWaiting, WaitEnded, Closed } What;  // HeardWaiting: found waiting
    uint16_t Transaction = 0;
    int AtMs = 0;  // for WaitEnded: when the wait began
};

struct LineCase {
    const char* Name;
    std::vector<Event> Events;
    std::optional<int> BeforeSendingMs;  // until when a request waits; nothing: it does not
    std::optional<int> BeforeClosingMs;
};

std::optional<int> MsOf(std::optional<GatewayLine::TimePoint> t)
{
    if (!t)
        return std::nullopt;
    return static_cast<int>(std::chrono::duration_cast<Ms>(*t - T0).count());
}

// A request's four attempts from `at` on, the first with transaction `first`.
std::vector<Event> Request(uint16_t first, int at)
{
    std::vector<Event> events;
    for (int i = 0; i < 4; ++i)
        events.push_back({Event::Sent, static_cast<uint16_t>(first + i), at + 50 * i});
    return events;
}

std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void Replay(GatewayLine& line, const std::vector<Event>& events)
{
    for (const Event& e : events) {
        switch (e.What) {
        case Event::Sent:
            line.Sent(e.Transaction, At(e.AtMs));
            break;
        case Event::Heard:
            EXPECT_TRUE(line.Heard(e.Transaction, At(e.AtMs)));
            break;
        case Event::HeardWaiting:
            EXPECT_TRUE(line.Heard(e.Transaction, At(e.AtMs), GatewayLine::Came::Earlier));
            break;
        case Event::WaitEnded:
            line.WaitEnded(At(e.AtMs));
            break;
        case Event::Closed:
            line.ConnectionClosed();
            break;
        }
    }
}

// Served 150 ms each: each reply comes one turn after the one before, the later the more attempts
// were ahead of it.
const std::vector<Event> LineOf150 = {{Event::Sent, 1, 0},    {Event::Sent, 2, 50},   {Event::Sent, 3, 100},
                                      {Event::Heard, 1, 150}, {Event::Heard, 2, 300}, {Event::Heard, 3, 450}};

TEST(GatewayLine, HowLongTheRepliesStillDueAndTheLineAreAwaited)
{
    const std::vector<Event> answeredAt150 = {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Sent, 3, 100},
                                              {Event::Heard, 1, 150}};
    // Served 120 ms each: the reply to the second attempt comes one turn after the first.
    const std::vector<Event> lineOf120 = {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Sent, 3, 100},
                                          {Event::Heard, 1, 120}, {Event::Heard, 2, 240}, {Event::Heard, 3, 360}};
    const LineCase cases[] = {
        {"nothing sent", {}, std::nullopt, std::nullopt},
        {"one late answer shows no line: the rest one window after it", answeredAt150, 340, 340},
        {"a line of 120 ms: until it has served the last attempt", lineOf120 + Request(4, 400) + std::vector<Event>{
             {Event::Heard, 4, 520}}, 910, 910},
        {"a line of 120 ms, a reply lost: until it has served the rest",
         lineOf120 + Request(4, 400) + std::vector<Event>{{Event::Heard, 5, 640}}, 910, 910},
        {"a line of 120 ms, a connection closed at once: its attempts still hold the line",
         lineOf120 + Request(4, 400) + std::vector<Event>{{Event::Closed}}, 910, 910},
        {"replies of a line found waiting long after they came show no pace: one window after the last",
         {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Sent, 3, 100}, {Event::Sent, 4, 150},
          {Event::Heard, 1, 120}, {Event::HeardWaiting, 2, 400}, {Event::HeardWaiting, 3, 400}},
         590, 590},
        {"a request's first reply lost, nothing known: one window more before closing", Request(1, 0), 190, 410},
        {"... and the second attempt's reply heard two turns after the first went out: a line of 150 ms",
         Request(1, 0) + std::vector<Event>{{Event::Heard, 2, 300}}, 630, 630},
        {"silent since the first request: no window more before the next close",
         Request(1, 0) + std::vector<Event>{{Event::WaitEnded, 0, 200}, {Event::Closed}} + Request(5, 420), 610,
         610},
        {"the replies a wait gave up are no longer awaited",
         answeredAt150 + std::vector<Event>{{Event::WaitEnded, 0, 160}}, std::nullopt, std::nullopt},
        {"a line shown to serve one at a time, a request's one copy unheard: before closing, as long as "
         "the line takes a request's four attempts",
         LineOf150 + std::vector<Event>{{Event::Sent, 4, 500}}, 680, 1130},
        {"... and the peer taken as silent since: no longer than its line",
         LineOf150 + std::vector<Event>{{Event::Sent, 4, 500}, {Event::WaitEnded, 0, 500}, {Event::Closed},
                                        {Event::Sent, 5, 1200}},
         1380, 1380},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GatewayLine line(Ms{190}, Ms{1000}, 4);
        Replay(line, c.Events);
        EXPECT_EQ(MsOf(line.WaitUntil(GatewayLine::Before::Sending)), c.BeforeSendingMs);
        EXPECT_EQ(MsOf(line.WaitUntil(GatewayLine::Before::Closing)), c.BeforeClosingMs);
    }
}

struct CopyCase {
    const char* Name;
    std::vector<Event> Events;  // the last one the request's first copy
    std::vector<std::pair<int, bool>> HeldBackAtMs;  // a later attempt's time, and whether it holds its copy back
};

TEST(GatewayLine, WhenALaterAttemptHoldsItsCopyBack)
{
    const CopyCase cases[] = {
        {"nothing learnt", {{Event::Sent, 1, 0}}, {{50, false}, {100, false}, {150, false}}},
        {"a peer answering each 100 ms after it came, side by side",
         {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Heard, 1, 100}, {Event::Heard, 2, 150},
          {Event::Sent, 3, 200}},
         {{250, false}, {300, false}, {350, false}}},
        {"a line of 150 ms: the copy in line is answered within the window",
         LineOf150 + std::vector<Event>{{Event::Sent, 4, 500}}, {{550, true}, {600, true}, {650, true}}},
        {"a line of 100 ms: until the copy in line should have been answered",
         {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Heard, 1, 100}, {Event::Heard, 2, 200},
          {Event::Sent, 3, 300}},
         {{350, true}, {400, true}, {450, false}}},
        {"a line of 400 ms: the copy in line is foreseen past the window",
         {{Event::Sent, 1, 0}, {Event::Sent, 2, 50}, {Event::Heard, 1, 400}, {Event::Heard, 2, 800},
          {Event::Sent, 3, 900}},
         {{950, false}, {1000, false}}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GatewayLine line(Ms{190}, Ms{1000}, 4);
        Replay(line, c.Events);
        for (const auto& [atMs, heldBack] : c.HeldBackAtMs)
            EXPECT_EQ(line.HoldsCopyBack(At(c.Events.back().AtMs), At(atMs)), heldBack) << "at " << atMs << " ms";
    }
}

TEST(GatewayLine, AReplyAnswersOnlyAnAttemptInLineOnItsConnection)
{
    // A reply to no attempt sent, and one to an attempt of a connection since closed.
    GatewayLine line(Ms{190}, Ms{1000}, 4);
    line.Sent(7, At(0));
    EXPECT_FALSE(line.Heard(8, At(20)));
    line.ConnectionClosed();
    EXPECT_FALSE(line.Heard(7, At(30)));
    EXPECT_FALSE(line.Pace());
}

}  // namespace
