// Reading registers 0..200 and the short reads from a simulated classic logger.

#include "classic_logger_image.h"
#include "configurator/logger_config.h"
#include "configurator/register_reads.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vironde;
namespace R = LoggerReg;

// Address the simulator answers at; the expected request frames in the first test begin with this
// byte.
constexpr int Slave = 3;
// Port number that SetUp maps to the simulator's pseudo-terminal through the port catalog.
constexpr int Com = 14;

// Builds the register map the simulator serves: the classic identity, two channels, a title and a
// serial that the first test later decodes as 120345.
ClassicLoggerImage Logger()
{
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetChannel(0, 1, 18, "T1", "bar");
    image.SetChannel(3, 2, 8, "RH", "%");
    image.SetTitle("Linha 3");
    image.SetSerial(12, 345);
    return image;
}

class RegisterReads : public ::testing::Test {
protected:
    // The simulator must be running before its pseudo-terminal is mapped to COM14, and RtuOpenPort
    // returns false when the port opens.
    void SetUp() override
    {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim_.ptyPath()));
        master_.Link = {Com, 57600, Slave, 0, 2};
        ASSERT_FALSE(master_.RtuOpenPort());
    }

    TempHome home_;
    // Declared before sim_ because members are built in declaration order, and sim_ takes its
    // register map from this image.
    ClassicLoggerImage logger_ = Logger();
    DevsimProcess sim_{DevsimProcess::Options().slave(Slave, logger_.RegisterMapText())};
    RtuMaster master_;
};

TEST_F(RegisterReads, ImageArrivesInTwoBlocksWithTheBarAt60And100)
{
    LoggerRegisters image;
    std::vector<int> bar;
    // The progress callback records each value handed to it, so the test can check both the values
    // and their order.
    EXPECT_EQ(ReadRegisterImage(master_, image, [&bar](int p) { bar.push_back(p); }), RtuNoError);
    EXPECT_EQ(bar, (std::vector<int>{60, 100}));
    EXPECT_EQ(image.Words, logger_.Registers());
    // Two Modbus function 3 reads: 0x7D = 125 words from register 0, then 0x4C = 76 words from
    // register 125, so 201 words cover registers 0 to 200; the last two bytes of each frame are
    // its CRC.
    const std::vector<DevsimProcess::Bytes> blocks = {{Slave, 0x03, 0x00, 0x00, 0x00, 0x7D, 0x84, 0x09},
                                                      {Slave, 0x03, 0x00, 0x7D, 0x00, 0x4C, 0xD5, 0xC5}};
    EXPECT_EQ(sim_.requests(), blocks);

    LoggerConfig config;
    DecodeRegisterImage(image, config);
    EXPECT_EQ(config.Title, "Linha 3");
    EXPECT_EQ(config.SerialNumber, 120345u);
    EXPECT_EQ(config.Channels[3].Tag, "RH");
    EXPECT_EQ(config.Channels[0].Multiplier, 1);
}

TEST_F(RegisterReads, FailedSecondBlockLeavesTheImageAsItWas)
{
    // Together these faults let the first block through and leave the second unanswered, as the
    // time-out and the single progress value of 60 below require.
    ASSERT_TRUE(sim_.fault(Slave, "at 150"));
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    LoggerRegisters image;
    // A fill no real read supplies, so any partial copy of the first block into the image would
    // show.
    image.Words.fill(0x5A5A);
    const LoggerRegisters before = image;
    std::vector<int> bar;
    EXPECT_EQ(ReadRegisterImage(master_, image, [&bar](int p) { bar.push_back(p); }), RtuTimedOut);
    EXPECT_EQ(image.Words, before.Words);
    EXPECT_EQ(bar, std::vector<int>{60});
    EXPECT_EQ(sim_.requests().size(), 4u);  // the first block once, the second three times
}

TEST_F(RegisterReads, ShortReads)
{
    int16_t word = 0;
    EXPECT_EQ(ReadIdentity(master_, word), RtuNoError);
    EXPECT_EQ(word, 32);

    // 0xFFFB read as a signed 16-bit word is -5, so this checks that the live block keeps the
    // sign.
    ASSERT_TRUE(sim_.setRegisters(Slave, 0, {0xFFFB, 250}));
    std::array<int16_t, 25> live{};
    EXPECT_EQ(ReadLiveBlock(master_, live), RtuNoError);
    EXPECT_EQ(live[0], -5);
    EXPECT_EQ(live[1], 250);
    // Register 17 was not overwritten, so it must still match the logger image, showing that the
    // live block starts at register 0.
    EXPECT_EQ(live[17], static_cast<int16_t>(logger_.Registers()[17]));

    struct Case {
        int high, low;
        int32_t memory;
        int64_t count;
    };
    // The cases agree with a count of high * 65536 + low held to the memory size: {1, 0} gives
    // 65536, cut to 32768, while {1, 2} gives 65538, which stays under 100000.
    for (const Case c : {Case{0, 100, 32768, 100}, Case{1, 0, 32768, 32768}, Case{0, 0xFFFF, 100000, 65535},
                         Case{1, 2, 100000, 65538}}) {
        ASSERT_TRUE(sim_.setRegisters(Slave, R::PointerHigh, {c.high}));
        ASSERT_TRUE(sim_.setRegisters(Slave, R::PointerLow, {c.low}));
        EXPECT_EQ(ReadStoredCount(master_, c.memory), c.count);
    }
    // With no reply at all, the count comes back as -1 instead of a number of records.
    ASSERT_TRUE(sim_.fault(Slave, "silence"));
    EXPECT_EQ(ReadStoredCount(master_, 32768), -1);
}

}  // namespace
