// The classic data logger's information reads against devsim, over either link.

#include "devsim_links.h"
#include "plugin_folder.h"

#include "main/device/logger_info.h"
#include "main/device/model_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace std::string_literals;

// Title and texts in cp1252 ("Câmara", "°C"), NUL padded to their width.
const std::string LoggerMap =
    "model Vireon\n"
    "17 0x81 0 0xA3 0x93 0 0 0 0xFF\n"
    "text 76 Forno C\xE2mara 1\n"
    "84 0x5431\n"          // tag of channel 0: "T1"
    "text 96 ABC\n"        // tag of channel 3
    "text 116 \xB0" "C\n"  // unit of channel 0
    "text 128 mA\n"        // unit of channel 3
    "152 0x00C0\n"
    "199 202\n";

// Each test runs once per link, as named at the instantiation.
class LoggerInfo : public ::testing::TestWithParam<ReadLink> {
protected:
    // A single devsim serves every test in the suite.
    static void SetUpTestSuite() { links_ = new DevsimLinks; }
    static void TearDownTestSuite() { delete links_; }

    // Faults left by an earlier test are cleared and the map is reloaded before the parameter's
    // link opens. FailedReadsGiveEmptyResults reloads the map with a limit, and
    // FirmwareVersionThreeDigitsAtLeast overwrites register 199.
    void SetUp() override {
        ASSERT_TRUE(links_->Ready()) << links_->Error();
        ASSERT_TRUE(links_->Sim().clearFaults(DevsimLinks::Slave));
        ASSERT_TRUE(links_->Sim().loadMap(DevsimLinks::Slave, LoggerMap));
        ASSERT_TRUE(GetParam() == ReadLink::Serial ? links_->OpenSerial() : links_->OpenTcp());
        device_.Id.Model = "Vireon";  // the classic logger has no plug-in
        device_.Id.Address = DevsimLinks::Slave;
    }
    // Closes both links, so the next test's SetUp opens its own.
    void TearDown() override { links_->Close(); }

    static inline DevsimLinks* links_ = nullptr;
    TestPluginFolder noPlugins_;
    // A fresh device per test, with no channels set up; only its model and address are filled in.
    CDevice device_{DEV_ID{}};
};

// Text comes back at its full field width with the NUL padding kept. The title is 14 characters
// plus 2 NULs, and tags and units are 8 bytes each. Each output is filled in over whatever it held
// before.
TEST_P(LoggerInfo, TitleTagsUnitsAndDecimals) {
    std::string title = "old";
    EXPECT_EQ(ReadDeviceTitle(&device_, title), 0);
    EXPECT_EQ(title, "Forno C\xE2mara 1\0\0"s);

    std::string tag, unit;
    uint8_t decimals = 9;
    EXPECT_EQ(ReadChannelTags(&device_, 3, tag, unit, decimals), 0);
    EXPECT_EQ(tag, "ABC\0\0\0\0\0"s);
    EXPECT_EQ(unit, "mA\0\0\0\0\0\0"s);
    EXPECT_EQ(decimals, 3);
    EXPECT_EQ(ReadChannelTags(&device_, 0, tag, unit, decimals), 0);
    EXPECT_EQ(tag, "T1\0\0\0\0\0\0"s);
    EXPECT_EQ(unit, "\xB0" "C\0\0\0\0\0\0"s);
    EXPECT_EQ(decimals, 0);
}

// ReadChannelEnables returns 1 when it reads, and 0 when it cannot (see
// EveryReadFailsWithoutTouchingALink), unlike the other reads, which return 0 on success.
TEST_P(LoggerInfo, EnablesAndInputTypes) {
    std::array<uint8_t, 8> flags{};
    EXPECT_EQ(ReadChannelEnables(&device_, flags.data()), 1);
    EXPECT_EQ(flags, (std::array<uint8_t, 8>{1, 0, 1, 1, 0, 0, 0, 1}));
    uint8_t type = 0;
    EXPECT_EQ(ReadChannelInputType(&device_, 3, type), 0);
    EXPECT_EQ(type, 19);
    EXPECT_EQ(ReadChannelInputType(&device_, 2, type), 0);
    EXPECT_EQ(type, 3);  // the Fahrenheit bit is not part of the type
    EXPECT_EQ(ReadChannelInputType(&device_, 7, type), 0);
    EXPECT_EQ(type, 31);
}

// Register 199 is rewritten for each word, and the version is its decimal text padded with zeros
// to three characters. The sign counts toward the width: -1 becomes "-01". Longer numbers stay
// whole: 12345 stays "12345".
TEST_P(LoggerInfo, FirmwareVersionThreeDigitsAtLeast) {
    for (const auto& [word, text] : {std::pair{202, "202"}, {5, "005"}, {-1, "-01"}, {12345, "12345"}}) {
        ASSERT_TRUE(links_->Sim().setRegisters(DevsimLinks::Slave, 199, {word}));
        std::string version = "old";
        EXPECT_EQ(ReadFirmwareVersion(&device_, version), 0);
        EXPECT_EQ(version, text);
    }
}

// "limit 100" makes every block reaching register 100 or beyond fail. Each failed read clears its
// outputs to empty or zero rather than leaving the old values.
TEST_P(LoggerInfo, FailedReadsGiveEmptyResults) {
    ASSERT_TRUE(links_->Sim().loadMap(DevsimLinks::Slave, "limit 100\n" + LoggerMap));
    std::string tag = "x", unit = "y";
    uint8_t decimals = 2;
    EXPECT_EQ(ReadChannelTags(&device_, 0, tag, unit, decimals), 1);  // registers 84..153 fail
    EXPECT_EQ(tag, "");
    EXPECT_EQ(unit, "");
    EXPECT_EQ(decimals, 0);
    std::string version = "old";
    EXPECT_EQ(ReadFirmwareVersion(&device_, version), 1);
    EXPECT_EQ(version, "");

    std::string title;
    EXPECT_EQ(ReadDeviceTitle(&device_, title), 0);  // registers 76..91 still answer
    uint8_t type = 5;
    // Channel 8 is out of range, since the enables above cover channels 0 to 7. The read fails and
    // still zeroes the type.
    EXPECT_EQ(ReadChannelInputType(&device_, 8, type), 1);  // no such channel
    EXPECT_EQ(type, 0);
}

// Names the instances Serial and Tcp instead of gtest's numeric suffixes.
INSTANTIATE_TEST_SUITE_P(Links, LoggerInfo, ::testing::Values(ReadLink::Serial, ReadLink::Tcp),
                         [](const auto& info) { return info.param == ReadLink::Serial ? "Serial" : "Tcp"; });

// Uses a DevsimLinks of its own, with every reply 80 ms late, and checks that the title and
// firmware reads still succeed.
TEST(LoggerInfoOverModbusTcp, LoggerAnsweringLateIsRead) {
    DevsimLinks links;
    ASSERT_TRUE(links.Ready()) << links.Error();
    ASSERT_TRUE(links.Sim().loadMap(DevsimLinks::Slave, LoggerMap));
    ASSERT_TRUE(links.Sim().fault(DevsimLinks::Slave, "delay 80"));
    ASSERT_TRUE(links.OpenTcp());
    TestPluginFolder noPlugins;
    CDevice device{DEV_ID{}};
    device.Id.Model = "Vireon";
    device.Id.Address = DevsimLinks::Slave;
    std::string title, version;
    EXPECT_EQ(ReadDeviceTitle(&device, title), 0);
    EXPECT_EQ(title, "Forno C\xE2mara 1\0\0"s);
    EXPECT_EQ(ReadFirmwareVersion(&device, version), 0);
    EXPECT_EQ(version, "202");
}

// The same link and device serve all four service times, so each pass also meets replies left over
// from the previous pass.
TEST(LoggerInfoOverModbusTcp, LoggerBehindAGatewayServingOneRequestAtATimeIsRead) {
    // A gateway answers every attempt in turn: each read but the first meets the replies still due
    // to the later attempts of the one before it.
    DevsimLinks links;
    ASSERT_TRUE(links.Ready()) << links.Error();
    ASSERT_TRUE(links.Sim().loadMap(DevsimLinks::Slave, LoggerMap));
    ASSERT_TRUE(links.OpenTcp());
    TestPluginFolder noPlugins;
    CDevice device{DEV_ID{}};
    device.Id.Model = "Vireon";
    device.Id.Address = DevsimLinks::Slave;
    for (const int serviceMs : {0, 60, 100, 150}) {
        SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms");
        ASSERT_TRUE(links.Sim().fault(DevsimLinks::Slave, "queue " + std::to_string(serviceMs)));
        std::string title, tag, unit, version;
        uint8_t decimals = 9;
        EXPECT_EQ(ReadDeviceTitle(&device, title), 0);
        EXPECT_EQ(title, "Forno C\xE2mara 1\0\0"s);
        EXPECT_EQ(ReadChannelTags(&device, 0, tag, unit, decimals), 0);
        EXPECT_EQ(tag, "T1\0\0\0\0\0\0"s);
        EXPECT_EQ(ReadChannelTags(&device, 3, tag, unit, decimals), 0);
        EXPECT_EQ(unit, "mA\0\0\0\0\0\0"s);
        EXPECT_EQ(decimals, 3);
        EXPECT_EQ(ReadChannelTags(&device, 7, tag, unit, decimals), 0);
        EXPECT_EQ(ReadFirmwareVersion(&device, version), 0);
        EXPECT_EQ(version, "202");
    }
}

// The reads the monitor configuration makes of a logger, each checked; true when every one read.
bool ReadRound(CDevice& device) {
    // The reads are chained with &&, so the first failing read skips the rest. ReadChannelEnables
    // counts as read when it returns 1. The values are compared only when every read succeeded.
    std::string title, tag, unit, version;
    uint8_t decimals = 9;
    std::array<uint8_t, 8> enabled{};
    const bool read = ReadDeviceTitle(&device, title) == 0 && ReadChannelEnables(&device, enabled.data()) == 1 &&
                      ReadChannelTags(&device, 3, tag, unit, decimals) == 0 &&
                      ReadFirmwareVersion(&device, version) == 0;
    return read && title == "Forno C\xE2mara 1\0\0"s && enabled == std::array<uint8_t, 8>{1, 0, 1, 1, 0, 0, 0, 1} &&
           tag == "ABC\0\0\0\0\0"s && unit == "mA\0\0\0\0\0\0"s && decimals == 3 && version == "202";
}

// For a later request, one clean round runs first, so the reply that "nth 2" drops belongs to a
// request after the link's first. The round that meets the fault may fail, so its result is
// ignored. The next two rounds must both read whole.
TEST(LoggerInfoOverModbusTcp, LoggerBehindAGatewayThatLostAReplyIsReadAgain) {
    // A gateway serving one request at a time loses one reply, of the link's first request or of a
    // later one. The round of reads it hits may fail; the round straight after reads whole. Each case
    // has a peer of its own, so nothing is known of it beforehand.
    TestPluginFolder noPlugins;
    CDevice device{DEV_ID{}};
    device.Id.Model = "Vireon";
    device.Id.Address = DevsimLinks::Slave;
    // Each process stays alive until the test ends, so a later case cannot be handed the port of
    // one already gone.
    std::vector<std::unique_ptr<DevsimProcess>> peers;  // kept, so that no two cases share a port
    for (const int serviceMs : {100, 150}) {
        for (const bool firstRequest : {true, false}) {
            SCOPED_TRACE(testing::Message() << "each request served " << serviceMs << " ms, "
                                            << (firstRequest ? "the first" : "a later") << " request's reply lost");
            peers.push_back(std::make_unique<DevsimProcess>(
                DevsimProcess::Options().tcpOnly().slave(DevsimLinks::Slave, LoggerMap)));
            DevsimProcess& sim = *peers.back();
            ASSERT_TRUE(sim.running()) << sim.error();
            ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
            ASSERT_TRUE(sim.fault(DevsimLinks::Slave, "queue " + std::to_string(serviceMs)));
            if (!firstRequest) {
                EXPECT_TRUE(ReadRound(device));
            }
            ASSERT_TRUE(sim.fault(DevsimLinks::Slave, "nth 2"));
            ReadRound(device);
            EXPECT_TRUE(ReadRound(device)) << "not read again";
            EXPECT_TRUE(ReadRound(device));
            CloseTcpLink();
        }
    }
}

// With both links closed, each read fails and still clears its outputs. ReadChannelEnables signals
// this with 0 and zero-fills all eight flags.
TEST(LoggerInfoWithoutLink, EveryReadFailsWithoutTouchingALink) {
    CloseSerialLink();
    CloseTcpLink();
    CDevice device{DEV_ID{}};
    std::string text = "old";
    EXPECT_EQ(ReadFirmwareVersion(&device, text), 1);
    EXPECT_EQ(text, "");
    text = "old";
    EXPECT_EQ(ReadDeviceTitle(&device, text), 1);
    EXPECT_EQ(text, "");
    std::array<uint8_t, 8> flags;
    flags.fill(1);
    EXPECT_EQ(ReadChannelEnables(&device, flags.data()), 0);
    EXPECT_EQ(flags, (std::array<uint8_t, 8>{}));
    uint8_t type = 4;
    EXPECT_EQ(ReadChannelInputType(&device, 0, type), 1);
    EXPECT_EQ(type, 0);
    std::string tag = "t", unit = "u";
    uint8_t decimals = 1;
    EXPECT_EQ(ReadChannelTags(&device, 0, tag, unit, decimals), 1);
    EXPECT_EQ(tag + unit, "");
    EXPECT_EQ(decimals, 0);
}

}  // namespace
