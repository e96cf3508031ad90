#include "main/history/join_merge.h"

#include "main/history/constant_lines.h"
#include "main/history/recording_writer.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr size_t Slots = 20;

bool HasShownSamples(const CombineSource& w, size_t k) {
    return w.Recording->SampleCounts[k] != 0 && w.Shown[k];
}

// The samples a slot really holds: its count, within its arrays.
size_t OwnCount(const CDevice& d, size_t k) {
    if (k >= d.Values.size() || k >= d.Times.size() || d.SampleCounts[k] <= 0)
        return 0;
    return std::min({static_cast<size_t>(d.SampleCounts[k]), d.Values[k].size(), d.Times[k].size()});
}

// The first slot with samples whose series is shown (constant slots included): its sample count is
// the recording's reference length and its times the recording's time axis.
struct Reference {
    size_t Length = 0;
    std::span<const TDateTime> Times;
};

Reference ReferenceOf(const CombineSource& w) {
    for (size_t k = 0; k < Slots; ++k)
        if (HasShownSamples(w, k))
            return {static_cast<size_t>(w.Recording->SampleCounts[k]),
                    k < w.Recording->Times.size() ? std::span<const TDateTime>(w.Recording->Times[k])
                                                  : std::span<const TDateTime>()};
    return {};
}

struct SourceChannel {
    const CDevice* Recording;
    size_t Slot;
    bool FromFirst;
};

std::vector<SourceChannel> UsedChannels(const CombineSource& w1, const CombineSource& w2) {
    std::vector<SourceChannel> used;
    for (const CombineSource* w : {&w1, &w2})
        for (size_t k = 0; k < Slots && used.size() < Slots; ++k)
            if (HasShownSamples(*w, k) && !IsConstantLine(*w->Recording, k))
                used.push_back({w->Recording, k, w == &w1});
    return used;
}

// The new recording with its channels described and sized to n entries each.
CDevice* NewCombined(const CombineSource& w1, const std::vector<SourceChannel>& used, size_t n,
                     const std::string& title) {
    const CDevice& first = *w1.Recording;
    auto* combined = new CDevice(first.Id);  // the descriptor without its TCP flag and IP text
    combined->FileDeviceName = ModelOfRecording(first);
    combined->ChannelCount = Slots;
    combined->Title = title;

    std::array<int32_t, Slots> counts{};
    uint8_t decimals = 0;
    for (size_t i = 0; i < used.size(); ++i) {
        const CDevice& src = *used[i].Recording;
        const size_t k = used[i].Slot;
        counts[i] = static_cast<int32_t>(n);
        combined->Tags[i] = src.Tags[k];
        combined->Units[i] = src.Units[k];
        combined->InputTypes[i] = src.InputTypes[k];
        decimals = std::max(decimals, src.Decimals[k]);
    }
    combined->SetChannelCounts(counts.data(), Slots);
    for (size_t i = 0; i < used.size(); ++i)
        combined->Decimals[i] = decimals;
    return combined;
}

void SetSpan(CDevice& combined, size_t channels, size_t n) {
    if (channels == 0 || n == 0)
        return;
    combined.FirstTime = combined.Times[0][0];
    combined.LastTime = combined.Times[0][n - 1];
}

// Entry k of a recording's reference times, when it has it.
std::optional<TDateTime> ReferenceTime(const Reference& r, size_t k) {
    if (k < r.Length && k < r.Times.size())
        return r.Times[k];
    return std::nullopt;
}

}  // namespace

std::optional<CombineSpan> CombineTimeSpan(const CombineSource& source) {
    if (!source.Recording)
        return std::nullopt;
    const Reference r = ReferenceOf(source);
    const size_t n = std::min(r.Length, r.Times.size());
    if (n == 0)
        return std::nullopt;
    return CombineSpan{r.Times[0], r.Times[n - 1]};
}

CDevice* JoinFileWindows(const CombineSource& w1, const CombineSource& w2, const std::string& title) {
    const Reference r1 = ReferenceOf(w1);
    const Reference r2 = ReferenceOf(w2);
    const size_t n = r1.Length + r2.Length;
    const std::vector<SourceChannel> used = UsedChannels(w1, w2);
    CDevice* joined = NewCombined(w1, used, n, title);

    // The joined axis: recording 1's times, then recording 2's. A channel is placed on it by the
    // times it borrows from the other recording; a channel shorter than its recording's reference
    // would borrow beyond the other's times and takes the joined axis there instead.
    std::vector<TDateTime> axis(n);
    for (size_t k = 0; k < n; ++k)
        axis[k] = (k < r1.Length ? ReferenceTime(r1, k) : ReferenceTime(r2, k - r1.Length)).value_or(0.0);

    for (size_t i = 0; i < used.size(); ++i) {
        const CDevice& src = *used[i].Recording;
        const size_t slot = used[i].Slot;
        const size_t own = std::min(OwnCount(src, slot), n);
        std::vector<float>& values = joined->Values[i];
        std::vector<TDateTime>& times = joined->Times[i];
        const bool first = used[i].FromFirst;
        const size_t ownStart = first ? 0 : n - own;
        for (size_t k = 0; k < n; ++k) {
            if (k >= ownStart && k < ownStart + own) {
                values[k] = src.Values[slot][k - ownStart];
                times[k] = src.Times[slot][k - ownStart];
            } else {
                values[k] = CDevice::MissingValue;
                times[k] = (first ? ReferenceTime(r2, k - own) : ReferenceTime(r1, k)).value_or(axis[k]);
            }
        }
    }
    SetSpan(*joined, used.size(), n);
    return joined;
}

CDevice* MergeFileWindows(const CombineSource& w1, const CombineSource& w2, const std::string& title) {
    const size_t n = std::max(ReferenceOf(w1).Length, ReferenceOf(w2).Length);
    const std::vector<SourceChannel> used = UsedChannels(w1, w2);
    CDevice* merged = NewCombined(w1, used, n, title);

    // One axis from recording 1's start, the base interval added once per entry.
    std::vector<TDateTime> axis(n);
    TDateTime t = w1.Recording->FirstTime;
    for (size_t k = 0; k < n; ++k) {
        axis[k] = t;
        t += w1.Recording->BaseInterval;
    }
    for (size_t i = 0; i < used.size(); ++i) {
        const CDevice& src = *used[i].Recording;
        const size_t slot = used[i].Slot;
        const size_t own = std::min(OwnCount(src, slot), n);
        for (size_t k = 0; k < n; ++k)
            merged->Values[i][k] = k < own ? src.Values[slot][k] : CDevice::MissingValue;
        merged->Times[i] = axis;
    }
    SetSpan(*merged, used.size(), n);
    return merged;
}
