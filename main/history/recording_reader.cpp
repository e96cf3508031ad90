#include "main/history/recording_reader.h"

#include "main/device/device.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/sample_values.h"
#include "main/history/time_repair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using hst::SampleKind;

constexpr size_t KeptSlots = 16;              // the readers keep slots 0 to 15
constexpr size_t ChunkBytes = 1 << 20;

HistoryResult Invalid(CDevice& device) {
    device.LoadResult = 1;
    return HistoryResult::Failure(HistoryResult::Kind::InvalidFormat, g_HistoryTexts.InvalidFormat);
}

void TakeHeader(const hst::Header& header, CDevice& device) {
    device.FileDeviceName = header.Model;
    device.Title = header.Title;
    device.Firmware = header.Firmware;
    device.SerialNumber = header.Serial;
    device.LoadResult = 0;
}

void TakeChannel(const hst::ChannelRecord& record, size_t k, CDevice& device, const RequestTexts* texts) {
    device.Tags[k] = record.Tag;
    device.Units[k] = record.Unit;
    device.Decimals[k] = record.Decimals;
    device.InputTypes[k] = record.InputType;
    device.LowLimits[k] = record.LowLimit;
    device.HighLimits[k] = record.HighLimit;
    device.Multipliers[k] = record.Multiplier;
    if (texts) {
        texts->Devices[k] = record.Device;
        texts->Channels[k] = record.Channel;
        texts->Tags[k] = record.Tag;
        texts->Units[k] = record.Unit;
    }
}

// Decodes the slots of sample records into the device's arrays.
class SampleDecoder {
public:
    SampleDecoder(SampleKind kind, std::vector<size_t> slots, const std::vector<int>& decimals, CDevice& device)
        : kind_(kind), slots_(std::move(slots)), device_(device) {
        for (size_t s = 0; s < slots_.size(); ++s) {
            const size_t k = slots_[s];
            targets_.push_back({device.Values[k].data(), device.States[k].data(), device.Times[k].data(),
                                hst::PowerOfTen(decimals[s]), k});
        }
    }

    // Stores record `bytes` as sample i of every slot.
    void Store(const unsigned char* bytes, size_t i, TDateTime time) {
        for (const Target& t : targets_) {
            t.times[i] = time;
            if (kind_ == SampleKind::FloatWithState) {
                const unsigned char* slot = bytes + hst::TimeStampSize + 8 * t.slot;
                const float stored = hst::GetF32(slot);
                const bool missing = std::isnan(stored) || stored > hst::MissingAbove;
                t.values[i] = hst::ValueFromFile(missing ? hst::MissingValue : stored, t.scale);
                t.states[i] = hst::GetI16(slot + 4);
            } else {
                const unsigned char* slot = bytes + hst::TimeStampSize + 4 * t.slot;
                t.values[i] = hst::ValueFromFile(hst::GetI16(slot), t.scale);
                if (kind_ == SampleKind::Int16WithState)
                    t.states[i] = hst::GetI16(slot + 2);
            }
        }
    }

    // Cuts every slot to the samples stored; a slot left without samples has no arrays.
    void Finish(size_t stored) {
        for (size_t k : slots_) {
            device_.Values[k].resize(stored);
            device_.States[k].resize(stored);
            device_.Times[k].resize(stored);
            if (stored == 0) {
                device_.Values[k].shrink_to_fit();
                device_.States[k].shrink_to_fit();
                device_.Times[k].shrink_to_fit();
            }
            device_.SampleCounts[k] = static_cast<int32_t>(stored);
        }
    }

private:
    struct Target {
        float* values;
        float* states;
        TDateTime* times;
        double scale;  // 10^decimals
        size_t slot;
    };
    SampleKind kind_;
    std::vector<size_t> slots_;
    std::vector<Target> targets_;
    CDevice& device_;
};

// Samples stored by the reading pass: how many, and the first and last time.
struct StoredSpan {
    size_t Count = 0;
    TDateTime First = 0, Last = 0;
};

// Reads n records from `start` in chunks. A record whose time stamp is no date-time is left out
// on its own; the years of the others are repaired against the sample before.
StoredSpan ReadSamples(const InputFile& file, uint64_t start, size_t recordSize, uint64_t n, SampleDecoder& decoder) {
    const size_t perChunk = std::max<size_t>(1, ChunkBytes / recordSize);
    std::vector<unsigned char> chunk(perChunk * recordSize);
    StoredSpan span;
    for (uint64_t j = 0; j < n;) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(perChunk, n - j));
        const size_t got = file.ReadAt(start + j * recordSize, chunk.data(), wanted * recordSize) / recordSize;
        for (size_t r = 0; r < got; ++r) {
            const unsigned char* record = chunk.data() + r * recordSize;
            TDateTime t = hst::GetF64(record);
            if (!DelphiTime::IsValid(t))
                continue;
            if (span.Count > 0)
                t = RepairYear(span.Last, t);
            else
                span.First = t;
            decoder.Store(record, span.Count, t);
            span.Last = t;
            ++span.Count;
        }
        if (got < wanted)
            break;  // the file got shorter while it was read
        j += got;
    }
    return span;
}

// The header and the channel records of a file, taken into the device.
struct Description {
    hst::Header Header;
    std::vector<uint8_t> Present;
};

// Reads the description; nothing when the file is too short for it or its interval is no time of
// day (the fields read before the check stay in the device).
std::optional<Description> ReadDescription(const InputFile& file, const hst::Layout& layout, CDevice& device,
                                           const RequestTexts* texts) {
    std::vector<unsigned char> bytes(layout.DataStart());
    if (file.ReadAt(0, bytes.data(), layout.HeaderSize()) < layout.HeaderSize())
        return std::nullopt;
    Description d{hst::DecodeHeader(layout, bytes.data()), std::vector<uint8_t>(layout.Slots)};
    TakeHeader(d.Header, device);
    const auto interval =
        DelphiTime::EncodeTime(d.Header.Hours, d.Header.Minutes, d.Header.Seconds, d.Header.Milliseconds);
    if (!interval)
        return std::nullopt;
    device.BaseInterval = *interval;
    if (file.Size() < layout.DataStart() || file.ReadAt(0, bytes.data(), bytes.size()) < bytes.size())
        return std::nullopt;
    device.ChannelCount = static_cast<uint8_t>(layout.Slots);
    for (size_t k = 0; k < layout.Slots; ++k) {
        const auto record = hst::DecodeChannelRecord(bytes.data() + layout.HeaderSize() + k * hst::ChannelRecordSize);
        d.Present[k] = record.Present;
        TakeChannel(record, k, device, texts);
    }
    return d;
}

}  // namespace

HistoryResult ReadRecording(const std::string& path, const ReadRules& rules, CDevice& device,
                            const RequestTexts* texts) {
    const hst::Layout& layout = rules.Layout;
    InputFile file;
    if (HistoryResult opened = file.Open(path); !opened) {
        device.LoadResult = 1;
        return opened;
    }
    const auto description = ReadDescription(file, layout, device, texts);
    if (!description)
        return Invalid(device);
    const std::vector<uint8_t>& present = description->Present;

    const SampleKind kind = layout.VersionWidth && description->Header.Version == hst::V160Version
                                ? SampleKind::Int16WithState
                                : layout.Samples;
    const size_t recordSize = layout.SampleSize(kind);
    const uint64_t n = std::min<uint64_t>((file.Size() - layout.DataStart()) / recordSize,
                                          std::numeric_limits<int32_t>::max());

    std::vector<int32_t> counts(layout.Slots, 0);
    std::vector<size_t> slots;
    std::vector<int> decimals;
    for (size_t k = 0; k < std::min(layout.Slots, KeptSlots); ++k) {
        if (rules.AnyPresentByte ? present[k] != 0 : present[k] == 1) {
            counts[k] = static_cast<int32_t>(n);
            slots.push_back(k);
            decimals.push_back(rules.SignedDecimals ? static_cast<int8_t>(device.Decimals[k]) : device.Decimals[k]);
        }
    }
    device.SetChannelCounts(counts.data(), static_cast<uint8_t>(layout.Slots));
    SampleDecoder decoder(kind, slots, decimals, device);
    const StoredSpan span = ReadSamples(file, layout.DataStart(), recordSize, n, decoder);
    decoder.Finish(span.Count);

    // The first slot marked present gives the span; a recording without samples has none.
    if (span.Count > 0 && std::find(present.begin(), present.end(), 1) != present.end()) {
        device.FirstTime = span.First;
        device.LastTime = span.Last;
    }
    return HistoryResult::Success();
}
