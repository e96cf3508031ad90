#include "main/history/recording_reader.h"

#include "main/device/device.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/large_array.h"
#include "main/history/parallel_work.h"
#include "main/history/sample_decode.h"
#include "main/history/sample_pipeline.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

using hst::SampleKind;

constexpr size_t MostSlots = hst::CurrentLayout.Slots;
static_assert(hst::V181Layout.Slots <= MostSlots && hst::OldestLayout.Slots <= MostSlots);

HistoryResult Invalid(CDevice& device) {
    device.LoadResult = 1;
    return TextFailure(HistoryResult::Kind::InvalidFormat, g_HistoryTexts.InvalidFormat);
}

void TakeHeader(const hst::Header& header, CDevice& device) {
    device.FileDeviceName = header.Model;
    device.Title = header.Title;
    device.Firmware = header.Firmware;
    device.SerialNumber = header.Serial;
    device.LoadResult = 0;
}

void TakeChannel(const hst::ChannelRecord& record, size_t k, CDevice& device, const RequestTexts* texts) {
    device.ParamNames[k] = record.Channel;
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
// every array is written once, front to back, never zeroed first. A chunk is first staged, its
// values scaled and its states as they are stored, in one column per slot (parts of it on
// several threads, each staging the records it has just read); the shares of the slots,
// neighbouring groups of them, then copy the kept records of their columns to the arrays.
class SampleDecoder {
public:
    // `perChunk`: the records of a chunk at most; `areas`: the staging areas the pipeline uses.
    SampleDecoder(SampleKind kind, size_t recordSize, std::vector<size_t> slots, const std::vector<int>& decimals,
                  size_t n, size_t perChunk, size_t areas, size_t shares, CDevice& device)
        : kind_(kind), recordSize_(recordSize), slots_(std::move(slots)), perChunk_(std::min(perChunk, n)),
          shares_(shares), areas_(areas), device_(device) {
        for (size_t s = 0; s < slots_.size(); ++s) {
            const size_t k = slots_[s];
            ReserveForFill(device.Values[k], n);
            ReserveForFill(device.States[k], n);
            ReserveForFill(device.Times[k], n);
            scales_.emplace_back(decimals[s]);
        }
        const size_t areaSize = perChunk_ * slots_.size();
        for (Area& area : areas_) {
            area.Values.reset(new float[areaSize]);  // left unset: staged before it is read
            area.States.reset(new float[areaSize]);
        }
    }

    ChunkDecoding Decoding() {
        return {[this](size_t area, const unsigned char* bytes, size_t first, size_t last) {
                    Stage(areas_[area], bytes, first, last);
                },
                [this](size_t share, size_t area, const KeptRecords& kept) { Append(share, areas_[area], kept); },
                shares_};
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
    // One chunk's samples, slot s of kept record i at [s * perChunk_ + i].
    struct Area {
        std::unique_ptr<float[]> Values, States;
    };

    // Records first .. last - 1 of a chunk, from `bytes`.
    // A few records at a time, so each run is scaled while it is in the nearest cache.
    void Stage(Area& area, const unsigned char* bytes, size_t first, size_t last) {
        constexpr size_t Run = 64;
        std::array<float*, MostSlots> values{}, states{};
        for (size_t from = first; from < last; from += Run) {
            const size_t count = std::min(Run, last - from);
            for (size_t s = 0; s < slots_.size(); ++s) {
                values[s] = area.Values.get() + s * perChunk_ + from;
                states[s] = area.States.get() + s * perChunk_ + from;
            }
            hst::GatherSlots(kind_, bytes + (from - first) * recordSize_, count, recordSize_, slots_, values.data(),
                             states.data());
            for (size_t s = 0; s < slots_.size(); ++s)
                scales_[s].Apply(std::span(values[s], count));
        }
    }

    // Share `share` of shares_ holds the slots s * shares_ / slots_.size() == share.
    void Append(size_t share, const Area& area, const KeptRecords& kept) {
        for (size_t s = 0; s < slots_.size(); ++s) {
            if (s * shares_ / slots_.size() != share)
                continue;
            const size_t k = slots_[s];
            AppendKept(area.Values.get() + s * perChunk_, kept, device_.Values[k]);
            AppendKept(area.States.get() + s * perChunk_, kept, device_.States[k]);
            device_.Times[k].insert(device_.Times[k].end(), kept.Times.begin(), kept.Times.end());
        }
    }

    // The staged samples of the kept records: all at once when every record is kept.
    static void AppendKept(const float* staged, const KeptRecords& kept, std::vector<float>& to) {
        if (kept.All) {
            to.insert(to.end(), staged, staged + kept.Indexes.size());
            return;
        }
        for (size_t i : kept.Indexes)
            to.push_back(staged[i]);
    }

    SampleKind kind_;
    size_t recordSize_;
    std::vector<size_t> slots_;
    std::vector<hst::SlotScale> scales_;
    size_t perChunk_, shares_;
    std::vector<Area> areas_;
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
    for (size_t k = 0; k < layout.Slots; ++k) {
        if (rules.AnyPresentByte ? present[k] != 0 : present[k] == 1) {
            slots.push_back(k);
            decimals.push_back(rules.SignedDecimals ? static_cast<int8_t>(device.Decimals[k]) : device.Decimals[k]);
        }
    }
    // Every slot's arrays start empty and are filled as the records are read.
    device.SetChannelCounts(counts.data(), static_cast<uint8_t>(layout.Slots));
    // One share of the slots for each decoding thread; the thread that reads comes on top.
    const size_t shares = slots.empty() ? 1 : std::min(slots.size(), ThreadsForValues(slots.size() * n));
    const size_t threads = shares == 1 ? 1 : shares + 1;
    SampleDecoder decoder(kind, recordSize, slots, decimals, static_cast<size_t>(n), RecordsPerChunk(recordSize),
                          threads == 1 ? 1 : StagingAreas, shares, device);
    const StoredSpan span =
        DecodeRecords({file, layout.DataStart(), recordSize, n}, threads, decoder.Decoding(), progress);
    decoder.Finish(span.Count);

    // The first slot marked present gives the span; a recording without samples has none.
    if (span.Count > 0 && std::find(present.begin(), present.end(), 1) != present.end()) {
        device.FirstTime = span.First;
        device.LastTime = span.Last;
    }
    return HistoryResult::Success();
}
