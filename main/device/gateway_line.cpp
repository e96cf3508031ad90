#include "main/device/gateway_line.h"

#include <algorithm>

namespace {

// A turn may end a little later than the pace foretells.
constexpr GatewayLine::Duration TurnSlack{30};

}  // namespace

GatewayLine::GatewayLine(Duration replyWindow, Duration maxPace) : ReplyWindow_(replyWindow), MaxPace_(maxPace) {}

void GatewayLine::Sent(uint16_t transaction, TimePoint at) { InLine_.push_back({transaction, at, true, true}); }

bool GatewayLine::Heard(uint16_t transaction, TimePoint at, Came came)
{
    const auto it = std::find_if(InLine_.begin(), InLine_.end(), [transaction](const Attempt& a) {
        return a.OnThisConnection && a.Transaction == transaction;
    });
    if (it == InLine_.end())
        return false;
    const auto answered = static_cast<size_t>(it - InLine_.begin());
    LearnPace(answered, at, came);
    InLine_.erase(InLine_.begin(), it + 1);
    LastHeard_ = at;
    LastHeardAsRead_ = came == Came::AsRead;
    Silent_ = false;
    return true;
}

// The attempts before the one answered took their turns without a reply; the line started on the
// first of them when it came, or when the reply before it went out if it was still busy then.
void GatewayLine::LearnPace(size_t answered, TimePoint at, Came came)
{
    const TimePoint firstSent = InLine_.front().SentAt;
    const bool waited = LastHeard_ && firstSent < *LastHeard_;
    if ((answered == 0 && !waited && !Pace_) || came != Came::AsRead || (waited && !LastHeardAsRead_))
        return;
    const TimePoint started = waited ? *LastHeard_ : firstSent;
    const auto turns = static_cast<int64_t>(answered + 1);
    const auto pace = std::chrono::duration_cast<Duration>(at - started) / turns;
    Pace_ = std::clamp(pace, Duration{0}, MaxPace_);
}

void GatewayLine::ConnectionClosed()
{
    // Unheard, an attempt still tells how long the line is busy, but only by the pace.
    std::erase_if(InLine_, [this](const Attempt& a) { return !a.Awaited || !Pace_; });
    for (Attempt& a : InLine_)
        a.OnThisConnection = false;
}

void GatewayLine::Forget()
{
    InLine_.clear();
    LastHeard_.reset();
    LastHeardAsRead_ = false;
    Pace_.reset();
    Silent_ = false;
}

GatewayLine::TimePoint GatewayLine::ServedBy() const
{
    TimePoint turnEnds = LastHeard_.value_or(TimePoint{});
    for (const Attempt& a : InLine_)
        turnEnds = std::max(turnEnds, a.SentAt) + *Pace_;
    return turnEnds;
}

std::optional<GatewayLine::TimePoint> GatewayLine::WaitUntil(Before before) const
{
    if (InLine_.empty())
        return std::nullopt;
    if (Pace_)
        return ServedBy() + TurnSlack;
    const auto first = std::find_if(InLine_.begin(), InLine_.end(), [](const Attempt& a) {
        return a.Awaited && a.OnThisConnection;
    });
    if (first == InLine_.end())
        return std::nullopt;
    const bool toFreeLine = !LastHeard_ || first->SentAt > *LastHeard_;
    if (before == Before::Closing && toFreeLine && !Silent_)
        return first->SentAt + 2 * ReplyWindow_ + TurnSlack;
    return std::max(LastHeard_.value_or(first->SentAt), first->SentAt) + ReplyWindow_;
}

void GatewayLine::WaitEnded(TimePoint started)
{
    // What an earlier wait gave up, and what was sent on a closed connection, has been served by now.
    std::erase_if(InLine_, [](const Attempt& a) { return !a.Awaited || !a.OnThisConnection; });
    if (InLine_.empty())
        return;
    if (!LastHeard_ || *LastHeard_ < started)
        Silent_ = true;
    for (Attempt& a : InLine_)
        a.Awaited = false;
}
