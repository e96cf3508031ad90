/*
 * Keeps each channel's typed 32-bit limits beside the 16-bit values of the configuration image.
 * `Typed` and `Stored` map a `Limit` to its field, so `Get` and `Set` can address any of the four
 * limits. `Set` writes both copies, and `Reset` copies the image back into the typed copy after a
 * read.
 */
#include "configurator/config_edits.h"

namespace vironde {

namespace {

int32_t& Typed(TypedLimits& t, Limit limit)
{
    switch (limit) {
    case Limit::ScaleLow: return t.ScaleLow;
    case Limit::ScaleHigh: return t.ScaleHigh;
    case Limit::SetPoint1: return t.SetPoint1;
    // `SetPoint2` falls to the return after the switch, which also gives every path a return.
    case Limit::SetPoint2: break;
    }
    return t.SetPoint2;
}

int16_t& Stored(ChannelConfig& ch, Limit limit)
{
    switch (limit) {
    case Limit::ScaleLow: return ch.ScaleLow;
    case Limit::ScaleHigh: return ch.ScaleHigh;
    case Limit::SetPoint1: return ch.SetPoint1;
    case Limit::SetPoint2: break;
    }
    return ch.SetPoint2;
}

}  // namespace

void ConfigEdits::Reset(const LoggerConfig& config)
{
    for (size_t c = 0; c < Limits.size(); ++c) {
        const ChannelConfig& ch = config.Channels[c];
        Limits[c] = {ch.ScaleLow, ch.ScaleHigh, ch.SetPoint1, ch.SetPoint2};
    }
    // Both modified flags are cleared, so Apply starts disabled.
    ChannelsModified = AcquisitionsModified = false;
}

int32_t ConfigEdits::Get(int channel, Limit limit) const
{
    // `at()` throws `std::out_of_range` for a bad channel.
    TypedLimits t = Limits.at(static_cast<size_t>(channel));
    return Typed(t, limit);
}

void ConfigEdits::Set(LoggerConfig& config, int channel, Limit limit, int32_t value)
{
    const auto c = static_cast<size_t>(channel);
    Typed(Limits.at(c), limit) = value;
    // For example, 40000 keeps 40000 as typed, while the image stores 0x9C40, which is -25536.
    Stored(config.Channels.at(c), limit) = static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFF);
}

}  // namespace vironde
