// Every model read from devsim over the serial link and over Modbus TCP: registers in, the
// device's channel values and times out.

#include "channel_expect.h"
#include "devsim_links.h"
#include "model_plugins.h"

#include "main/device/modbustcp.h"
#include "main/device/read_device_values.h"
#include "main/device/umanager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Expected outcome of one read on one link: the read's return value and, for each listed channel
// index, what CheckChannel should find. Unlisted channels are not checked.
struct LinkExpect {
    int Result;
    std::vector<std::pair<int, Expect>> Channels;
    int Pauses = -1;  // Modbus TCP: waits before requests; -1 when not checked
};

// One model on a devsim register map. The map's lines begin with a start register followed by the
// words stored from there on: in "0 100 -100\n5 55\n", register 0 holds 100, register 1 holds -100
// and register 5 holds 55. The test falls back to Serial when Tcp is empty.
struct ModelCase {
    const char* Model;
    const char* Map;  // devsim register map of slave 1
    LinkExpect Serial;
    std::optional<LinkExpect> Tcp = std::nullopt;  // when it differs from the serial one
};

// gtest prints a parameter with this operator, so a failing case names its model.
std::ostream& operator<<(std::ostream& out, const ModelCase& c) { return out << c.Model; }

// TDateTime counts days, so multiplying by 86400 gives seconds; within a millisecond of a whole
// number passes. For example, 1.5 days is 129600 s and passes, while a stamp carrying 0.4 s fails.
bool WholeSeconds(TDateTime t) {
    const double seconds = t * 86400.0;
    return std::abs(seconds - std::round(seconds)) < 1e-3;
}

// Counts the Modbus TCP reader's waits instead of sleeping, while it lives.
struct PauseCounter {
    // Installs the hook for the whole life of the object. Each wait the reader asks for must equal
    // TcpReadPause; it is counted instead of slept.
    PauseCounter() {
        SetTcpReadPause([this](std::chrono::milliseconds wait) {
            EXPECT_EQ(wait, TcpReadPause);
            ++Count;
        });
    }
    // Hands the reader an empty hook again, so a counter never outlives the tests that read Count.
    ~PauseCounter() { SetTcpReadPause({}); }
    int Count = 0;
};

// The model goes into both Model and ModelCopy. The address is devsim's slave, so the loaded map
// is the one that answers.
DEV_ID Row(const std::string& model) {
    DEV_ID id;
    id.Label = "Dev";
    id.Model = id.ModelCopy = model;
    id.Address = DevsimLinks::Slave;
    return id;
}

// One devsim, plug-in folder, device list set and pause counter serve every case. They are built
// once in this order and torn down in reverse, so each case must leave the links closed.
class LiveReading : public ::testing::TestWithParam<ModelCase> {
protected:
    static void SetUpTestSuite() {
        links_ = new DevsimLinks;
        plugins_ = new ModelPluginFolder;
        CreateDeviceLists();
        pauses_ = new PauseCounter;
    }
    static void TearDownTestSuite() {
        delete pauses_;
        FreeDeviceLists();
        delete plugins_;
        delete links_;
    }
    // When devsim did not start or COM7 could not be mapped, every case stops here and reports
    // devsim's error instead of failing on a read.
    void SetUp() override { ASSERT_TRUE(links_->Ready()) << links_->Error(); }

    // Passes NAN as the read time, so any stamp other than OldTime is accepted. Each stamped
    // channel must also fall on a whole second.
    static void Check(const CDevice& device, int result, const LinkExpect& e, const char* link) {
        SCOPED_TRACE(link);
        EXPECT_EQ(result, e.Result);
        for (const auto& [k, expect] : e.Channels) {
            CheckChannel(device, static_cast<size_t>(k), expect, NAN);
            if (expect.Stamped) {
                EXPECT_TRUE(WholeSeconds(device.Times[k][0])) << "channel " << k;
            }
        }
    }

    static inline DevsimLinks* links_ = nullptr;
    static inline ModelPluginFolder* plugins_ = nullptr;
    static inline PauseCounter* pauses_ = nullptr;
};

// Faults such as "limit" stay set across cases, so they are cleared before the case's map loads.
// The same device is read first over serial, then over TCP. Each read starts from preset channels,
// and its link is closed before its checks.
TEST_P(LiveReading, OverBothLinks) {
    const ModelCase& c = GetParam();
    DevsimProcess& sim = links_->Sim();
    ASSERT_TRUE(sim.clearFaults(DevsimLinks::Slave));
    ASSERT_TRUE(sim.loadMap(DevsimLinks::Slave, c.Map));
    CDevice* device = CreateDevice(Row(c.Model));
    // A channel count of zero means no plug-in was found for the model.
    ASSERT_GT(device->ChannelCount, 0) << "no plug-in for " << c.Model;

    PresetChannels(*device);
    ASSERT_TRUE(links_->OpenSerial());
    const int serial = ReadDeviceValues(device);
    links_->Close();
    Check(*device, serial, c.Serial, "serial");
    // A failed serial read must leave a nonzero status for its last request.
    if (serial != 0) {
        EXPECT_NE(g_Request.LastStatus, 0);
    }

    // Presets the channels again so the TCP checks cannot pass on values the serial read left
    // behind. The count is reset so only this read's pauses are compared.
    PresetChannels(*device);
    pauses_->Count = 0;
    ASSERT_TRUE(links_->OpenTcp());
    const int tcp = ReadDeviceValuesTcp(device);
    // The link must stay connected after the read, even when the case's map makes a block fail.
    EXPECT_TRUE(IsTcpConnected());
    links_->Close();
    const LinkExpect& e = c.Tcp ? *c.Tcp : c.Serial;
    Check(*device, tcp, e, "tcp");
    if (e.Pauses >= 0) {
        EXPECT_EQ(pauses_->Count, e.Pauses);
    }
    DeleteDevice(device);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, LiveReading, ::testing::Values(
    ModelCase{"Pendix_4C", "0 12 -1 0xFFFF 300 0 9\n10 1 2 0xFFFF 0xFFFF 0 0 0 5\n",
              {0, {{0, {12}}, {1, {-1}}, {2, {-1}}, {3, {300}}, {4, {65538}}, {5, {4294967295.0f}},
                   {6, {0}}, {7, {5}}, {8, {Kept}}}, 0}},
    ModelCase{"Pendix_Connect", "14 -1 -1 0x86A0 1\n22 -1 -1\n70 1 0 0 0 0 0 0 0xFFFF\n",
              {0, {{0, {-1}}, {1, {100000}}, {2, {4294967295.0f}}, {3, {0}}, {26, {1}}, {33, {65535}},
                   {34, {Kept}}, {77, {Kept}}}, 0}},
    ModelCase{"Pendix_Connect", "limit 40\n14 5\n",  // the block fails
              {1, {{0, Lost}, {1, Lost}, {34, Lost}}},
              LinkExpect{1, {{0, {Miss}}, {1, {Miss}}, {2, {Miss}}, {26, {Miss}}, {34, {Kept}}}, 0}},
    ModelCase{"KUV_Climate", "100 0x2710 0 0 -1\n116 1 1 4\n",
              {0, {{0, {10000}}, {1, {-65536}}, {2, {0}}, {8, {65537}}, {9, {Kept}}}, 0}},
    ModelCase{"KUV_Air", "limit 60\n10 1 -5 8 9\n",  // "Fan" at register 60 fails
              {1, {{0, {1}}, {1, {-5}}, {2, Lost}, {3, Lost}, {4, Lost}}},
              LinkExpect{0, {{0, {1}}, {1, {-5}}, {2, {Miss}}, {3, {8}}, {4, {9}}}, 5}},
    ModelCase{"W572", "0 100 -100\n5 55\n",
              {0, {{0, {-100}}, {1, {100}}, {2, {Miss}}}, 1}},
    ModelCase{"W57x_PID", "0 250 -3 45\n", {0, {{0, {-3}}, {1, {250}}, {2, {45}}}, 1}},
    ModelCase{"W572_KUV", "0 10 -10 0 30 40\n", {0, {{0, {10}}, {1, {-10}}, {2, {30}}, {3, {40}}}, 2}},
    ModelCase{"W7240KR", "40 -7 250\n", {0, {{0, {-7}}, {1, {250}}}, 1}},
    ModelCase{"WD392", "0 -2 -1 1 1 5 0 9\n", {0, {{0, {-2}}, {1, {65537}}, {2, {5}}, {3, {Kept}}}, 1}},
    ModelCase{"TesselBLE", "0 5\n74 1\n82 250\n90 -200\n98 3\n241 0x86A0 1\n",
              {0, {{0, {250}}, {1, {-200}}, {2, {3}}, {3, {1}}, {4, {100000}}, {5, {5}}}, 6}},
    ModelCase{"w573_kuv", "0 1 2 -3 4 5\n", {0, {{0, {1}}, {1, {2}}, {2, {-3}}, {3, {4}}, {4, {5}}}, 2}},
    ModelCase{"Vireon(Sulmara)", "3 -1\n10 8\n14 5\n29 6\n32 7\n95 -8\n96 9\n159 10\n160 11\n223 -12\n",
              {0, {{0, {-1}}, {7, {8}}, {8, {5}}, {23, {6}}, {24, {7}}, {87, {-8}}, {88, {9}}, {151, {10}},
                   {152, {11}}, {215, {-12}}}, 5}},
    ModelCase{"Vireon(Sulmara)", "limit 160\n3 -1\n96 9\n",  // the fifth block fails
              {1, {{0, Lost}, {88, Lost}, {152, Lost}, {215, Lost}}},
              LinkExpect{0, {{0, {-1}}, {88, {9}}, {151, {0}}, {152, {Miss}}, {215, {Miss}}}, 5}},
    ModelCase{"CorvaneGPRS", "3 -3 4\n14 99\n", {0, {{0, {-3}}, {1, {4}}, {11, {99}}}, 1}},
    ModelCase{"PendixVA", "20 2300 -15\n28 600\n", {0, {{0, {2300}}, {1, {-15}}, {8, {600}}}, 1}},
    ModelCase{"CorvaneModbus", "36 -45\n", {0, {{0, {-45}}}, 1}},
    ModelCase{"w571", "0 300 -20\n10 400\n", {0, {{0, {-20}}, {1, {300}}, {2, {400}}}, 3}},
    ModelCase{"wmoq", "1 -55\n", {0, {{0, {-55}}}, 1}}
));
// clang-format on

TEST(LiveReadingFailures, MissingPlugInMarksEveryChannel) {
    // The device is built as w571, so it has channels, and is then renamed so the read finds no
    // plug-in. Serial must mark every channel missing with its time untouched; over TCP only
    // channel 0 is checked.
    ModelPluginFolder plugins;
    CreateDeviceLists();
    CDevice* device = CreateDevice(Row("w571"));
    PresetChannels(*device);
    device->Id.Model = "NoSuchModel";
    EXPECT_EQ(ReadDeviceValues(device), 1);
    for (size_t k = 0; k < device->Values.size(); ++k)
        CheckChannel(*device, k, Lost, NAN);
    PresetChannels(*device);
    EXPECT_EQ(ReadDeviceValuesTcp(device), 1);
    CheckChannel(*device, 0, Lost, NAN);
    DeleteDevice(device);
}

// With the TCP link closed, a Pendix_Connect read still stamps channel 0 as missing and keeps
// channel 34. The w571 read that follows makes no wait, which shows no request was sent.
TEST(LiveReadingFailures, TcpWithoutALinkFailsEveryChannelWithoutARequest) {
    ModelPluginFolder plugins;
    CreateDeviceLists();
    CloseTcpLink();
    PauseCounter pauses;
    CDevice* device = CreateDevice(Row("Pendix_Connect"));
    PresetChannels(*device);
    EXPECT_EQ(ReadDeviceValuesTcp(device), 1);
    CheckChannel(*device, 0, {Miss}, NAN);
    CheckChannel(*device, 34, {Kept}, NAN);
    DeleteDevice(device);
    device = CreateDevice(Row("w571"));
    EXPECT_EQ(ReadDeviceValuesTcp(device), 1);
    EXPECT_EQ(pauses.Count, 0);
    DeleteDevice(device);
}

// devsim is destroyed after the link opens. The failed read must drop the driver, set the link
// kind to none and clear the link pointer. A single pause means only the first channel sent a
// request.
TEST(LiveReadingFailures, TcpConnectionLostForGoodClosesTheLink) {
    auto sim = std::make_unique<DevsimProcess>(DevsimProcess::Options().tcpOnly());
    ASSERT_TRUE(sim->running()) << sim->error();
    ModelPluginFolder plugins;
    CreateDeviceLists();
    PauseCounter pauses;
    CDevice* device = CreateDevice(Row("w571"));
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim->tcpPort()), "1000"));
    sim.reset();  // the instrument goes away: the request fails and so does the reconnection
    PresetChannels(*device);
    EXPECT_EQ(ReadDeviceValuesTcp(device), 1);
    EXPECT_FALSE(DDM_IfDriverExist());
    EXPECT_EQ(g_LinkKind, LinkNone);
    EXPECT_EQ(g_TcpLink, nullptr);
    EXPECT_EQ(pauses.Count, 1);  // the later channels fail without a request
    for (size_t k = 0; k < 3; ++k)
        CheckChannel(*device, k, {Miss}, NAN);
    DeleteDevice(device);
}

// devsim answers every request 60 ms late; the read must still succeed with both values.
TEST(LiveReadingLate, InstrumentAnsweringLateOverModbusTcpIsRead) {
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(DevsimLinks::Slave, "40 -7 250\n"));
    ASSERT_TRUE(sim.running()) << sim.error();
    ASSERT_TRUE(sim.fault(DevsimLinks::Slave, "delay 60"));
    ModelPluginFolder plugins;
    CreateDeviceLists();
    PauseCounter pauses;
    CDevice* device = CreateDevice(Row("W7240KR"));
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
    PresetChannels(*device);
    EXPECT_EQ(ReadDeviceValuesTcp(device), 0);
    CheckChannel(*device, 0, {-7}, NAN);
    CheckChannel(*device, 1, {250}, NAN);
    CloseTcpLink();
    DeleteDevice(device);
}

// One TCP link stays open for every service time and every model. Replies left over from one read
// therefore reach the next read, and each read must still come out whole.
TEST(LiveReadingLate, ModelsBehindAGatewayServingOneRequestAtATimeAreReadWhole) {
    // A gateway answers every attempt in turn. w571 is read register by register and
    // "Vireon(Sulmara)" in five blocks, so every request but a read's first meets the replies still
    // due to the later attempts of the one before it.
    struct ModelRead {
        const char* Model;
        const char* Map;
        std::vector<std::pair<int, float>> Channels;
    };
    const ModelRead models[] = {
        {"w571", "0 300 -20\n10 400\n", {{0, -20}, {1, 300}, {2, 400}}},
        {"Vireon(Sulmara)", "3 -1\n14 5\n32 7\n96 9\n160 11\n223 -12\n",
         {{0, -1}, {8, 5}, {24, 7}, {88, 9}, {152, 11}, {215, -12}}},
    };
    DevsimProcess sim(DevsimProcess::Options().tcpOnly().slave(DevsimLinks::Slave));
    ASSERT_TRUE(sim.running()) << sim.error();
    ModelPluginFolder plugins;
    CreateDeviceLists();
    PauseCounter pauses;
    ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
    // Each pass sets devsim's queue fault to the service time in milliseconds. Zero, which is also
    // the first pass, gives the plain case.
    for (const int serviceMs : {0, 60, 100, 150}) {
        ASSERT_TRUE(sim.fault(DevsimLinks::Slave, "queue " + std::to_string(serviceMs)));
        for (const ModelRead& m : models) {
            SCOPED_TRACE(testing::Message() << m.Model << ", each request served " << serviceMs << " ms");
            ASSERT_TRUE(sim.loadMap(DevsimLinks::Slave, m.Map));
            CDevice* device = CreateDevice(Row(m.Model));
            PresetChannels(*device);
            EXPECT_EQ(ReadDeviceValuesTcp(device), 0);
            for (const auto& [k, value] : m.Channels)
                CheckChannel(*device, static_cast<size_t>(k), {value}, NAN);
            DeleteDevice(device);
        }
    }
    CloseTcpLink();
}

}  // namespace
