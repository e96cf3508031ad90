#pragma once

// The small recording every generation's tests share: three channels, three samples, one missing.

#include "fixture_bytes.h"
#include "main/device/device.h"
#include "main/history/history_file_access.h"
#include "main/history/history_result.h"

#include <gtest/gtest.h>

namespace fixture {

constexpr double T0 = 45351.5;               // 29/02/2024 12:00:00
constexpr double Step = 5.0 / 86400.0;       // the base interval, 5 s

inline std::vector<Channel> ThreeChannels() {
    return {
        {1, "Logger", "Canal 1", "T1", "\xB0" "C", 2, 5, -1000, 10000, 1},
        {1, "Logger", "Canal 2", "Umidade", "%", 1, 7, 0, 1000, 2},
        {1, "Logger", "Canal 3", "Contagem", "", 0, 99, 0, 0, 1},
    };
}

// The stored values (value x 10^decimals) and states of the three samples, per slot.
inline std::vector<std::vector<Slot>> ThreeSamples() {
    return {
        {{2345.0f, 0}, {555.0f, 1}, {7.0f, 0}},
        {{-9999.0f, -9999}, {-12.0f, -1}, {0.0f, 0}},
        {{2400.0f, 1}, {1000.0f, 0}, {123.0f, 0}},
    };
}

// What a reader gives for them.
inline void ExpectThreeSamples(const CDevice& d) {
    const std::vector<std::vector<float>> values{{23.45f, -9999.0f, 24.0f}, {55.5f, -1.2f, 100.0f}, {7, 0, 123}};
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_EQ(d.SampleCounts[k], 3) << k;
        ASSERT_EQ(d.Values[k].size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(d.Values[k][i], values[k][i]) << k << "," << i;
            EXPECT_DOUBLE_EQ(d.Times[k][i], T0 + static_cast<double>(i) * Step);
        }
    }
    EXPECT_EQ(d.Tags[0], "T1");
    EXPECT_EQ(d.Units[0], "\xB0" "C");
    EXPECT_EQ(d.Tags[2], "Contagem");
    EXPECT_EQ(d.Decimals[0], 2);
    EXPECT_EQ(d.Decimals[1], 1);
    EXPECT_EQ(d.InputTypes[0], 5);
    EXPECT_EQ(d.InputTypes[3], 99);
    EXPECT_EQ(d.LowLimits[0], -1000);
    EXPECT_EQ(d.HighLimits[0], 10000);
    EXPECT_EQ(d.Multipliers[1], 2);
    EXPECT_EQ(d.FileDeviceName, "Vireon(Sulmara)");
    EXPECT_EQ(d.Title, "Forno 3");
    EXPECT_EQ(d.Firmware, 203);
    EXPECT_EQ(d.SerialNumber, "12345");
    EXPECT_DOUBLE_EQ(d.BaseInterval, Step);
    EXPECT_DOUBLE_EQ(d.FirstTime, T0);
    EXPECT_DOUBLE_EQ(d.LastTime, T0 + 2 * Step);
    EXPECT_EQ(d.LoadResult, 0);
}

inline DEV_ID RecordingId() {
    DEV_ID id;
    id.Model = "Vireon(Sulmara)";
    return id;
}

// The request texts that reproduce the fixture's channel records.
template <class Request>
void FillRequest(Request& request) {
    const auto channels = ThreeChannels();
    for (size_t k = 0; k < channels.size(); ++k) {
        request.Devices[k] = channels[k].device;
        request.Channels[k] = channels[k].channel;
        request.Tags[k] = channels[k].tag;
        request.Units[k] = channels[k].unit;
    }
}

// Headers of the shared recording in the two older generations (model field of 20 bytes).
inline Header V181Header() {
    Header h{V181};
    h.modelWidth = 20;
    return h;
}

inline Header OldestHeader() {
    Header h;
    h.modelWidth = 20;
    return h;
}

// A file of a float generation (current or V1.81): header, channels, then one 20-slot record per
// sample, `Step` apart from T0.
inline std::string FloatFile(const Header& header, const std::vector<std::vector<Slot>>& samples = ThreeSamples(),
                             const std::vector<Channel>& channels = ThreeChannels()) {
    std::string bytes = FileStart(header, channels, 20);
    for (size_t i = 0; i < samples.size(); ++i)
        bytes += FloatRecord(T0 + static_cast<double>(i) * Step, samples[i]);
    return bytes;
}

// The shared samples as the oldest generation stores them: 16-bit values, no states.
inline std::string OldestFile(const std::vector<Channel>& channels = ThreeChannels()) {
    std::string bytes = FileStart(OldestHeader(), channels, 16);
    const auto samples = ThreeSamples();
    for (size_t i = 0; i < samples.size(); ++i) {
        std::vector<std::pair<int16_t, int16_t>> values;
        for (const Slot& s : samples[i])
            values.emplace_back(static_cast<int16_t>(s.value), 0);
        bytes += Int16Record(T0 + static_cast<double>(i) * Step, values, 16, false);
    }
    return bytes;
}

// Reads the file with a generation's history object; hands back the request the reading filled
// and the result when asked for.
template <class History, class Request>
CDevice ReadWith(const std::string& path, Request* filled = nullptr, HistoryResult* result = nullptr) {
    CDevice device(RecordingId());
    Request request;
    request.FilePath = path;
    History history(request, HistoryRead);
    const HistoryResult r = history.ReadFile(device);
    if (filled)
        *filled = history.Request;
    if (result)
        *result = r;
    return device;
}

}  // namespace fixture
