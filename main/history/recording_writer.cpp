#include "main/history/recording_writer.h"

#include "main/device/device.h"
#include "main/history/constant_lines.h"
#include "main/history/hst_file.h"
#include "main/history/sample_values.h"

#include <charconv>
#include <optional>
#include <vector>

namespace {

using hst::SampleKind;

constexpr size_t LiveSlots = 20;

hst::Header HeaderOf(const WriteRules& rules, const CDevice& device) {
    hst::Header h;
    h.Version = rules.Version;
    h.Model = ModelOfRecording(device);
    h.Title = device.Title;
    h.Firmware = device.Firmware;
    h.Serial = device.SerialNumber;
    if (const auto interval = DelphiTime::Decode(device.BaseInterval)) {
        h.Hours = static_cast<uint16_t>(interval->Hour);
        h.Minutes = static_cast<uint16_t>(interval->Minute);
        h.Seconds = static_cast<uint16_t>(interval->Second);
        h.Milliseconds = static_cast<uint16_t>(interval->Millisecond);
    }
    return h;
}

hst::ChannelRecord ChannelRecordOf(const CDevice& device, const SlotTexts& texts, size_t k) {
    hst::ChannelRecord r = DeviceChannelRecord(device, k);
    r.Present = device.SampleCounts[k] != 0 ? 1 : 0;
    r.Device = texts.Devices[k];
    r.Channel = texts.Channels[k];
    r.Tag = texts.Tags[k];
    r.Unit = texts.Units[k];
    // A constant line saved again stays one: a later join or merge still leaves it out.
    if (r.Channel.empty() && IsConstantLine(device, k))
        NameConstantLine(r);
    return r;
}

// The device channel slot k describes: the slot itself, or in the spread layout of a 16-channel
// recording channels 0-7 in slots 0-7 and 8-15 in slots 10-17, the other slots none.
std::optional<size_t> SlotChannel(const WriteRules& rules, const CDevice& device, size_t k) {
    if (!rules.SpreadSixteenChannels || device.Values.size() == LiveSlots)
        return k;
    if (k < 8)
        return k;
    if (k >= 10 && k < 18)
        return k - 2;
    return std::nullopt;
}

// The device list whose samples go into slot k, if any.
std::optional<size_t> SourceList(const WriteRules& rules, const CDevice& device, size_t k) {
    const std::optional<size_t> list = SlotChannel(rules, device, k);
    if (!list || *list >= device.Values.size() || device.Values[*list].empty())
        return std::nullopt;
    return list;
}

// Slot k's channel record: that of the channel whose samples it carries, so tags, units and
// decimals move with the samples; a slot the spread leaves free describes no channel.
hst::ChannelRecord SlotRecord(const WriteRules& rules, const CDevice& device, const SlotTexts& texts, size_t k) {
    if (const std::optional<size_t> channel = SlotChannel(rules, device, k))
        return ChannelRecordOf(device, texts, *channel);
    hst::ChannelRecord r;
    r.Model = ModelOfRecording(device);
    r.Reserved16 = device.Reserved16;
    r.Reserved8 = device.Reserved8;
    return r;
}

size_t LongestSlot(const CDevice& device, size_t slots) {
    size_t longest = 0;
    for (size_t k = 1; k < slots; ++k)
        if (static_cast<uint32_t>(device.SampleCounts[k]) > static_cast<uint32_t>(device.SampleCounts[longest]))
            longest = k;
    return longest;
}

std::string Number(float value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

HistoryResult DoesNotFit(const CDevice& device, size_t k, float value) {
    std::string message = "N\xE3o foi poss\xEDvel salvar o hist\xF3rico: o valor " + Number(value) + " do canal " +
                          std::to_string(k + 1);
    if (!device.Tags[k].empty())
        message += " (" + device.Tags[k] + ")";
    message += " n\xE3o cabe no formato do arquivo.";
    return TextFailure(HistoryResult::Kind::ValueOutOfRange, message);
}

// One slot of one row as the device holds it. A list shorter than the longest one is missing
// beyond its end; a slot without a list is written as 0.
struct SlotSample {
    bool HasList = false;
    float Value = 0.0f;
    float State = 0.0f;
};

SlotSample SampleAt(const CDevice& device, const std::optional<size_t>& list, size_t r) {
    if (!list)
        return {};
    const auto& values = device.Values[*list];
    const auto& states = device.States[*list];
    if (r >= values.size())
        return {true, hst::MissingValue, hst::MissingState};
    return {true, values[r], r < states.size() ? states[r] : 0.0f};
}

// Appends the slot's bytes; false when its value does not fit the field.
bool AppendSlot(hst::ByteWriter& w, SampleKind kind, const SlotSample& sample, int decimals) {
    if (kind == SampleKind::Int16Only) {
        const auto stored = sample.HasList ? hst::Int16ForFile(sample.Value, decimals) : int16_t{0};
        if (!stored)
            return false;
        w.I16(*stored);
    } else {
        const auto stored = sample.HasList ? hst::FloatForFile(sample.Value, decimals) : 0.0f;
        if (!stored)
            return false;
        w.F32(*stored);
        w.I16(sample.HasList ? hst::StateForFile(sample.State) : int16_t{0});
    }
    w.Zeros(2);
    return true;
}

}  // namespace

const std::string& ModelOfRecording(const CDevice& device) {
    return device.Id.Model.empty() ? device.FileDeviceName : device.Id.Model;
}

hst::ChannelRecord DeviceChannelRecord(const CDevice& device, size_t k) {
    hst::ChannelRecord r;
    r.Model = ModelOfRecording(device);
    r.Reserved16 = device.Reserved16;
    r.Reserved8 = device.Reserved8;
    r.Decimals = device.Decimals[k];
    r.InputType = device.InputTypes[k];
    r.LowLimit = device.LowLimits[k];
    r.HighLimit = device.HighLimits[k];
    r.Multiplier = device.Multipliers[k];
    return r;
}

HistoryResult WriteRecording(OutputFile& out, const WriteRules& rules, const CDevice& device, const SlotTexts& texts) {
    const hst::Layout& layout = rules.Layout;
    std::string bytes;
    hst::EncodeHeader(layout, HeaderOf(rules, device), bytes);
    for (size_t k = 0; k < layout.Slots; ++k)
        hst::EncodeChannelRecord(SlotRecord(rules, device, texts, k), bytes);
    out.Write(bytes);

    const size_t longest = LongestSlot(device, layout.Slots);
    const std::vector<TDateTime>* times = longest < device.Times.size() ? &device.Times[longest] : nullptr;
    const size_t rows = times ? std::min<size_t>(times->size(), static_cast<uint32_t>(device.SampleCounts[longest])) : 0;

    std::vector<std::optional<size_t>> sources(layout.Slots);
    for (size_t k = 0; k < layout.Slots; ++k)
        sources[k] = SourceList(rules, device, k);

    for (size_t r = 0; r < rows; ++r) {
        bytes.clear();
        hst::ByteWriter w(bytes);
        w.F64((*times)[r]);
        for (size_t k = 0; k < layout.Slots; ++k) {
            const SlotSample sample = SampleAt(device, sources[k], r);
            const size_t channel = sources[k].value_or(k);
            if (!AppendSlot(w, layout.Samples, sample, device.Decimals[channel]))
                return DoesNotFit(device, channel, sample.Value);
        }
        out.Write(bytes);
    }
    return HistoryResult::Success();
}
