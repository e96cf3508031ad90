#include "main/history/recording_reader.h"

#include "main/device/device.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/large_array.h"
#include "main/history/parallel_work.h"
#include "main/history/sample_decode.h"
#include "main/history/sample_pipeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using hst::SampleKind;

constexpr size_t KeptSlots = 16;              // the readers keep slots 0 to 15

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

// Decodes the slots of sample records into the device's arrays, appending each chunk's samples:
// every array is written once, front to back, never zeroed first. Slots are shared among workers
// in neighbouring groups (so each reads few bytes of a record), each with scratch room of its own.
class SampleDecoder {
public:
    SampleDecoder(SampleKind kind, std::vector<size_t> slots, const std::vector<int>& decimals, size_t n,
                  size_t workers, CDevice& device)
        : kind_(kind), slots_(std::move(slots)), scratch_(workers), device_(device) {
        for (size_t s = 0; s < slots_.size(); ++s) {
            const size_t k = slots_[s];
            ReserveForFill(device.Values[k], n);
            ReserveForFill(device.States[k], n);
            ReserveForFill(device.Times[k], n);
            scales_.emplace_back(decimals[s]);
            Scratch& scratch = scratch_[s * workers / slots_.size()];
            scratch.Indexes.push_back(s);
            scratch.Slots.push_back(k);
            scratch.Values.emplace_back();
            scratch.States.emplace_back();
            scratch.ValueRows.push_back(nullptr);
            scratch.StateRows.push_back(nullptr);
        }
    }

    // Appends the kept records of `chunk` to the slots of `worker`.
    void Append(const unsigned char* chunk, const KeptRecords& kept, size_t worker) {
        const size_t n = kept.Offsets.size();
        Scratch& scratch = scratch_[worker];
        for (size_t j = 0; j < scratch.Slots.size(); ++j) {
            scratch.Values[j].resize(n);
            scratch.States[j].resize(n);
            scratch.ValueRows[j] = scratch.Values[j].data();
            scratch.StateRows[j] = scratch.States[j].data();
        }
        hst::GatherSlots(kind_, chunk, kept.Offsets, scratch.Slots, scratch.ValueRows.data(),
                         scratch.StateRows.data());
        for (size_t j = 0; j < scratch.Slots.size(); ++j) {
            const size_t s = scratch.Indexes[j];
            const size_t k = slots_[s];
            scales_[s].Apply(scratch.Values[j]);
            device_.Values[k].insert(device_.Values[k].end(), scratch.Values[j].begin(), scratch.Values[j].end());
            device_.States[k].insert(device_.States[k].end(), scratch.States[j].begin(), scratch.States[j].end());
            device_.Times[k].insert(device_.Times[k].end(), kept.Times.begin(), kept.Times.end());
        }
    }

    // Sets the sample counts of the slots; a slot left without samples has no arrays.
    void Finish(size_t stored) {
        for (size_t k : slots_) {
            if (stored == 0) {
                device_.Values[k].shrink_to_fit();
                device_.States[k].shrink_to_fit();
                device_.Times[k].shrink_to_fit();
            }
            device_.SampleCounts[k] = static_cast<int32_t>(stored);
        }
    }

private:
    // A worker's slots (their indexes in slots_ and their numbers) and one chunk of each.
    struct Scratch {
        std::vector<size_t> Indexes, Slots;
        std::vector<std::vector<float>> Values, States;
        std::vector<float*> ValueRows, StateRows;
    };

    SampleKind kind_;
    std::vector<size_t> slots_;
    std::vector<hst::SlotScale> scales_;
    std::vector<Scratch> scratch_;
    CDevice& device_;
};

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
                            const RequestTexts* texts, const ReadProgress& progress) {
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
            slots.push_back(k);
            decimals.push_back(rules.SignedDecimals ? static_cast<int8_t>(device.Decimals[k]) : device.Decimals[k]);
        }
    }
    // Every slot's arrays start empty and are filled as the records are read.
    device.SetChannelCounts(counts.data(), static_cast<uint8_t>(layout.Slots));
    const size_t workers = slots.empty() ? 1 : std::min(slots.size(), ThreadsForValues(slots.size() * n));
    SampleDecoder decoder(kind, slots, decimals, static_cast<size_t>(n), workers, device);
    const StoredSpan span = DecodeRecords(
        {file, layout.DataStart(), recordSize, n}, workers,
        [&](size_t worker, const unsigned char* chunk, const KeptRecords& kept) { decoder.Append(chunk, kept, worker); },
        progress);
    decoder.Finish(span.Count);

    // The first slot marked present gives the span; a recording without samples has none.
    if (span.Count > 0 && std::find(present.begin(), present.end(), 1) != present.end()) {
        device.FirstTime = span.First;
        device.LastTime = span.Last;
    }
    return HistoryResult::Success();
}
