#include "main/history/logger_memory_decoder.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float Missing = CDevice::MissingValue;

// Tick model: time advances in ticks of one base interval; at each tick the enabled channels are
// visited in order, each counts its countdown down and takes the next memory word when it reaches
// zero, then reloads it with its multiplier. A multiplier of 0 counts as 1. From a restart (every
// countdown at 1) a channel with multiplier m thus samples at ticks 0, m, 2m...
class TickSchedule {
public:
    explicit TickSchedule(const LoggerChannelPlan& plan) : plan_(plan) { Restart(); }

    void Restart() { countdown_.fill(1); }
    bool Enabled(int channel) const { return plan_.Enabled[channel]; }

    // Counts the channel's countdown down; true when the channel takes a sample at this tick.
    bool Due(int channel) {
        if (--countdown_[channel] > 0)
            return false;
        countdown_[channel] = static_cast<uint32_t>(Multiplier(channel));
        return true;
    }
    uint64_t Multiplier(int channel) const { return std::max<uint64_t>(plan_.Multipliers[channel], 1); }

    // The samples the first `ticks` ticks from a restart take.
    uint64_t SamplesBefore(uint64_t ticks) const {
        uint64_t samples = 0;
        for (int ch = 0; ch < LoggerChannels; ++ch)
            if (Enabled(ch))
                samples += (ticks + Multiplier(ch) - 1) / Multiplier(ch);
        return samples;
    }

    // The fewest whole ticks from a restart that take at least `samples` samples. Found by
    // halving, so that a walk over billions of overwritten words (as a damaged or hostile count of
    // words written asks for) costs about as little as a short one.
    uint64_t TicksFor(uint64_t samples) const {
        uint64_t fewest = UINT64_MAX;
        for (int ch = 0; ch < LoggerChannels; ++ch)
            if (Enabled(ch))
                fewest = std::min(fewest, Multiplier(ch));
        if (samples == 0 || fewest == UINT64_MAX)
            return 0;
        // The first `low` ticks take fewer samples, the first `high` ticks enough of them.
        uint64_t low = 0;
        uint64_t high = samples * fewest;
        while (high - low > 1) {
            const uint64_t middle = low + (high - low) / 2;
            (SamplesBefore(middle) >= samples ? high : low) = middle;
        }
        return high;
    }

    // The countdowns of the start of tick `ticks` from a restart, as if those ticks had run.
    void RestartAt(uint64_t ticks) {
        for (int ch = 0; ch < LoggerChannels; ++ch) {
            const uint64_t m = Multiplier(ch);
            const uint64_t nextSample = (ticks + m - 1) / m * m;
            countdown_[ch] = static_cast<uint32_t>(nextSample - ticks + 1);
        }
    }

private:
    const LoggerChannelPlan& plan_;
    std::array<uint32_t, LoggerChannels> countdown_{};
};

// Words before `target` were overwritten: moves from a restart at `pos` and `t` on by whole ticks
// to the first tick boundary at or after `target`, the first tick the memory still holds.
void WalkToPosition(TickSchedule& ticks, uint64_t target, TDateTime interval, uint64_t& pos, TDateTime& t) {
    const uint64_t walked = ticks.TicksFor(pos < target ? target - pos : 0);
    pos += ticks.SamplesBefore(walked);
    t += interval * static_cast<double>(walked);
    ticks.RestartAt(walked);
}

// The entries a decoder writes, per enabled channel, before they become the recording's arrays.
class EntryCollector {
public:
    explicit EntryCollector(const LoggerChannelPlan& plan) : plan_(plan) {}

    // False once a channel would hold more than MaxEntriesPerChannel entries.
    bool Add(int channel, TDateTime time, float value) {
        if (times_[channel].size() >= MaxEntriesPerChannel) {
            overflow_ = true;
            return false;
        }
        times_[channel].push_back(time);
        values_[channel].push_back(value);
        return true;
    }
    // The same time and value for every enabled channel from `first` on.
    void AddFrom(int first, TDateTime time, float value) {
        for (int ch = first; ch < LoggerChannels; ++ch)
            if (plan_.Enabled[ch])
                Add(ch, time, value);
    }
    // A row at each enabled channel's previous time with the value 0; channels without a previous
    // entry get none.
    void RepeatPreviousTimes() {
        for (int ch = 0; ch < LoggerChannels; ++ch)
            if (plan_.Enabled[ch] && !times_[ch].empty())
                Add(ch, times_[ch].back(), 0.0f);
    }
    bool Overflowed() const { return overflow_; }

    // Sizes the recording's arrays as 16 channel slots (slots 0..7 hold channels 1..8) and copies
    // the entries; a missing value gets the alarm state -9999 beside it.
    void Commit(CDevice& recording) const {
        int32_t counts[16] = {};
        for (int ch = 0; ch < LoggerChannels; ++ch)
            counts[ch] = static_cast<int32_t>(times_[ch].size());
        recording.SetChannelCounts(counts, 16);
        for (int ch = 0; ch < LoggerChannels; ++ch) {
            std::copy(times_[ch].begin(), times_[ch].end(), recording.Times[ch].begin());
            std::copy(values_[ch].begin(), values_[ch].end(), recording.Values[ch].begin());
            for (size_t k = 0; k < values_[ch].size(); ++k)
                recording.States[ch][k] = values_[ch][k] == Missing ? Missing : 0.0f;
        }
    }

private:
    const LoggerChannelPlan& plan_;
    std::array<std::vector<TDateTime>, LoggerChannels> times_;
    std::array<std::vector<float>, LoggerChannels> values_;
    bool overflow_ = false;
};

// Finishes a decoder: the entries become the recording's arrays unless there were too many.
int CommitEntries(const EntryCollector& entries, CDevice& recording) {
    if (entries.Overflowed())
        return DownloadCollectFailed;
    entries.Commit(recording);
    return DownloadOk;
}

}  // namespace

LoggerChannelPlan LoggerChannelPlan::FromRegisters(const LoggerRegisters& regs) {
    LoggerChannelPlan plan;
    for (int ch = 0; ch < LoggerChannels; ++ch) {
        plan.Enabled[ch] = regs.ChannelEnabled(ch);
        plan.Multipliers[ch] = regs.Word(LoggerReg::Multipliers + ch);
    }
    return plan;
}

bool LoggerChannelPlan::AnyEnabled() const {
    return std::any_of(Enabled.begin(), Enabled.end(), [](bool on) { return on; });
}

uint32_t LimitWritePointer(uint32_t pointer, uint32_t size, uint32_t before) {
    const uint64_t margin = uint64_t{before} + 100;
    if (pointer < size)
        return pointer > margin ? before + 96 : pointer;
    return pointer > size && size > margin ? before + 96 : before;
}

int DecodeMemoryFrom200(CDevice& recording, const LoggerChannelPlan& plan, const LoggerMemoryImage& image,
                        CalendarMonth today) {
    if (!plan.AnyEnabled())
        return DownloadNothingToCollect;
    // Positions count in 64 bits: a walk may pass the last 32-bit position.
    const uint64_t end = image.Pointer;  // position of the first word not written
    const bool wrapped = end > image.Size;
    // Position of the word at index 0: the oldest word the memory still holds.
    const uint64_t base = wrapped ? end - image.Size : 0;
    if (end - base > image.Words.size())
        return DownloadCollectFailed;

    TickSchedule ticks(plan);
    const TDateTime interval = recording.BaseInterval;
    TDateTime t = recording.FirstTime;
    uint64_t pos = 0;
    if (wrapped) {
        if (!image.Clock || image.Clock->Position > end)
            return DownloadCollectFailed;
        t = image.Clock->Time;
        pos = image.Clock->Position;
        WalkToPosition(ticks, base, interval, pos, t);
        recording.FirstTime = t;
    }

    EntryCollector entries(plan);
    const auto word = [&](uint64_t position) { return image.Words[position - base]; };
    bool firstWord = true;
    bool ended = false;
    TDateTime lastRowTime = t;
    bool anyRow = false;
    while (!ended && !entries.Overflowed()) {
        bool stampEndsTick = false;
        bool tickStarted = false;
        for (int ch = 0; ch < LoggerChannels && !ended; ++ch) {
            if (!ticks.Enabled(ch))
                continue;
            // The data ends at the write pointer; a time-stamp record cut by it ends it as well.
            const bool atStamp = pos < end && word(pos) == MemoryStampMarker;
            if (pos >= end || (atStamp && end - pos < 4)) {
                if (tickStarted)
                    entries.AddFrom(ch, t, Missing);
                ended = true;
                break;
            }
            if (atStamp) {
                const int16_t record[4] = {word(pos), word(pos + 1), word(pos + 2), word(pos + 3)};
                const std::optional<TDateTime> stamp = DecodeMemoryStamp(std::span<const int16_t, 4>(record), today);
                if (!stamp)
                    return DownloadCollectFailed;
                // The record closes the tick it meets: the channels from this one on get 0 (none
                // when this is channel 1, whose tick has not begun).
                if (ch != 0)
                    entries.AddFrom(ch, t, 0.0f);
                if (!(firstWord && !wrapped))
                    entries.RepeatPreviousTimes();
                t = *stamp;
                pos += 4;
                if (!firstWord || wrapped) {
                    entries.AddFrom(0, t, 0.0f);
                    lastRowTime = t;
                    anyRow = true;
                }
                ticks.Restart();
                firstWord = false;
                stampEndsTick = true;
                break;
            }
            if (ticks.Due(ch)) {
                entries.Add(ch, t, ScaleRawValue(recording, word(pos), ch));
                ++pos;
                firstWord = false;
            } else {
                entries.Add(ch, t, Missing);
            }
            tickStarted = true;
        }
        if (tickStarted) {
            lastRowTime = t;
            anyRow = true;
        }
        if (!stampEndsTick && !ended)
            t += interval;
    }
    recording.LastTime = anyRow ? lastRowTime : recording.FirstTime;
    return CommitEntries(entries, recording);
}

int DecodeMarkedMemory(CDevice& recording, const LoggerChannelPlan& plan, std::span<const int16_t> words,
                       CalendarMonth today) {
    const size_t n = words.size();
    size_t idx = 0;
    while (idx < n && words[idx] != MemoryStampMarker)
        ++idx;
    if (n == 0 || !plan.AnyEnabled())
        return DownloadNothingToCollect;
    if (idx == n)  // words written, but no run opened by a time stamp: a damaged memory
        return DownloadCollectFailed;

    TickSchedule ticks(plan);
    EntryCollector entries(plan);
    const TDateTime interval = recording.BaseInterval;
    bool firstRun = true;
    // Each pass of this loop is one run: a time-stamp record and the samples up to the next one.
    while (idx + 4 <= n && words[idx] == MemoryStampMarker && !entries.Overflowed()) {
        const std::optional<TDateTime> stamp =
            DecodeStampWholeSeconds(static_cast<uint16_t>(words[idx + 1]), static_cast<uint16_t>(words[idx + 2]),
                                    static_cast<uint16_t>(words[idx + 3]), today);
        if (!stamp)
            return DownloadCollectFailed;
        TDateTime t = *stamp;
        if (firstRun)
            recording.FirstTime = t;
        else
            entries.AddFrom(0, t, 0.0f);
        firstRun = false;
        idx += 4;
        size_t runEnd = idx;
        while (runEnd < n && words[runEnd] != MemoryStampMarker)
            ++runEnd;
        ticks.Restart();
        while (idx < runEnd && !entries.Overflowed()) {
            for (int ch = 0; ch < LoggerChannels; ++ch) {
                if (!ticks.Enabled(ch))
                    continue;
                if (!ticks.Due(ch)) {
                    entries.Add(ch, t, Missing);
                    continue;
                }
                entries.Add(ch, t, ScaleRawValue(recording, words[idx], ch));
                if (++idx == runEnd) {
                    entries.AddFrom(ch + 1, t, 0.0f);
                    break;
                }
            }
            t += interval;
        }
        recording.LastTime = t;
        if (runEnd + 4 <= n)  // a whole time-stamp record follows
            entries.RepeatPreviousTimes();
    }
    return CommitEntries(entries, recording);
}

int DecodePeriodicMemory(CDevice& recording, const LoggerChannelPlan& plan, std::span<const int16_t> words,
                         uint32_t written, uint32_t size) {
    if (!plan.AnyEnabled())
        return DownloadNothingToCollect;
    TickSchedule ticks(plan);
    const TDateTime interval = recording.BaseInterval;
    size_t idx = 0;
    if (written > size) {
        // The oldest `written - size` words were overwritten: walk their ticks; the last walked
        // tick took its last `idx` samples at the start of the memory. A tick with more samples
        // than words written (a memory smaller than one tick) ends at the last word written.
        const uint64_t overwritten = uint64_t{written} - size;
        const uint64_t walked = ticks.TicksFor(overwritten);
        idx = static_cast<size_t>(std::min<uint64_t>(ticks.SamplesBefore(walked), written) - overwritten);
        ticks.RestartAt(walked);
        recording.FirstTime += interval * static_cast<double>(walked);
    }

    EntryCollector entries(plan);
    TDateTime t = recording.FirstTime;
    while (idx < words.size() && !entries.Overflowed()) {
        for (int ch = 0; ch < LoggerChannels; ++ch) {
            if (!ticks.Enabled(ch))
                continue;
            const bool sample = ticks.Due(ch) && idx < words.size();
            entries.Add(ch, t, sample ? ScaleRawValue(recording, words[idx++], ch) : Missing);
        }
        t += interval;
    }
    return CommitEntries(entries, recording);
}
