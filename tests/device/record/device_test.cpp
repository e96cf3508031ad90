/*
 * Tests CDevice on its own: what its constructor takes from a DEV_ID, how SetChannelCounts sizes
 * the per-channel vectors and clears counts, the exact and bounded parameter lookup, and the
 * clamping of an outside channel count.
 */
#include "main/device/device.h"

#include <gtest/gtest.h>

namespace {
// The TCP fields are set so that the test can show the constructor leaves them out.
DEV_ID makeId() {
    DEV_ID id;
    id.Label = "Forno 1";
    id.Model = "w571";
    id.ModelCopy = "w571";
    id.Address = 7;
    id.ComPort = 3;
    id.Baud = 9600;
    id.IsTcp = 1;
    id.Ip = "127.0.0.1";
    return id;
}
}  // namespace

TEST(CDevice, ConstructorCopiesDescriptorButNotTcpFields) {
    CDevice device(makeId());
    EXPECT_EQ(device.GetName(), "Forno 1");
    EXPECT_EQ(device.GetModel(), "w571");
    EXPECT_EQ(device.GetAddress(), 7);
    EXPECT_EQ(device.Id.Baud, 9600);
    EXPECT_EQ(device.Id.IsTcp, 0);
    EXPECT_TRUE(device.Id.Ip.empty());
    // Every input-type slot, from 0 to 216, starts at 99.
    EXPECT_EQ(device.InputTypes[0], 99);
    EXPECT_EQ(device.InputTypes[216], 99);
    EXPECT_TRUE(device.Values.empty());
}

TEST(CDevice, SetChannelCountsSizesArraysAndLeavesZeroCountsAbsent) {
    CDevice device(makeId());
    device.SampleCounts[20] = 5;
    int32_t counts[16] = {3, 0, 1};
    device.SampleCounts[17] = 9;
    // Channels with count 0, here 1 and 3 to 15, get empty vectors.
    EXPECT_EQ(device.SetChannelCounts(counts, 16), 0);
    ASSERT_EQ(device.Values.size(), 16u);
    EXPECT_EQ(device.Values[0].size(), 3u);
    EXPECT_EQ(device.Times[0].size(), 3u);
    EXPECT_EQ(device.States[0].size(), 3u);
    EXPECT_TRUE(device.Values[1].empty());
    EXPECT_EQ(device.SampleCounts[17], 0);  // 16 channels clear slots 16..19
    EXPECT_EQ(device.SampleCounts[20], 5);  // and nothing beyond
}

TEST(CDevice, FindParamIsExactAndBoundedByChannelCount) {
    CDevice device(makeId());
    device.ParamNames[0] = "PV";
    device.ParamNames[1] = "SP";
    device.ParamNames[2] = "OUT";
    device.ChannelCount = 2;
    EXPECT_EQ(device.FindParam("SP"), 1);
    EXPECT_EQ(device.FindParam("sp"), -1);
    EXPECT_EQ(device.FindParam("OUT"), -1);
}

TEST(CDevice, ChannelCountFromOutsideIsClamped) {
    CDevice device(makeId());
    // 217 is the upper limit: 300 becomes 217 and any negative count becomes 0.
    for (auto [given, kept] : {std::pair{-1, 0}, {0, 0}, {8, 8}, {217, 217}, {300, 217}}) {
        device.SetChannelCountClamped(given);
        EXPECT_EQ(device.ChannelCount, kept) << given;
    }
}
