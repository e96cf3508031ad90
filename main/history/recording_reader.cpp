#include "main/history/recording_reader.h"

#include "main/device/device.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/large_array.h"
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

// The records of one chunk that hold a date-time: where each starts in the chunk and its time
// stamp, years repaired.
struct KeptRecords {
    std::vector<size_t> Offsets;
    std::vector<TDateTime> Times;
};

// Decodes the slots of sample records into the device's arrays, slot by slot, appending each
// chunk's samples: every array is written once, front to back, never zeroed first.
class SampleDecoder {
public:
    SampleDecoder(SampleKind kind, std::vector<size_t> slots, const std::vector<int>& decimals, size_t n,
                  CDevice& device)
        : kind_(kind), slots_(std::move(slots)), device_(device) {
        for (size_t s = 0; s < slots_.size(); ++s) {
            const size_t k = slots_[s];
            ReserveForFill(device.Values[k], n);
            ReserveForFill(device.States[k], n);
            ReserveForFill(device.Times[k], n);
            scales_.push_back(hst::PowerOfTen(decimals[s]));
        }
    }

    // Appends the kept records of `chunk` to every slot.
    void Append(const unsigned char* chunk, const KeptRecords& kept) {
        const size_t m = kept.Offsets.size();
        values_.resize(m);
        states_.resize(m);
        for (size_t s = 0; s < slots_.size(); ++s) {
            const size_t k = slots_[s];
            const double scale = scales_[s];
            if (kind_ == SampleKind::FloatWithState) {
                const size_t at = hst::TimeStampSize + 8 * k;
                for (size_t i = 0; i < m; ++i) {
                    const unsigned char* slot = chunk + kept.Offsets[i] + at;
                    const float stored = hst::GetF32(slot);
                    const bool missing = std::isnan(stored) || stored > hst::MissingAbove;
                    values_[i] = hst::ValueFromFile(missing ? hst::MissingValue : stored, scale);
                    states_[i] = hst::GetI16(slot + 4);
                }
            } else {
                const size_t at = hst::TimeStampSize + 4 * k;
                for (size_t i = 0; i < m; ++i) {
                    const unsigned char* slot = chunk + kept.Offsets[i] + at;
                    values_[i] = hst::ValueFromFile(hst::GetI16(slot), scale);
                    states_[i] = kind_ == SampleKind::Int16WithState ? hst::GetI16(slot + 2) : 0.0f;
                }
            }
            device_.Values[k].insert(device_.Values[k].end(), values_.begin(), values_.end());
            device_.States[k].insert(device_.States[k].end(), states_.begin(), states_.end());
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
    SampleKind kind_;
    std::vector<size_t> slots_;
    std::vector<double> scales_;  // 10^decimals per slot
    std::vector<float> values_, states_;  // one chunk of one slot
    CDevice& device_;
};

// Samples stored by the reading pass: how many, and the first and last time.
struct StoredSpan {
    size_t Count = 0;
    TDateTime First = 0, Last = 0;
};

// Reads n records from `start` in chunks. A record whose time stamp is no date-time is left out
// on its own; the years of the others are repaired against the sample before. `progress` hears
// the percentage of records read whenever it grows.
StoredSpan ReadSamples(const InputFile& file, uint64_t start, size_t recordSize, uint64_t n, SampleDecoder& decoder,
                       const ReadProgress& progress) {
    const size_t perChunk = std::max<size_t>(1, ChunkBytes / recordSize);
    std::vector<unsigned char> chunk(perChunk * recordSize);
    KeptRecords kept;
    kept.Offsets.reserve(perChunk);
    kept.Times.reserve(perChunk);
    StoredSpan span;
    int percent = 0;
    for (uint64_t j = 0; j < n;) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(perChunk, n - j));
        const size_t got = file.ReadAt(start + j * recordSize, chunk.data(), wanted * recordSize) / recordSize;
        kept.Offsets.clear();
        kept.Times.clear();
        for (size_t r = 0; r < got; ++r) {
            const size_t offset = r * recordSize;
            TDateTime t = hst::GetF64(chunk.data() + offset);
            if (!DelphiTime::IsValid(t))
                continue;
            if (span.Count > 0)
                t = RepairYear(span.Last, t);
            else
                span.First = t;
            kept.Offsets.push_back(offset);
            kept.Times.push_back(t);
            span.Last = t;
            ++span.Count;
        }
        decoder.Append(chunk.data(), kept);
        if (got < wanted)
            break;  // the file got shorter while it was read
        j += got;
        if (progress && static_cast<int>(j * 100 / n) > percent) {
            percent = static_cast<int>(j * 100 / n);
            progress(percent);
        }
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
    SampleDecoder decoder(kind, slots, decimals, static_cast<size_t>(n), device);
    const StoredSpan span = ReadSamples(file, layout.DataStart(), recordSize, n, decoder, progress);
    decoder.Finish(span.Count);

    // The first slot marked present gives the span; a recording without samples has none.
    if (span.Count > 0 && std::find(present.begin(), present.end(), 1) != present.end()) {
        device.FirstTime = span.First;
        device.LastTime = span.Last;
    }
    return HistoryResult::Success();
}
