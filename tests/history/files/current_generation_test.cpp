/*
 * Builds history files with the fixture helpers in a temporary directory and reads them back into
 * a CDevice, mostly through CHistory. The 20-slot test also reads the 1.81 and 1.60 layouts
 * through CHistoryOLD2. Writer tests check the saved bytes directly: the data starts at byte 2054,
 * each record is 168 bytes, and a record holds an 8-byte time followed by 8 bytes per slot.
 * ChannelsDiffer and RecordsDiffer are checked against a table of single-field changes.
 */
#include "main/history/history.h"
#include "main/history/historyold2.h"
#include "main/history/history_texts.h"
#include "main/history/hst_layout.h"
#include "main/device/device.h"
#include "sample_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fixture;

namespace {

// Float records under the current header, with the three fixture channels unless a test passes
// others.
std::string CurrentFile(const std::vector<std::vector<Slot>>& samples,
                        const std::vector<Channel>& channels = ThreeChannels(), const Header& header = {Current}) {
    return FloatFile(header, samples, channels);
}

// When result is given, it receives the HistoryResult of the read.
CDevice Read(const std::string& path, HistoryResult* result = nullptr) {
    return ReadWith<CHistory, HIST_ID>(path, nullptr, result);
}

}  // namespace

TEST(CurrentGeneration, ReadsTheFixtureIntoTheRecording) {
    TempDir dir;
    HistoryResult result;
    const CDevice d = Read(dir.write("a.hst", CurrentFile(ThreeSamples())), &result);
    ASSERT_TRUE(result) << result.Message;
    // The recording always spans the file's 20 slots, even though only three channels are
    // described.
    EXPECT_EQ(d.ChannelCount, 20);
    ExpectThreeSamples(d);
    // State words come back as floats, and a state can itself hold the missing value.
    EXPECT_FLOAT_EQ(d.States[0][1], -9999.0f);
    EXPECT_FLOAT_EQ(d.States[1][1], -1.0f);
    EXPECT_FLOAT_EQ(d.States[0][2], 1.0f);
    for (size_t k = 3; k < 20; ++k)
        EXPECT_EQ(d.SampleCounts[k], 0) << k;
}

TEST(CurrentGeneration, WriterReproducesTheFixtureByteForByte) {
    TempDir dir;
    const std::string fixture = CurrentFile(ThreeSamples());
    const CDevice d = Read(dir.write("a.hst", fixture));
    HIST_ID request;
    FillRequest(request);
    request.FilePath = dir.file("b.hst");
    // FillRequest supplies the descriptions the fixture was built with, so the rewrite can match
    // it exactly.
    CHistory(request, HistoryCreate).WriteDevice(d);
    EXPECT_EQ(ReadAll(request.FilePath), fixture);
    // The missing value is stored as it is, not scaled.
    const std::string bytes = ReadAll(request.FilePath);
    // Skips the 2054-byte header, the first 168-byte record and the second record's 8-byte time,
    // landing on slot 0 of the second record.
    EXPECT_EQ(bytes.substr(2054 + 168 + 8, 6), std::string("\x00\x3C\x1C\xC6\xF1\xD8", 6));
}

TEST(CurrentGeneration, AFileWithoutSamplesGivesTheDescriptionsOnly) {
    TempDir dir;
    const CDevice d = Read(dir.write("a.hst", CurrentFile({})));
    // A file with descriptions but no records still loads with status 0, and FirstTime stays at 0.
    EXPECT_EQ(d.LoadResult, 0);
    EXPECT_EQ(d.Tags[1], "Umidade");
    for (size_t k = 0; k < 20; ++k)
        EXPECT_EQ(d.SampleCounts[k], 0);
    EXPECT_EQ(d.FirstTime, 0.0);
}

// A join or merge of 20 channels is saved with channels in slots 16 to 19: in each generation of 20
// slots they come back with their samples and descriptions. A slot not marked present (a file of
// earlier versions, which left slots 16 to 19 absent) has none, whatever its records hold.
TEST(TwentySlotGenerations, SlotsSixteenToNineteenComeBackWithTheirSamples) {
    // A 1.60 header widened to 20 slots, so slots 16 to 19 exist in the 16-bit layout.
    Header v160{V160};
    v160.modelWidth = 20;
    const struct {
        const char* name;
        Header header;
        bool int16;  // 16-bit values with states
        CDevice (*read)(const std::string&);
    } generations[] = {
        {"1.99", {Current}, false, [](const std::string& p) { return ReadWith<CHistory, HIST_ID>(p); }},
        {"1.81", V181Header(), false, [](const std::string& p) { return ReadWith<CHistoryOLD2, HISTOLD2_ID>(p); }},
        {"1.60", v160, true, [](const std::string& p) { return ReadWith<CHistoryOLD2, HISTOLD2_ID>(p); }},
    };
    const size_t channelSlots[] = {0, 16, 17, 18, 19};
    // Each slot gets a distinct value per row, e.g. slot 17 in row 1 is 171.
    const auto value = [](size_t k, size_t row) { return static_cast<float>(10 * k + row); };
    std::vector<Channel> channels(20);
    for (size_t k : {0, 15, 16, 17, 18, 19})
        channels[k] = {1, "", "", "T" + std::to_string(k), "U" + std::to_string(k), static_cast<uint8_t>(k % 3)};
    // Slot 15 keeps its description but is not marked present, although its records still get
    // values.
    channels[15].present = 0;
    for (const auto& g : generations) {
        std::string bytes = FileStart(g.header, channels, 20);
        for (size_t row = 0; row < 2; ++row) {
            std::vector<Slot> cells(20);
            std::vector<std::pair<int16_t, int16_t>> pairs(20);
            for (size_t k = 0; k < 20; ++k) {
                const float stored = value(k, row) * std::pow(10.0f, channels[k].decimals);
                // Only row 1 carries state -1, which the read must return for that row.
                cells[k] = {stored, static_cast<int16_t>(row == 1 ? -1 : 0)};
                pairs[k] = {static_cast<int16_t>(stored), cells[k].state};
            }
            const double time = T0 + static_cast<double>(row) * Step;
            // The 16-bit generation truncates the scaled value to int16 and stores it with its
            // state.
            bytes += g.int16 ? Int16Record(time, pairs, 20, true) : FloatRecord(time, cells);
        }
        TempDir dir;
        const CDevice d = g.read(dir.write("a.hst", bytes));
        for (size_t k : channelSlots) {
            ASSERT_EQ(d.SampleCounts[k], 2) << g.name << " slot " << k;
            ASSERT_EQ(d.Values[k].size(), 2u);
            EXPECT_FLOAT_EQ(d.Values[k][1], value(k, 1)) << g.name << " slot " << k;
            EXPECT_EQ(d.States[k][1], -1.0f);
            EXPECT_DOUBLE_EQ(d.Times[k][1], T0 + Step);
            EXPECT_EQ(d.Tags[k], channels[k].tag);
            EXPECT_EQ(d.Units[k], channels[k].unit);
            EXPECT_EQ(d.Decimals[k], channels[k].decimals);
        }
        // An absent slot yields no samples, yet its tag is still read.
        EXPECT_EQ(d.SampleCounts[15], 0) << g.name;
        EXPECT_TRUE(d.Values[15].empty());
        EXPECT_EQ(d.Tags[15], "T15");
    }
}

TEST(CurrentGeneration, HeaderIntervalMustBeATimeOfDay) {
    // Interval fields are hours, minutes, seconds and milliseconds. One field out of range fails
    // the file, while 23:59:59.999 is the largest interval accepted.
    const std::vector<std::pair<std::array<uint16_t, 4>, bool>> cases{
        {{25, 0, 0, 0}, false}, {{0, 60, 0, 0}, false}, {{0, 0, 60, 0}, false},
        {{0, 0, 0, 1000}, false}, {{23, 59, 59, 999}, true}};
    for (const auto& [interval, valid] : cases) {
        TempDir dir;
        Header header{Current};
        header.interval = interval;
        HistoryResult result;
        const CDevice d = Read(dir.write("a.hst", CurrentFile(ThreeSamples(), ThreeChannels(), header)), &result);
        EXPECT_EQ(result.Ok(), valid) << interval[0] << ":" << interval[1] << ":" << interval[2];
        EXPECT_EQ(d.LoadResult, valid ? 0 : 1);
        EXPECT_EQ(d.SampleCounts[0], valid ? 3 : 0);
        if (!valid) {
            EXPECT_EQ(result.Status, HistoryResult::Kind::InvalidFormat);
            EXPECT_EQ(result.Message, "Formato de Histórico inválido");
            // A format failure keeps the fields read before the interval check.
            EXPECT_EQ(d.Title, "Forno 3");  // what was read before the check stays
        }
    }
}

TEST(CurrentGeneration, StoredValuesThatMeanMissing) {
    TempDir dir;
    const float nan = std::nanf("");
    // One value per channel: 5e9, then -99990, then NaN.
    const std::vector<std::vector<Slot>> samples{{{5.0e9f, 0}, {-99990.0f, 0}, {nan, 0}}};
    const CDevice d = Read(dir.write("a.hst", CurrentFile(samples)));
    EXPECT_EQ(d.Values[0][0], -9999.0f);  // above 2^32
    // Scaling divides by 10^decimals, so -99990 at 1 decimal becomes -9999.0, the missing value.
    EXPECT_EQ(d.Values[1][0], -9999.0f);  // -99990 with 1 decimal is the missing value itself
    EXPECT_EQ(d.Values[2][0], -9999.0f);  // not a number
}

TEST(CurrentGeneration, SixteenChannelRecordingTakesTheLiveSlotLayout) {
    TempDir dir;
    // A 16-channel recording is saved into the 20-slot layout by remapping its channels.
    CDevice d(RecordingId());
    std::array<int32_t, 16> counts{};
    counts[0] = counts[7] = counts[8] = 2;
    d.SetChannelCounts(counts.data(), 16);
    for (size_t k : {0u, 7u, 8u}) {
        d.Values[k] = {1.0f + static_cast<float>(k), 2.0f};
        d.Times[k] = {T0, T0 + Step};
    }
    HIST_ID request;
    request.FilePath = dir.file("a.hst");
    ASSERT_TRUE(CHistory(request, HistoryCreate).WriteDevice(d));
    const std::string first = ReadAll(request.FilePath);
    // Two samples per channel give two records.
    ASSERT_EQ(first.size(), 2054u + 2 * 168);
    // Reads slot k's float in the first record: 8 bytes of time, then 8 bytes per slot.
    auto slotValue = [&](size_t k) { float v; std::memcpy(&v, first.data() + 2054 + 8 + 8 * k, 4); return v; };
    EXPECT_EQ(slotValue(0), 1.0f);
    EXPECT_EQ(slotValue(7), 8.0f);
    EXPECT_EQ(slotValue(8), 0.0f);
    // Channels 0 to 7 keep their slots, while channels 8 to 15 move up two; slots 8, 9, 18 and 19
    // stay empty.
    EXPECT_EQ(slotValue(10), 9.0f);  // channel 8 (the ninth) goes to slot 10
    EXPECT_EQ(slotValue(18), 0.0f);
    EXPECT_EQ(d.Values.size(), 16u);  // the recording itself is left as it was
    // A second save gives the same bytes, so the remap never changes the recording between saves.
    ASSERT_TRUE(CHistory(request, HistoryCreate).WriteDevice(d));
    EXPECT_EQ(ReadAll(request.FilePath), first);
}

TEST(CurrentGeneration, SixteenChannelRecordsMoveWithTheirSamples) {
    TempDir dir;
    CDevice d(RecordingId());
    std::array<int32_t, 16> counts{};
    counts.fill(1);
    d.SetChannelCounts(counts.data(), 16);
    HIST_ID request;
    request.FilePath = dir.file("a.hst");
    for (size_t k = 0; k < 16; ++k) {
        d.Values[k] = {1.0f + static_cast<float>(k)};
        d.Times[k] = {T0};
        d.Decimals[k] = static_cast<uint8_t>(k % 3);
        request.Tags[k] = "T" + std::to_string(k + 1);
        request.Units[k] = "U" + std::to_string(k + 1);
    }
    ASSERT_TRUE(CHistory(request, HistoryCreate).WriteDevice(d));
    const std::string bytes = ReadAll(request.FilePath);
    ASSERT_EQ(bytes.size(), 2054u + 168);
    // Slot, the channel it carries (0 = none).
    const std::pair<size_t, size_t> slots[] = {{0, 1}, {7, 8}, {8, 0}, {9, 0}, {10, 9}, {16, 15}, {17, 16}, {18, 0}};
    for (const auto& [slot, channel] : slots) {
        SCOPED_TRACE(slot);
        // Channel descriptions are 98-byte records starting at byte 94, one per slot.
        const hst::ChannelRecord r =
            hst::DecodeChannelRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 94 + 98 * slot);
        float stored;
        std::memcpy(&stored, bytes.data() + 2054 + 8 + 8 * slot, 4);
        EXPECT_EQ(r.Present, channel ? 1 : 0);
        EXPECT_EQ(r.Tag, channel ? "T" + std::to_string(channel) : "");
        EXPECT_EQ(r.Unit, channel ? "U" + std::to_string(channel) : "");
        EXPECT_EQ(r.Decimals, channel ? (channel - 1) % 3 : 0);
        // Values are stored scaled by 10^decimals, e.g. channel 9 (2 decimals) in slot 10 holds 9
        // × 100 = 900.
        EXPECT_EQ(stored, channel ? static_cast<float>(channel) * std::pow(10.0f, (channel - 1) % 3) : 0.0f);
    }
}

TEST(CurrentGeneration, ReadsVersion160FilesWithSixteenBitValues) {
    TempDir dir;
    auto channels = ThreeChannels();
    channels[0].decimals = 1;
    std::string bytes = FileStart({V160}, channels, 20);
    // 16-bit records are scaled too: 1234 at 1 decimal reads as 123.4. A raw -9999 means missing
    // without any scaling, and 7 at 0 decimals stays 7.
    bytes += Int16Record(T0, {{1234, 1}, {-9999, -9999}, {7, 0}}, 20, true);
    const CDevice d = Read(dir.write("a.hst", bytes));
    ASSERT_EQ(d.SampleCounts[0], 1);
    EXPECT_FLOAT_EQ(d.Values[0][0], 123.4f);
    EXPECT_EQ(d.States[0][0], 1.0f);
    EXPECT_EQ(d.Values[1][0], -9999.0f);
    EXPECT_EQ(d.Values[2][0], 7.0f);
}

// A recorder compares a request's device labels, channel names and path (ChannelsDiffer) apart
// from its tags and units (RecordsDiffer); the interval is neither.
TEST(CurrentGeneration, ChannelsDifferAndRecordsDifferEachCompareTheirOwnFields) {
    // Base request with a device label, a tag and a unit set, so each case changes a single field.
    HIST_ID a;
    a.FilePath = "x.hst";
    a.Devices[3] = "Forno";
    a.Tags[5] = "T";
    a.Units[17] = "C";
    const struct {
        const char* change;
        void (*apply)(HIST_ID&);
        bool channels, records;
    } cases[] = {
        {"tags, units and interval",
         [](HIST_ID& b) {
             b.Tags[0] = "T";
             b.Units[0] = "C";
             b.RecordInterval = 60;
         },
         false, true},
        {"and a channel name too",
         [](HIST_ID& b) {
             b.Tags[0] = "T";
             b.Units[0] = "C";
             b.RecordInterval = 60;
             b.Channels[19] = "Canal";
         },
         true, true},
        {"path's case", [](HIST_ID& b) { b.FilePath = "X.hst"; }, true, false},
        {"interval", [](HIST_ID& b) { b.RecordInterval = 60; }, false, false},
        {"device label", [](HIST_ID& b) { b.Devices[3] = "Estufa"; }, true, false},
        {"channel name", [](HIST_ID& b) { b.Channels[19] = "Canal"; }, true, false},
        {"tag's case", [](HIST_ID& b) { b.Tags[5] = "t"; }, false, true},
        {"unit of slot 17", [](HIST_ID& b) { b.Units[17] = "F"; }, false, true},
    };
    // The recorder holds request a; every case compares a copy of a with one change applied.
    CHistory history(a, HistoryRead);
    for (const auto& c : cases) {
        HIST_ID b = a;
        c.apply(b);
        EXPECT_EQ(history.ChannelsDiffer(b), c.channels) << c.change;
        EXPECT_EQ(history.RecordsDiffer(b), c.records) << c.change;
    }
    // Compared with its own request, neither check reports a difference.
    EXPECT_FALSE(history.ChannelsDiffer(a));
    EXPECT_FALSE(history.RecordsDiffer(a));
}
