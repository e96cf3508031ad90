// A recording longer than one read of the file: the records are read in pieces, and nothing may
// tell where one piece ends and the next begins.

#include "main/history/history.h"
#include "main/device/device.h"
#include "sample_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace fixture;

TEST(LongFile, SkippedStampsAndAYearRepairAtPieceBoundariesReadAsInAShortFile) {
    constexpr size_t Records = 20000;      // 3.4 MB: several pieces of 1 MB
    constexpr size_t Piece = 6241;         // 168-byte records in 1 MB
    const std::set<size_t> bad{Piece - 1, Piece, 2 * Piece + 1, Records - 1};
    const size_t fall = 2 * Piece;         // from here on the logger's clock lost a year
    auto stamp = [&](size_t j) {
        if (bad.count(j))
            return std::nan("");
        return DelphiTime::EncodeDate(j < fall ? 2014 : 2013, 1, 1).value() + static_cast<double>(j) * Step;
    };
    auto channels = ThreeChannels();
    std::string bytes = FileStart({Current}, channels, 20);
    for (size_t j = 0; j < Records; ++j)
        bytes += FloatRecord(stamp(j), {{static_cast<float>(j % 1000), static_cast<int16_t>(j % 3 - 1)},
                                        {-9999.0f, -9999}});
    TempDir dir;
    HIST_ID request;
    request.FilePath = dir.write("long.hst", bytes);
    CDevice d(RecordingId());
    std::vector<int> heard;
    ASSERT_TRUE(CHistory(request, HistoryRead).ReadFile(d, [&](int percent) { heard.push_back(percent); }));

    const size_t kept = Records - bad.size();
    for (size_t k = 0; k < 3; ++k)
        ASSERT_EQ(d.SampleCounts[k], static_cast<int32_t>(kept)) << k;
    size_t i = 0;
    for (size_t j = 0; j < Records; ++j) {
        if (bad.count(j))
            continue;
        const double expected = j < fall ? stamp(j) : stamp(j) + 365.0;  // 2013 became 2014
        ASSERT_NEAR(d.Times[0][i], expected, 1e-8) << j;
        ASSERT_EQ(d.Times[2][i], d.Times[0][i]) << j;
        ASSERT_FLOAT_EQ(d.Values[0][i], static_cast<float>(j % 1000) / 100.0f) << j;
        ASSERT_EQ(d.States[0][i], static_cast<float>(j % 3) - 1.0f) << j;
        ASSERT_EQ(d.Values[1][i], -9999.0f) << j;
        ++i;
    }
    EXPECT_EQ(DelphiTime::DateTimeToStr(d.Times[0][fall - 2]), "01/01/2014 17:20:10");
    EXPECT_EQ(d.FirstTime, d.Times[0][0]);
    EXPECT_EQ(d.LastTime, d.Times[0][kept - 1]);

    // The progress grows piece by piece up to the whole file.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_EQ(std::adjacent_find(heard.begin(), heard.end()), heard.end());
    EXPECT_EQ(heard.back(), 100);
}
