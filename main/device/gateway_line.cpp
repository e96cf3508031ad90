#include "main/device/gateway_line.h"

#include <algorithm>

namespace {

// A turn may end a little later than the pace foretells.
constexpr GatewayLine::Duration TurnSlack{30};

}  // namespace

GatewayLine::GatewayLine(Duration replyWindow, Duration maxPace, int attempts)
    : ReplyWindow_(replyWindow), MaxPace_(maxPace), Attempts_(attempts)
{
}

void GatewayLine::Sent(uint16_t transaction, TimePoint at) { InLine_.push_back({transaction, at, true, true}); }

bool GatewayLine::Heard(uint16_t transaction, TimePoint at, Came came)
{
    const auto it = std::find_if(InLine_.begin(), InLine_.end(), [transaction](const Attempt& a) {
        return a.OnThisConnection && a.Transaction == transaction;
    });
    if (it == InLine_.end())
        return false;
    const auto answered = static_cast<size_t>(it - InLine_.begin());
    const auto delay = std::chrono::duration_cast<Duration>(at - it->SentAt);
    LearnPace(answered, at, came);
    LearnWhetherOneAtATime(answered, delay, came);
    InLine_.erase(InLine_.begin(), it + 1);
    LastHeard_ = at;
    LastDelay_ = came == Came::AsRead ? std::optional(delay) : std::nullopt;
    Silent_ = false;
    return true;
}

// The attempts before the one answered took their turns without a reply; the line started on the
// first of them when it came, or when the reply before it went out if it was still busy then.
void GatewayLine::LearnPace(size_t answered, TimePoint at, Came came)
{
    const TimePoint firstSent = InLine_.front().SentAt;
    const bool waited = LastHeard_ && firstSent < *LastHeard_;
    if ((answered == 0 && !waited && !Pace_) || came != Came::AsRead || (waited && !LastDelay_))
        return;
    const TimePoint started = waited ? *LastHeard_ : firstSent;
    const auto turns = static_cast<int64_t>(answered + 1);
    const auto pace = std::chrono::duration_cast<Duration>(at - started) / turns;
    Pace_ = std::clamp(pace, Duration{0}, MaxPace_);
}

// A reply that waited behind others (an attempt ahead of it went out before the reply before it
// came, or went unanswered) and came later after its attempt than that reply came after its own has
// waited its turn; a peer serving side by side answers each the same time after it came.
void GatewayLine::LearnWhetherOneAtATime(size_t answered, Duration delay, Came came)
{
    const bool behindOthers = answered > 0 || (LastHeard_ && InLine_.front().SentAt < *LastHeard_);
    if (came == Came::AsRead && behindOthers && LastDelay_ && delay > *LastDelay_ + TurnSlack)
        OneAtATime_ = true;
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
    LastDelay_.reset();
    Pace_.reset();
    OneAtATime_ = false;
    Silent_ = false;
}

GatewayLine::TimePoint GatewayLine::ServedBy() const
{
    TimePoint turnEnds = LastHeard_.value_or(TimePoint{});
    for (const Attempt& a : InLine_)
        turnEnds = std::max(turnEnds, a.SentAt) + *Pace_;
    return turnEnds;
}

std::vector<GatewayLine::Attempt>::const_iterator GatewayLine::FirstAwaited() const
{
    return std::find_if(InLine_.begin(), InLine_.end(), [](const Attempt& a) { return a.Awaited && a.OnThisConnection; });
}

std::optional<GatewayLine::TimePoint> GatewayLine::WaitUntil(Before before) const
{
    if (InLine_.empty())
        return std::nullopt;
    const auto first = FirstAwaited();
    // Before a close, with nothing heard since the first reply awaited was asked of a free line, from
    // a peer not taken as silent, the last chance to take a reply that tells what became of it.
    const bool lastChance = before == Before::Closing && first != InLine_.end() &&
                            (!LastHeard_ || first->SentAt > *LastHeard_) && !Silent_;
    if (Pace_) {
        const TimePoint served = ServedBy() + TurnSlack;
        if (lastChance && OneAtATime_)
            return std::max(served, first->SentAt + Attempts_ * *Pace_ + TurnSlack);
        return served;
    }
    if (first == InLine_.end())
        return std::nullopt;
    if (lastChance)
        return first->SentAt + 2 * ReplyWindow_ + TurnSlack;
    return std::max(LastHeard_.value_or(first->SentAt), first->SentAt) + ReplyWindow_;
}

bool GatewayLine::HoldsCopyBack(TimePoint firstSent, TimePoint now) const
{
    if (!Pace_ || !OneAtATime_)
        return false;
    const bool copyInLine = std::any_of(InLine_.begin(), InLine_.end(), [firstSent](const Attempt& a) {
        return a.Awaited && a.OnThisConnection && a.SentAt >= firstSent;
    });
    const TimePoint served = ServedBy();
    return copyInLine && now < served + TurnSlack && served <= firstSent + ReplyWindow_ + TurnSlack;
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
