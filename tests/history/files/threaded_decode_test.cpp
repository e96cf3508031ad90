// Decoding on several threads and in float where that is exact: the recording read must be the one
// the plain decode gives, bit for bit, whatever the stored numbers and wherever the damage falls.

#include "main/device/device.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/hst_file.h"
#include "main/history/parallel_work.h"
#include "main/history/sample_decode.h"
#include "main/history/sample_pipeline.h"
#include "main/history/sample_values.h"
#include "sample_fixtures.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <thread>

using namespace fixture;

namespace {

// What the readers gave sample by sample before runs were decoded at once.
float PlainValue(float stored, int decimals) {
    // A stored value that is NaN or above hst::MissingAbove is replaced by hst::MissingValue
    // before scaling, so every NaN pattern and every marked value scale the same way.
    const bool marked = std::isnan(stored) || stored > hst::MissingAbove;
    return hst::ValueFromFile(marked ? hst::MissingValue : stored, hst::PowerOfTen(decimals));
}

std::vector<float> StoredNumbers() {
    const float inf = std::numeric_limits<float>::infinity();
    // These fixed numbers are the edge cases: both zeros, both infinities, NaN, the largest and
    // smallest normal floats and the smallest subnormal. 4294967296 is 2^32, and 4294967808 is
    // 2^32 + 512, the next float above it.
    std::vector<float> numbers{0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 12345.0f, -9999.0f, -9998.0f, 4294967296.0f,
                               4294967808.0f, -4294967808.0f, inf, -inf, std::nanf(""),
                               std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()};
    // A fixed seed gives the same 20000 patterns on every run, so a failing pattern can be
    // reproduced.
    std::mt19937 random(7);
    // Bit-casting arbitrary 32-bit words reaches NaNs with payloads, subnormals and huge
    // magnitudes that ordinary arithmetic seldom produces.
    for (int i = 0; i < 20000; ++i)
        numbers.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));
    return numbers;
}

TEST(ThreadedDecode, RunsOfStoredNumbersScaleAsSampleBySample) {
    const std::vector<float> stored = StoredNumbers();
    // The counts include negative ones and ones such as 254 and -40, whose power of ten is far
    // outside the range of a float.
    for (int decimals : {0, 1, 2, 3, 7, 10, 11, 12, 22, 30, 254, -1, -2, -5, -40}) {
        std::vector<float> run = stored;
        // The whole run is scaled in one call; the loop below compares it with scaling each sample
        // on its own.
        hst::SlotScale(decimals).Apply(run);
        // Comparing bit patterns makes NaN payloads and the sign of zero count. With ==, a NaN
        // would never match, and -0 would match +0.
        for (size_t i = 0; i < stored.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(run[i]), std::bit_cast<uint32_t>(PlainValue(stored[i], decimals)))
                << "decimals " << decimals << ", stored " << stored[i];
    }
}

// One generation: how its records are written and how it is read.
struct Generation {
    const char* name;
    // Bytes per record. It sizes the pieces below and the partial record at the end.
    size_t recordSize;
    std::function<std::string(const std::vector<Channel>&)> start;
    // Builds one record for the given time stamp. Its slot values come from the shared generator,
    // so both reads see the same bytes.
    std::function<std::string(double time, std::mt19937& random)> record;
    // Decodes the file at the path into the device and reports success.
    std::function<bool(const std::string& path, CDevice&)> read;
};

// The template lets each generation plug in its own reader class and request type; the rest of the
// test stays the same.
template <class History, class Request>
bool ReadAs(const std::string& path, CDevice& device) {
    Request request;
    request.FilePath = path;
    return static_cast<bool>(History(request, HistoryRead).ReadFile(device));
}

std::string FloatSamples(double time, std::mt19937& random) {
    std::vector<Slot> slots;
    for (int k = 0; k < 20; ++k) {
        const uint32_t bits = static_cast<uint32_t>(random());
        // Mostly ordinary values, now and then any bit pattern or the missing value.
        const float value = bits % 7 == 0 ? std::bit_cast<float>(bits)
                            : bits % 11 == 0 ? -9999.0f
                                             : static_cast<float>(static_cast<int32_t>(bits) % 100000);
        // The second member is -1, 0 or 1, from bits % 3 - 1.
        slots.push_back({value, static_cast<int16_t>(static_cast<int>(bits % 3) - 1)});
    }
    return FloatRecord(time, slots);
}

std::string Int16Samples(double time, std::mt19937& random, size_t slotCount, bool withState) {
    std::vector<std::pair<int16_t, int16_t>> slots;
    for (size_t k = 0; k < slotCount; ++k) {
        const uint32_t bits = static_cast<uint32_t>(random());
        // About one value in eleven is -9999; otherwise the low 16 bits are used. The second
        // member is 0 to 2, taken from the upper bits.
        slots.emplace_back(bits % 11 == 0 ? -9999 : static_cast<int16_t>(bits), static_cast<int16_t>((bits >> 16) % 3));
    }
    return Int16Record(time, slots, slotCount, withState);
}

std::vector<Generation> Generations() {
    // The 1.60 header is the 1.81 header with only its version changed.
    Header v160 = V181Header();
    v160.version = V160;
    return {
        {"current", 168, [](auto& c) { return FileStart({Current}, c, 20); }, FloatSamples, ReadAs<CHistory, HIST_ID>},
        {"1.81", 168, [](auto& c) { return FileStart(V181Header(), c, 20); }, FloatSamples,
         ReadAs<CHistoryOLD2, HISTOLD2_ID>},
        {"1.60", 88, [=](auto& c) { return FileStart(v160, c, 20); },
         [](double t, std::mt19937& r) { return Int16Samples(t, r, 20, true); }, ReadAs<CHistoryOLD2, HISTOLD2_ID>},
        {"oldest", 72, [](auto& c) { return FileStart(OldestHeader(), c, 16); },
         [](double t, std::mt19937& r) { return Int16Samples(t, r, 16, false); }, ReadAs<CHistoryOld, HISTOLD_ID>},
    };
}

// Seven channels in use among empty slots, with decimals from none to more than a float holds.
std::vector<Channel> SevenChannels() {
    std::vector<Channel> channels(16);
    // Each pair is a slot and its decimals. Slots 3, 5, 6, 8 and 10 to 14 stay absent.
    const std::vector<std::pair<size_t, uint8_t>> used{{0, 0}, {1, 1}, {2, 2}, {4, 3}, {7, 10}, {9, 254}, {15, 12}};
    for (auto [slot, decimals] : used) {
        channels[slot].present = 1;
        channels[slot].decimals = decimals;
    }
    return channels;
}

TEST(ThreadedDecode, SeveralThreadsReadWhatOneReads) {
    for (const Generation& g : Generations()) {
        // This is the number of records in 1 MiB. For 168-byte records it is 1048576 / 168 = 6241.
        const size_t piece = (size_t{1} << 20) / g.recordSize;  // records in one read of the file
        // Two and a half pieces means the file is read in three pieces, the last one partial.
        const size_t records = 2 * piece + piece / 2;
        // Records before `fall` are dated 2014 and later ones 2013, so the year goes back just
        // after a piece boundary.
        const size_t fall = piece + 3;  // the logger's clock lost a year here
        std::mt19937 random(11);
        std::string bytes = g.start(SevenChannels());
        for (size_t j = 0; j < records; ++j) {
            // The damage falls on the first record, on both sides of the first piece boundary,
            // just after the second boundary, and at every 997th record from index 5.
            const bool bad = j == 0 || j == piece - 1 || j == piece || j == 2 * piece + 1 || j % 997 == 5;
            // Odd indices get NaN and even ones get 1e300, so both kinds of non-date appear,
            // including on both sides of a boundary.
            const double time = bad ? (j % 2 ? std::nan("") : 1e300)
                                    : DelphiTime::EncodeDate(j < fall ? 2014 : 2013, 12, 31).value() +
                                          static_cast<double>(j) * Step;
            bytes += g.record(time, random);
        }
        // Both reads meet the same trailing fragment of 0x7F bytes.
        bytes += std::string(g.recordSize / 2, '\x7F');  // a partial last record
        TempDir dir;
        const std::string path = dir.write("long.hst", bytes);

        // Both devices get the same id, so only the thread count differs between the two reads.
        CDevice plain(RecordingId()), threaded(RecordingId());
        {
            ScopedThreadCount one(1);
            ASSERT_TRUE(g.read(path, plain)) << g.name;
        }
        {
            ScopedThreadCount three(3);
            ASSERT_TRUE(g.read(path, threaded)) << g.name;
        }
        // More than two pieces' worth of samples must be read, so the comparison covers the piece
        // boundaries and cannot pass on an empty read.
        ASSERT_GT(plain.SampleCounts[0], static_cast<int32_t>(2 * piece)) << g.name;
        for (size_t k = 0; k < plain.Values.size(); ++k) {
            ASSERT_EQ(threaded.SampleCounts[k], plain.SampleCounts[k]) << g.name << " slot " << k;
            ASSERT_EQ(threaded.Values[k], plain.Values[k]) << g.name << " slot " << k;
            ASSERT_EQ(threaded.States[k], plain.States[k]) << g.name << " slot " << k;
            ASSERT_EQ(threaded.Times[k], plain.Times[k]) << g.name << " slot " << k;
        }
        EXPECT_EQ(threaded.FirstTime, plain.FirstTime) << g.name;
        EXPECT_EQ(threaded.LastTime, plain.LastTime) << g.name;
    }
}

// Many chunks, so every buffer is used over and over: whole chunks without damage beside chunks
// whose first, last or every record is no date-time, and the year lost at a chunk's start. Any
// number of threads reads what one reads, and the progress grows on the calling thread to 100.
TEST(ThreadedDecode, ManyChunksThroughTheBuffers) {
    const size_t chunk = RecordsPerChunk(168);
    const size_t records = 12 * chunk + chunk / 3;
    std::mt19937 random(5);
    std::string bytes = FileStart({Current}, SevenChannels(), 20);
    for (size_t j = 0; j < records; ++j) {
        const size_t c = j / chunk, r = j % chunk;
        // Chunk 3 loses its first record, chunk 5 its last, chunk 7 every 13th record from 0, and
        // chunk 9 every record.
        const bool bad = (c == 3 && r == 0) || (c == 5 && r == chunk - 1) || (c == 7 && r % 13 == 0) || c == 9;
        // From chunk 6 on the dates are a year earlier, so the year goes back exactly at a chunk's
        // start.
        const double time = bad ? std::nan("")
                                : DelphiTime::EncodeDate(c < 6 ? 2014 : 2013, 12, 31).value() +
                                      static_cast<double>(j) * Step;
        bytes += FloatSamples(time, random);
    }
    TempDir dir;
    const std::string path = dir.write("many.hst", bytes);

    CDevice plain(RecordingId());
    {
        ScopedThreadCount one(1);
        ASSERT_TRUE((ReadAs<CHistory, HIST_ID>(path, plain)));
    }
    // The expected count is the records minus one each for chunks 3 and 5, minus ceil(chunk/13)
    // for chunk 7, minus all of chunk 9. For a chunk of 100 records, chunk 7 loses r = 0, 13, …,
    // 91, which is 8 = (100 + 12) / 13.
    ASSERT_EQ(plain.SampleCounts[0], static_cast<int32_t>(records - 1 - 1 - (chunk + 12) / 13 - chunk));
    for (size_t threads : {2, 3, 5}) {
        ScopedThreadCount count(threads);
        CDevice threaded(RecordingId());
        HIST_ID request;
        request.FilePath = path;
        std::vector<int> percents;
        // The callback flags any call that does not come from the calling thread.
        const auto caller = std::this_thread::get_id();
        bool elsewhere = false;
        ASSERT_TRUE(CHistory(request, HistoryRead).ReadFile(threaded, [&](int percent) {
            percents.push_back(percent);
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
        }));
        EXPECT_FALSE(elsewhere) << threads;
        ASSERT_FALSE(percents.empty()) << threads;
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end(), std::less_equal<>())) << threads;
        EXPECT_EQ(percents.back(), 100) << threads;
        for (size_t k = 0; k < plain.Values.size(); ++k) {
            ASSERT_EQ(threaded.SampleCounts[k], plain.SampleCounts[k]) << threads << " threads, slot " << k;
            ASSERT_EQ(threaded.Values[k], plain.Values[k]) << threads << " threads, slot " << k;
            ASSERT_EQ(threaded.States[k], plain.States[k]) << threads << " threads, slot " << k;
            ASSERT_EQ(threaded.Times[k], plain.Times[k]) << threads << " threads, slot " << k;
        }
        EXPECT_EQ(threaded.FirstTime, plain.FirstTime) << threads;
        EXPECT_EQ(threaded.LastTime, plain.LastTime) << threads;
    }
}

// A failure in any step of a decode on several threads comes back to the caller, and no thread
// stays behind waiting for work: the decode returns.
TEST(ThreadedDecode, AFailureOnOneThreadEndsTheDecode) {
    // Each record is an 8-byte double time followed by zero bytes.
    constexpr size_t RecordSize = 16;
    // Six chunks give every thread work, so the failure can fall on any of them.
    const size_t records = 6 * RecordsPerChunk(RecordSize);
    std::string bytes;
    for (size_t j = 0; j < records; ++j) {
        const double time = 45000.0 + static_cast<double>(j) * Step;
        char record[RecordSize] = {};
        // memcpy places the time's bytes without needing an aligned double.
        std::memcpy(record, &time, sizeof time);
        bytes.append(record, RecordSize);
    }
    TempDir dir;
    InputFile file;
    ASSERT_TRUE(file.Open(dir.write("records.bin", bytes)));
    // inStage puts the throw in the first callback of ChunkDecoding; otherwise it goes in the
    // second.
    for (const bool inStage : {true, false})
        for (size_t threads : {2, 3, 5})
            for (int round = 0; round < 40; ++round) {
                // The counter is atomic because the callbacks run on several threads at once; only
                // the seventh call throws.
                std::atomic<int> calls{0};
                auto fail = [&] {
                    if (++calls == 7)
                        throw std::runtime_error("no memory");
                };
                const ChunkDecoding decoding{[&](size_t, const unsigned char*, size_t, size_t) { if (inStage) fail(); },
                                             [&](size_t, size_t, const KeptRecords&) { if (!inStage) fail(); }, 2};
                // The throw must reach this thread, and DecodeRecords must return rather than
                // leave a thread waiting.
                EXPECT_THROW(DecodeRecords({file, 0, RecordSize, records}, threads, decoding, {}), std::runtime_error)
                    << threads << " threads";
            }
}

}  // namespace
