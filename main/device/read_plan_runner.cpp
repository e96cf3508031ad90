/*
 * Runs a read plan block by block through the caller's BlockRead, keeping each block's words and
 * success flag. Every planned channel is then mapped to an update, and StoreReadOutcome copies the
 * updates into the device's buffers. A block that is not readable counts as failed without any
 * request. The failure rule decides where reading stops and which channels are lost; the result
 * rule turns the flags into 0 or 1.
 */
#include "main/device/read_plan_runner.h"

#include "main/device/umanager.h"

#include <algorithm>
#include <optional>

namespace {

ChannelUpdate MissingUpdate(bool stamp) { return {true, CDevice::MissingValue, stamp}; }

ChannelUpdate Decode(const ChannelSource& source, const std::vector<std::vector<int16_t>>& words,
                     const std::vector<bool>& read) {
    switch (source.Source) {
    case ChannelSource::Unchanged:
        // Unchanged keeps the stored value but still stamps the time.
        return {false, CDevice::MissingValue, true};
    case ChannelSource::Missing:
        return MissingUpdate(true);
    case ChannelSource::Decoded:
        break;
    }
    const std::vector<int16_t>& block = words[source.Block];
    // A decoded channel needs all words of its format inside its block. Otherwise, or when its
    // block failed, it gets the missing value with a time stamp.
    const bool inBlock = source.Word >= 0 && source.Word + WordsOf(source.Format) <= static_cast<int>(block.size());
    if (!read[source.Block] || !inBlock)
        return MissingUpdate(true);
    return {true, DecodeWords(block.data() + source.Word, source.Format), true};
}

int ResultOf(const ReadPlan& plan, const std::vector<bool>& read, size_t tried) {
    if (plan.Blocks.empty())
        return 0;
    // Failures are counted among the tried blocks only.
    const size_t failed = static_cast<size_t>(std::count(read.begin(), read.begin() + tried, false));
    switch (plan.Result) {
    case ResultRule::AnyBlock:
        return failed > 0 ? 1 : 0;
    case ResultRule::LastBlock:
        return read[tried - 1] ? 0 : 1;
    case ResultRule::AllBlocks:
        return failed == plan.Blocks.size() ? 1 : 0;
    }
    return 1;
}

}  // namespace

ReadOutcome RunReadPlan(const ReadPlan& plan, const BlockRead& readBlock) {
    const size_t blocks = plan.Blocks.size();
    std::vector<std::vector<int16_t>> words(blocks);
    std::vector<bool> read(blocks, false);
    std::optional<size_t> stoppedAt;
    size_t tried = 0;
    for (size_t b = 0; b < blocks; ++b, ++tried) {
        const RegisterBlock& block = plan.Blocks[b];
        if (IsReadableBlock(block)) {
            words[b].assign(static_cast<size_t>(block.Count), 0);
            read[b] = readBlock(block, words[b].data());
        }
        if (!read[b] && plan.OnFailure != FailureRule::FailedBlockOnly) {
            stoppedAt = b;
            // break skips the loop's own increment, so tried is raised here. With 4 blocks and
            // block 1 failing, tried ends at 2.
            ++tried;
            break;
        }
    }

    ReadOutcome outcome;
    outcome.Result = ResultOf(plan, read, tried);
    for (const ChannelSource& source : plan.Channels) {
        // After a stop, WholeRead loses every channel; otherwise only the decoded channels of the
        // failed block and later blocks are lost. Lost channels get the missing value but no new
        // time.
        const bool lost = stoppedAt && (plan.OnFailure == FailureRule::WholeRead ||
                                        (source.Source == ChannelSource::Decoded && source.Block >= int(*stoppedAt)));
        outcome.Channels.push_back(lost ? MissingUpdate(false) : Decode(source, words, read));
    }
    return outcome;
}

void StoreReadOutcome(CDevice& device, const ReadOutcome& outcome, TDateTime now) {
    DeviceListLock lock;
    // Only channels present in the outcome, in both buffer arrays and within ChannelCount are
    // written; entry 0 of an empty buffer is skipped.
    const size_t channels = std::min({outcome.Channels.size(), device.Values.size(), device.Times.size(),
                                      static_cast<size_t>(device.ChannelCount)});
    for (size_t k = 0; k < channels; ++k) {
        const ChannelUpdate& update = outcome.Channels[k];
        if (update.SetValue && !device.Values[k].empty())
            device.Values[k][0] = update.Value;
        if (update.SetTime && !device.Times[k].empty())
            device.Times[k][0] = now;
    }
}

void MarkAllChannelsMissing(CDevice& device) {
    DeviceListLock lock;
    // Every value buffer is marked, whatever ChannelCount says.
    for (std::vector<float>& values : device.Values)
        if (!values.empty())
            values[0] = CDevice::MissingValue;
}
