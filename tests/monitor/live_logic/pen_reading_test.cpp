#include "live_devices.h"
#include "main/monitor/live_pen_reading.h"

#include <gtest/gtest.h>

namespace {

class PenReadingTest : public ::testing::Test {
protected:
    CDevice* Add(const std::string& label, int channels, bool listed = true) {
        return devices.Add(label, channels, listed);
    }

    LiveDevices devices;
    MonitorWindowState state;
};

using Kind = PenReading::Kind;

TEST_F(PenReadingTest, EachPenTakesItsChannelOrWaitsOrIsMissing) {
    CDevice* a = Add("A", 13);
    CDevice* quiet = Add("Quiet", 1);
    CDevice* gone = Add("Gone", 1, false);
    a->Values[12][0] = 235.0f;
    a->Values[1][0] = CDevice::MissingValue;
    quiet->Answered = false;
    state.PenDevice = {a, a, a, quiet, gone, nullptr, a, nullptr};
    state.PenChannel = {"Ch12", "Ch1", "Nope", "Ch0", "Ch0", "Ch0", "Ch12", ""};

    const auto readings = ReadPens(state, true);
    EXPECT_EQ(readings[0].Result, Kind::Value);
    EXPECT_EQ(readings[0].Raw, 235.0f);
    EXPECT_EQ(readings[1].Result, Kind::Missing);  // the device gave no value
    EXPECT_EQ(readings[2].Result, Kind::Missing);  // a channel the device does not know: the refresh goes on
    EXPECT_EQ(readings[3].Result, Kind::Skipped);  // not answered yet
    EXPECT_EQ(readings[4].Result, Kind::Skipped);  // no longer in the device list
    EXPECT_EQ(readings[5].Result, Kind::Skipped);
    EXPECT_EQ(readings[6].Result, Kind::Value);
    // The averages are kept by channel index, also past the first eight; missing values add nothing.
    EXPECT_EQ(a->Sums[12], 470.0f);
    EXPECT_EQ(a->SumCounts[12], 2);
    EXPECT_EQ(a->SumCounts[1], 0);

    ReadPens(state, false);
    EXPECT_EQ(a->SumCounts[12], 2);
}

TEST_F(PenReadingTest, ClosingReleasesExactlyTheCountsTheWindowHolds) {
    CDevice* a = Add("A", 1);
    CDevice* b = Add("B", 1);
    a->UseCount = 1;  // this window's pen 0
    b->UseCount = 1;  // another window's pen
    // An Apply refused after it set the pens: pen 0 now names B, its count is still on A.
    state.PenCounted[0] = true;
    state.PrevPenDevice[0] = a;
    state.PenDevice[0] = b;
    state.PenDevice[1] = b;  // set by the refused Apply, never counted

    EXPECT_TRUE(ReleasePenUseCounts(state, "Nenhum"));
    EXPECT_EQ(a->UseCount, 0);
    EXPECT_EQ(b->UseCount, 1);
    EXPECT_FALSE(state.PenCounted[0]);
    EXPECT_TRUE(ReleasePenUseCounts(state, "Nenhum"));  // nothing is released twice
    EXPECT_EQ(b->UseCount, 1);
}

TEST_F(PenReadingTest, ReleasingLeavesUnlistedDevicesAndReportsANoneModel) {
    CDevice* gone = Add("Gone", 1, false);
    CDevice* odd = Add("Odd", 1);
    gone->UseCount = 3;
    odd->Id.Model = "Nenhum";
    odd->UseCount = 2;
    state.PenCounted = {true, true};
    state.PrevPenDevice = {gone, odd};

    EXPECT_FALSE(ReleasePenUseCounts(state, "Nenhum"));
    EXPECT_EQ(gone->UseCount, 3);
    EXPECT_EQ(odd->UseCount, 2);
}

}  // namespace
