// The main window's acquisition thread against devsim: three one-channel devices (model wmoq, value in
// register 1) polled over a pseudo-terminal and over Modbus TCP, through the real link, readers and
// threads. Waits are bounded; how soon a value shows is counted in requests, not in time.

#include "devsim_process.h"
#include "eventually.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/umanager.h"
#include "main/shell/forms/umain.h"
#include "platform/port_catalog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr uint8_t ComNumber = 7;
const std::string CommError = "Erro de comunica\xE7\xE3o C\xF3" "digo ";

class LivePolling : public ::testing::TestWithParam<bool> {
protected:
    bool Tcp() const { return GetParam(); }

    void SetUp() override {
        ASSERT_TRUE(sim.running()) << sim.error();
        ASSERT_TRUE(PortCatalog().assign(ComNumber, sim.ptyPath()));
        g_Parity = 0;
        g_StopBits = 0;
        g_TimeoutMs = 0;
        window = std::make_unique<TFormMain>();
        for (int slave = 1; slave <= 3; ++slave) {
            DEV_ID id;
            id.Label = "D" + std::to_string(slave);
            id.Model = id.ModelCopy = "wmoq";
            id.Address = static_cast<uint8_t>(slave);
            CDevice* device = CreateDevice(id);
            ASSERT_EQ(device->ChannelCount, 1);
            DeviceListLock lock;
            device->Polled = true;  // as a monitoring configuration flags the devices of its pens
            device->UseCount = 1;
        }
        if (Tcp()) {
            // The pass opens the Modbus TCP link itself, with the settings the dialogs published.
            window->TcpSettings.Publish({"127.0.0.1", std::to_string(sim.tcpPort()), "1000", true});
        } else {
            ASSERT_TRUE(OpenSerialLink(ComNumber, 19200));
        }
        window->ThreadMain->SetInterval(50);
        window->SButtonPlayCommClick();
    }

    void TearDown() override {
        if (window)
            window->close();
        window.reset();
        EXPECT_FALSE(DDM_IfDriverExist());
    }

    static float Value(const std::string& label) {
        DeviceListLock lock;
        CDevice* device = FindDeviceByName(label);
        return device ? device->Values[0][0] : 0.0f;
    }

    // Sets the slave's register and expects its device to show the value by the time the slave
    // has had its second request since: the one after the change is answered with it, and the pass
    // stores the value before it sends the next.
    void ExpectNewValueWithinTwoReads(int slave, int value) {
        ASSERT_TRUE(sim.setRegisters(slave, 1, {value}));
        const auto before = sim.requestCount(slave);
        ASSERT_TRUE(Eventually([&] { return sim.requestCount(slave) >= before + 2; })) << "slave " << slave;
        EXPECT_EQ(Value("D" + std::to_string(slave)), static_cast<float>(value)) << "slave " << slave;
    }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    DevsimProcess sim{DevsimProcess::Options().withTcp().slave(1, "1 10\n").slave(2, "1 20\n").slave(3, "1 30\n")};
    std::unique_ptr<TFormMain> window;
};

TEST_P(LivePolling, ChangedValuesReachTheirDevicesAndASilentDeviceHoldsUpNoOther) {
    ASSERT_TRUE(Eventually([] { return Value("D1") == 10.0f && Value("D2") == 20.0f && Value("D3") == 30.0f; }));
    {
        DeviceListLock lock;
        EXPECT_TRUE(FindDeviceByName("D3")->Answered);
    }
    EXPECT_EQ(GetLinkStatusText(), "");
    ExpectNewValueWithinTwoReads(1, 11);
    ExpectNewValueWithinTwoReads(2, -21);

    ASSERT_TRUE(sim.fault(3, "silence"));
    ASSERT_TRUE(Eventually([] { return Value("D3") == CDevice::MissingValue; }));
    ASSERT_TRUE(Eventually([] { return GetLinkStatusText().rfind(CommError, 0) == 0; }));
    ExpectNewValueWithinTwoReads(1, 12);
    ExpectNewValueWithinTwoReads(2, 22);
    EXPECT_EQ(Value("D3"), CDevice::MissingValue);

    ASSERT_TRUE(sim.clearFaults(3));
    ExpectNewValueWithinTwoReads(3, 33);

    // Stop returns once the pass in progress has ended; no pass runs afterwards.
    window->SButtonStopCommClick();
    EXPECT_TRUE(window->PollDone());
    EXPECT_FALSE(window->ThreadMain->GetActive());
    EXPECT_TRUE(ui.Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, LivePolling, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ModbusTcp" : "Serial"; });

using LivePollingBehindAGateway = LivePolling;

TEST_P(LivePollingBehindAGateway, EveryDeviceIsReadOnEveryPass) {
    // The three instruments sit behind one gateway that serves one request at a time and answers
    // every attempt in turn. Each new value is shown, and no read in between fails: no device shows
    // a missing value and the status reports no communication error.
    ASSERT_TRUE(Eventually([] { return Value("D1") == 10.0f && Value("D2") == 20.0f && Value("D3") == 30.0f; }));
    bool failed = false;
    const auto noteFailures = [&failed] {
        for (const char* label : {"D1", "D2", "D3"})
            failed = failed || Value(label) == CDevice::MissingValue;
        failed = failed || !GetLinkStatusText().empty();
    };
    for (const int serviceMs : {60, 100, 150}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        for (int slave = 1; slave <= 3; ++slave) {
            ASSERT_TRUE(sim.fault(slave, "queue " + std::to_string(serviceMs)));
            ASSERT_TRUE(sim.setRegisters(slave, 1, {serviceMs + slave}));
        }
        // Shown, and the last device read once more at least (four attempts at most a read).
        const auto before = sim.requestCount(3);
        ASSERT_TRUE(Eventually([&] {
            noteFailures();
            return Value("D1") == serviceMs + 1.0f && Value("D2") == serviceMs + 2.0f &&
                   Value("D3") == serviceMs + 3.0f && sim.requestCount(3) >= before + 4;
        }));
        EXPECT_FALSE(failed);
    }
    window->SButtonStopCommClick();
    EXPECT_TRUE(window->PollDone());
}

// The gateway falls behind while two or three of its instruments are polled: a reply to the first
// instrument is lost, or the gateway is silent or slower than the window while the first instrument
// has a few requests.
struct FallingBehind {
    const char* Name;
    int Devices;
    int ServiceMs;
    const char* Fault;
    const char* FaultEnd;  // switched on once the fault has hit a few requests
};

TEST_P(LivePollingBehindAGateway, EveryDeviceIsReadAgainWithinAFewPassesAfterTheGatewayFellBehind) {
    const FallingBehind cases[] = {
        {"one reply lost", 2, 120, "nth 2", nullptr},
        {"one reply lost", 3, 150, "nth 2", nullptr},
        {"a silent spell", 2, 120, "silence", "silence off"},
        {"a spell slower than the window", 3, 150, "queue 400", "queue 150"},
    };
    int round = 0;
    for (const FallingBehind& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << ", " << c.Devices << " devices, each request served "
                                        << c.ServiceMs << " ms");
        {
            DeviceListLock lock;
            CDevice* third = FindDeviceByName("D3");
            third->Polled = true;
            third->UseCount = c.Devices == 3 ? 1 : 0;  // a device no window shows is no longer polled
        }
        const auto showsAll = [&c](int base) {
            for (int slave = 1; slave <= c.Devices; ++slave)
                if (Value("D" + std::to_string(slave)) != static_cast<float>(base + slave))
                    return false;
            return true;
        };
        const auto setAll = [&](int base) {
            for (int slave = 1; slave <= 3; ++slave)
                if (!sim.setRegisters(slave, 1, {base + slave}))
                    return false;
            return true;
        };
        int base = 100 * ++round;
        for (int slave = 1; slave <= 3; ++slave)
            ASSERT_TRUE(sim.fault(slave, "queue " + std::to_string(c.ServiceMs)));
        ASSERT_TRUE(setAll(base));
        ASSERT_TRUE(Eventually([&] { return showsAll(base); }));

        const auto hitBefore = sim.requestCount(1);
        ASSERT_TRUE(sim.fault(1, c.Fault));
        if (c.FaultEnd) {
            ASSERT_TRUE(Eventually([&] { return sim.requestCount(1) >= hitBefore + 4; }));
            ASSERT_TRUE(sim.fault(1, c.FaultEnd));
        }
        // Read again: new values shown within a few passes (a failed read sends eight attempts at
        // most, two series of four)...
        base += 50;
        ASSERT_TRUE(setAll(base));
        const auto recoveryBefore = sim.requestCount(c.Devices);
        ASSERT_TRUE(Eventually([&] { return showsAll(base); })) << "not read again";
        EXPECT_LE(sim.requestCount(c.Devices), recoveryBefore + 4 * 8) << "not read again within four passes";
        // ...and on every pass after: no missing value, no communication error, while the last
        // device polled is read several times more.
        bool failed = false;
        const auto readsBefore = sim.requestCount(c.Devices);
        ASSERT_TRUE(Eventually([&] {
            for (int slave = 1; slave <= c.Devices; ++slave)
                failed = failed || Value("D" + std::to_string(slave)) == CDevice::MissingValue;
            failed = failed || !GetLinkStatusText().empty();
            return sim.requestCount(c.Devices) >= readsBefore + 4 * 3;
        }));
        EXPECT_FALSE(failed);
    }
    window->SButtonStopCommClick();
    EXPECT_TRUE(window->PollDone());
}

INSTANTIATE_TEST_SUITE_P(Links, LivePollingBehindAGateway, ::testing::Values(true),
                         [](const auto&) { return "ModbusTcp"; });

}  // namespace
