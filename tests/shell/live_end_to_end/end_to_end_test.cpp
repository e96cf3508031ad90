// The monitoring scenario (live_scenario.h) against devsim, over its pseudo-terminal and over Modbus TCP.

#include "devsim_process.h"
#include "live_scenario.h"

namespace {

// The parameter picks the link: true for Modbus TCP, false for the serial pseudo-terminal.
class DevsimEndToEnd : public LiveEndToEnd, public ::testing::WithParamInterface<bool> {
protected:
    DevsimProcess sim{DevsimProcess::Options().withTcp().slave(1, "1 100\n")};
};

TEST_P(DevsimEndToEnd, ConfiguredInTheDialogPolledDrawnAndRecorded) {
    ASSERT_TRUE(sim.running()) << sim.error();
    const LiveLink link = GetParam() ? LiveLink::ModbusTcp(sim.tcpPort()) : LiveLink::Serial(sim.ptyPath());
    // The slave hooks write register 1 of slave 1, silence it, and count its requests.
    Run(link, {[this](int value) { return sim.setRegisters(1, 1, {value}); },
               [this] { return sim.fault(1, "silence"); }, [this] { return sim.requestCount(1); }});
}

// The instances are named ModbusTcp and Rtu after the parameter.
INSTANTIATE_TEST_SUITE_P(Links, DevsimEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ModbusTcp" : "Rtu"; });

}  // namespace
