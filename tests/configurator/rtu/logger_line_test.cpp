// The ways of the classic logger that the configurator's search and network settings meet: the
// answer to address 0, a logger that hears only its own rate and parity, and new address, rate and
// parity taking effect after the reply that confirms them.

#include "configurator/register_reads.h"
#include "configurator/rtu_master.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace {

using namespace vironde;

constexpr int Com = 12;

class LoggerLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim_.running()) << sim_.error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim_.ptyPath()));
    }

    // A master opened at the given rate and parity, talking to address.
    RtuMaster& Open(int32_t baud, uint16_t parity, int16_t address)
    {
        master_.RtuClosePort();
        master_.Link = {Com, baud, address, parity, 2};
        EXPECT_FALSE(master_.RtuOpenPort());
        return master_;
    }

    TempHome home_;
    DevsimProcess sim_{DevsimProcess::Options().slave(7, "200 32\n186 7\n")};
    RtuMaster master_;
};

TEST_F(LoggerLine, AddressZeroIsAnsweredOnlyByALoggerThatDoesSo)
{
    int16_t word = 0;
    EXPECT_EQ(ReadIdentity(Open(57600, 0, 0), word), RtuTimedOut);
    ASSERT_TRUE(sim_.behave(7, "answer0"));
    EXPECT_EQ(ReadSlaveAddress(master_, word), RtuNoError);
    EXPECT_EQ(word, 7);
}

TEST_F(LoggerLine, LoggerAnswersOnlyAtItsRateAndParity)
{
    // A pseudo-terminal shows odd parity, and cannot tell even from none.
    ASSERT_TRUE(sim_.behave(7, "line 19200 odd"));
    int16_t word = 0;
    EXPECT_EQ(ReadIdentity(Open(57600, 1, 7), word), RtuTimedOut);
    EXPECT_EQ(ReadIdentity(Open(19200, 0, 7), word), RtuTimedOut);
    EXPECT_EQ(ReadIdentity(Open(19200, 1, 7), word), RtuNoError);
    EXPECT_EQ(word, 32);
    ASSERT_TRUE(sim_.behave(7, "line 19200 none"));
    EXPECT_EQ(ReadIdentity(master_, word), RtuTimedOut);
    EXPECT_EQ(ReadIdentity(Open(19200, 0, 7), word), RtuNoError);
}

TEST_F(LoggerLine, NewAddressRateAndParityHoldFromTheNextRequest)
{
    ASSERT_TRUE(sim_.behave(7, "line 9600 none"));
    ASSERT_TRUE(sim_.behave(7, "netparams"));
    RtuMaster& m = Open(9600, 0, 7);
    // The write of the parity is confirmed at the old parity; its read-back already misses.
    EXPECT_EQ(m.RtuWriteRegister(178, 1), RtuTimedOut);
    int16_t word = 0;
    EXPECT_EQ(ReadIdentity(Open(9600, 1, 7), word), RtuNoError);
    EXPECT_EQ(m.RtuWriteRegister(187, 5), RtuTimedOut);
    EXPECT_EQ(ReadIdentity(Open(57600, 1, 7), word), RtuNoError);
    EXPECT_EQ(m.RtuWriteRegister(186, 33), RtuTimedOut);
    EXPECT_EQ(ReadIdentity(Open(57600, 1, 33), word), RtuNoError);
    EXPECT_EQ(word, 32);
}

}  // namespace
