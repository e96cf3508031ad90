/*
 * Tests the two older history generations: CHistoryOLD2, with a 20-byte model field, 20 channel
 * slots and 168-byte float records (88-byte 16-bit records for the exact V1.60 text), and
 * CHistoryOld, with 16 slots and 72-byte 16-bit records without states. Read tests build fixtures
 * with the byte builders, read them through ReadWith and compare with the shared expectations.
 * Writer tests read a fixture, save it again with HistoryCreate and demand identical bytes.
 * Further tests cover the version text choosing the record size, signed decimals, the present
 * byte, rounding on writing, and how a 20-channel recording fits each generation.
 */
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/device/device.h"
#include "sample_fixtures.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// The V1.81 header is followed by 20 channel records, then one 168-byte record per sample.
std::string V181File(const std::vector<std::vector<Slot>>& samples, const std::vector<Channel>& channels = ThreeChannels()) {
    return FloatFile(V181Header(), samples, channels);
}

// The file's bytes after reading it and saving the recording again with the same generation.
template <class History, class Request>
std::string ResavedBytes(const std::string& fixture) {
    TempDir dir;
    Request request;
    const CDevice d = ReadWith<History>(dir.write("a.hst", fixture), &request);
    // Only the path changes, so the writer gets the device, channel, tag and unit texts that the
    // reading put into the request.
    request.FilePath = dir.file("b.hst");
    EXPECT_TRUE(History(request, HistoryCreate).WriteDevice(d));
    return ReadAll(request.FilePath);
}

}  // namespace

TEST(V181Generation, ReadsTheFixtureAndFillsTheRequestTexts) {
    TempDir dir;
    HISTOLD2_ID request;
    HistoryResult result;
    const CDevice d = ReadWith<CHistoryOLD2>(dir.write("a.hst", V181File(ThreeSamples())), &request, &result);
    ASSERT_TRUE(result) << result.Message;
    EXPECT_EQ(d.ChannelCount, 20);
    ExpectThreeSamples(d);
    // Unlike the oldest generation, this one keeps the alarm state: sample 1 of slot 1 stored -1.
    EXPECT_FLOAT_EQ(d.States[1][1], -1.0f);
    EXPECT_EQ(request.Devices[0], "Logger");
    EXPECT_EQ(request.Channels[2], "Canal 3");
    EXPECT_EQ(request.Tags[1], "Umidade");
}

TEST(V181Generation, WriterReproducesTheFixtureByteForByte) {
    const std::string fixture = V181File(ThreeSamples());
    EXPECT_EQ((ResavedBytes<CHistoryOLD2, HISTOLD2_ID>(fixture)), fixture);
}

TEST(V181Generation, RecordSizeFollowsTheExactVersionText) {
    const std::vector<std::pair<std::string, size_t>> cases{
        {std::string(V160), 1}, {"Vers\xE3o - 1.6", 2}, {std::string(V160) + " ", 2}, {std::string(V181), 2},
        {"Vers\xE3o - 2.00", 2}};
    for (const auto& [version, samples] : cases) {
        TempDir dir;
        Header h = V181Header();
        h.version = version;
        // 176 bytes of samples: one 168-byte record, or two 88-byte ones.
        std::string bytes = FileStart(h, ThreeChannels(), 20) + std::string(176, '\0');
        const double t = T0;
        // 2044 is the 84-byte header (14 + 20 + 20 + 2 + 20 + 8) plus 20 channel records of 98
        // bytes, so this is the first record's time.
        std::memcpy(bytes.data() + 2044, &t, 8);
        // This is the second record's time when records are 88 bytes; in a 168-byte reading these
        // bytes fall inside the first record's slots.
        std::memcpy(bytes.data() + 2044 + 88, &t, 8);
        const CDevice d = ReadWith<CHistoryOLD2, HISTOLD2_ID>(dir.write("a.hst", bytes));
        EXPECT_EQ(d.SampleCounts[0], samples == 1 ? 2 : 1) << version;
    }
}

TEST(V181Generation, SignedDecimalsAndPresentByteTwo) {
    TempDir dir;
    auto channels = ThreeChannels();
    // With decimals of -1, the stored 2345 becomes 2345 / 10^-1 = 23450.
    channels[0].decimals = 0xFF;  // -1: values are multiplied by 10 on reading
    // A present byte of 2 leaves the channel with no samples.
    channels[1].present = 2;      // not present
    const CDevice d = ReadWith<CHistoryOLD2, HISTOLD2_ID>(dir.write("a.hst", V181File(ThreeSamples(), channels)));
    EXPECT_FLOAT_EQ(d.Values[0][0], 23450.0f);
    EXPECT_EQ(d.SampleCounts[1], 0);
}

// One sample per channel in all 20 slots, channel k holding the value k.
static CDevice TwentyChannelRecording() {
    CDevice d(RecordingId());
    std::array<int32_t, 20> counts{};
    counts.fill(1);
    d.SetChannelCounts(counts.data(), 20);
    for (size_t k = 0; k < 20; ++k) {
        d.Values[k] = {static_cast<float>(k)};
        d.Times[k] = {T0};
    }
    return d;
}

TEST(V181Generation, TwentyChannelRecordingKeepsAllTwentyOnRereading) {
    TempDir dir;
    const CDevice d = TwentyChannelRecording();
    HISTOLD2_ID request;
    request.FilePath = dir.file("a.hst");
    ASSERT_TRUE(CHistoryOLD2(request, HistoryCreate).WriteDevice(d));
    const std::string written = ReadAll(request.FilePath);
    // The channel records start at 84, and each is 98 bytes whose first byte is the present flag.
    EXPECT_EQ(written[84 + 19 * 98], 1);  // slot 19 written as present
    const CDevice back = ReadWith<CHistoryOLD2, HISTOLD2_ID>(request.FilePath);
    // Slots 16 to 19 are the ones the oldest generation cannot hold.
    for (size_t k = 16; k < 20; ++k) {
        ASSERT_EQ(back.SampleCounts[k], 1) << k;
        EXPECT_EQ(back.Values[k][0], static_cast<float>(k));
    }
    request.FilePath = dir.file("b.hst");
    ASSERT_TRUE(CHistoryOLD2(request, HistoryCreate).WriteDevice(back));
    EXPECT_EQ(ReadAll(request.FilePath), written);  // and the same once rewritten
}

TEST(OldestGeneration, ReadsTheFixture) {
    TempDir dir;
    HISTOLD_ID request;
    HistoryResult result;
    const CDevice d = ReadWith<CHistoryOld>(dir.write("a.hst", OldestFile()), &request, &result);
    ASSERT_TRUE(result) << result.Message;
    EXPECT_EQ(d.ChannelCount, 16);
    ExpectThreeSamples(d);
    EXPECT_EQ(d.States[0][1], 0.0f);  // no alarm states in this generation
    EXPECT_EQ(request.Units[0], "\xB0" "C");
    // Slots 16 to 19 are not in the file at all, yet their counts still read as zero.
    for (size_t k = 3; k < 20; ++k)
        EXPECT_EQ(d.SampleCounts[k], 0);
}

TEST(OldestGeneration, WriterReproducesTheFixtureByteForByte) {
    const std::string fixture = OldestFile();
    EXPECT_EQ((ResavedBytes<CHistoryOld, HISTOLD_ID>(fixture)), fixture);
}

TEST(OldestGeneration, ResavingKeepsEveryStoredValue) {
    // Values whose decimal form has no exact float (0.53 reads as 0.52999997) come back to the
    // same 16-bit numbers when the recording is saved again.
    auto channels = ThreeChannels();
    channels[2].decimals = 3;
    std::string fixture = FileStart(OldestHeader(), channels, 16);
    // These rows cover the int16 extremes and the -9999 missing mark. With decimals of 2, 1 and 3,
    // a value such as 53 reads as 0.53f and must scale back to 53.
    const std::vector<std::vector<std::pair<int16_t, int16_t>>> rows{
        {{53, 0}, {-3, 0}, {30101, 0}}, {{-31355, 0}, {15420, 0}, {-32768, 0}}, {{32767, 0}, {-9999, 0}, {-1, 0}}};
    for (size_t i = 0; i < rows.size(); ++i)
        fixture += Int16Record(T0 + static_cast<double>(i) * Step, rows[i], 16, false);
    EXPECT_EQ((ResavedBytes<CHistoryOld, HISTOLD_ID>(fixture)), fixture);
}

TEST(OldestGeneration, ValuesAreScaledThenRoundedToTheNearestInteger) {
    TempDir dir;
    CDevice d(RecordingId());
    std::array<int32_t, 16> counts{};
    counts[0] = 3;
    d.SetChannelCounts(counts.data(), 16);
    d.Decimals[0] = 2;
    d.Values[0] = {12.34f, 0.53f, -9999.0f};
    d.Times[0] = {T0, T0 + Step, T0 + 2 * Step};
    HISTOLD_ID request;
    request.FilePath = dir.file("a.hst");
    ASSERT_TRUE(CHistoryOld(request, HistoryCreate).WriteDevice(d));
    const std::string bytes = ReadAll(request.FilePath);
    // 1638 is the 70-byte oldest header (20 + 20 + 2 + 20 + 8) plus 16 channel records of 98
    // bytes. Each record is an 8-byte time plus 16 slots of 4 bytes.
    ASSERT_EQ(bytes.size(), 1638u + 3 * 72);
    // Skipping the 8-byte time reaches slot 0's 16-bit value.
    auto stored = [&](size_t row) { int16_t v; std::memcpy(&v, bytes.data() + 1638 + row * 72 + 8, 2); return v; };
    EXPECT_EQ(stored(0), 1234);
    // 0.53f times 100 is about 52.99999, so truncating would store 52; rounding gives 53.
    EXPECT_EQ(stored(1), 53);
    // The missing mark is stored as it is and not scaled, since -9999 times 100 would not fit in
    // 16 bits.
    EXPECT_EQ(stored(2), -9999);
    const CDevice back = ReadWith<CHistoryOld, HISTOLD_ID>(request.FilePath);
    EXPECT_FLOAT_EQ(back.Values[0][0], 12.34f);
    EXPECT_EQ(back.Values[0][2], -9999.0f);
}

TEST(OldestGeneration, TwentyChannelRecordingKeepsChannelsZeroToFifteen) {
    TempDir dir;
    const CDevice d = TwentyChannelRecording();
    HISTOLD_ID request;
    request.FilePath = dir.file("a.hst");
    ASSERT_TRUE(CHistoryOld(request, HistoryCreate).WriteDevice(d));
    // There is one 72-byte record, so channels 16 to 19 are dropped on writing.
    EXPECT_EQ(ReadAll(request.FilePath).size(), 1638u + 72);
    const CDevice back = ReadWith<CHistoryOld, HISTOLD_ID>(request.FilePath);
    EXPECT_EQ(back.Values[15][0], 15.0f);
    EXPECT_EQ(back.SampleCounts[16], 0);
}
