// A port whose transmitter never reports empty (a converter unplugged while sending): the exchange
// ends with a time-out instead of waiting for ever, and the line is released.

#include "configurator/rtu_master.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vironde;

class StuckPort final : public RtuPort {
public:
    explicit StuckPort(std::string& trace) : trace_(trace) {}
    void PurgeTransmit() override {}
    void ClearReceive() override {}
    void SetRts(bool on) override { trace_ += on ? "rts+ " : "rts- "; }
    bool Write(const uint8_t*, size_t) override { return trace_ += "write ", true; }
    bool WaitTransmitEmpty(int maxMs) override { return trace_ += "drain" + std::to_string(maxMs) + " ", false; }
    size_t Read(uint8_t*, size_t, int, int) override { return trace_ += "read ", 0; }

private:
    std::string& trace_;
};

TEST(ConfiguratorRtuStuckPort, TransmitWaitEndsAfterFiveSecondsWithATimeOut)
{
    std::string trace;
    RtuMaster master([&trace](const LinkSettings&) { return std::make_unique<StuckPort>(trace); });
    master.Link = {1, 9600, 1, 0, 2};
    ASSERT_FALSE(master.RtuOpenPort());
    trace.clear();
    int16_t word = 0;
    EXPECT_EQ(master.RtuReadRegister(200, word), RtuTimedOut);
    const std::string once = "rts+ write drain5000 rts- ";
    EXPECT_EQ(trace, once + once + once);
}

}  // namespace
