// The configurator's RTU master against the instrument simulator on a pseudo-terminal: the status
// of each kind of reply, the tries of the register operations, and the frames on the line.

#include "configurator/rtu_master.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vironde;
using Bytes = DevsimProcess::Bytes;

// Slave address; every expected frame sent to this slave begins with 0x05.
constexpr int Slave = 5;
// Port number mapped to the shared simulator's pseudo-terminal in each SetUp.
constexpr int Com = 9;

class ConfiguratorRtu : public ::testing::Test {
protected:
    // One simulator and home serve the whole suite: register 200 holds 32, register 49 holds 7,
    // and calibration offset 8 holds 0x1234, the values the tests read back.
    static void SetUpTestSuite()
    {
        home_ = new TempHome;
        sim_ = new DevsimProcess(DevsimProcess::Options().slave(Slave, "200 32\n49 7\ncal 8 0x1234\n"));
    }
    // Deletes in reverse order of creation, so the simulator stops before the home it runs in goes
    // away.
    static void TearDownTestSuite()
    {
        delete sim_;
        delete home_;
    }

    // Because the simulator is shared, faults and the request log are cleared for each test, so
    // one test's faults and frames never reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(sim_->running()) << sim_->error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim_->ptyPath()));
        master_.Link = {Com, 57600, Slave, 0, 2};
        ASSERT_FALSE(master_.RtuOpenPort());
        sim_->clearFaults(Slave);
        sim_->clearLog();
    }

    // Frames the simulator received since the last clearLog.
    static std::vector<Bytes> Requests() { return sim_->requests(); }

    static TempHome* home_;
    static DevsimProcess* sim_;
    RtuMaster master_;
};

TempHome* ConfiguratorRtu::home_ = nullptr;
DevsimProcess* ConfiguratorRtu::sim_ = nullptr;

struct ReplyCase {
    const char* name;
    std::vector<std::string> faults;
    bool write;     // RtuWriteRegister(49, 15) instead of RtuReadRegister(200)
    int status;
    // Counts frames as the simulator logged them, so a failed operation shows its number of tries.
    size_t requests;  // on the line, read-back included
};

// Each kind of reply as the register operations see it.
TEST_F(ConfiguratorRtu, RegisterOperationsGiveTheStatusOfEachReply)
{
    // A failed read is tried three times, and a good write costs two frames (the write and its
    // read-back); "nth 2" gives three frames (two writes, one read-back); and when the write
    // passes but its read-back fails, one write is followed by three reads. When both wrongslave
    // and badcrc are set, the CRC error wins.
    const ReplyCase cases[] = {
        {"plain reply", {}, false, RtuNoError, 1},
        {"reply after an echo", {"echo"}, false, RtuNoError, 1},
        {"silence: three tries", {"silence"}, false, RtuTimedOut, 3},
        {"byte count off", {"wrongcount 2"}, false, RtuTimedOut, 3},
        {"other slave address", {"wrongslave"}, false, RtuWrongAddress, 3},
        {"damaged CRC before the address test", {"wrongslave", "badcrc"}, false, RtuCrcError, 3},
        {"exception reply is short", {"exception 2"}, false, RtuTimedOut, 3},
        {"read answered by function 0x70", {"function 112"}, false, RtuBadCommand, 3},
        {"write answered by function 0x71", {"function 113"}, true, RtuBadCommand, 3},
        {"write echoing another value", {"wrongvalue 1"}, true, RtuValueDiffers, 3},
        {"write, then read back", {}, true, RtuNoError, 2},
        {"write that answers only on the second try", {"nth 2"}, true, RtuNoError, 3},
        {"echo of a silent logger passes the write, not the read-back", {"silence", "echosilent"}, true, RtuTimedOut, 4},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Faults are cleared and set again for each case, and the log is cleared after them, so
        // each count covers this case alone.
        sim_->clearFaults(Slave);
        for (const std::string& f : c.faults)
            ASSERT_TRUE(sim_->fault(Slave, f)) << f;
        sim_->clearLog();
        int16_t word = 0;
        const uint8_t status = c.write ? master_.RtuWriteRegister(49, 15) : master_.RtuReadRegister(200, word);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(Requests().size(), c.requests);
        // The read value is checked only for successful reads, since a failed read leaves it
        // undefined for this test.
        if (!c.write && c.status == RtuNoError) {
            EXPECT_EQ(word, 32);
        }
    }
}

TEST_F(ConfiguratorRtu, FramesOnTheLineAreTheLoggersFrames)
{
    int16_t word = 0;
    // Register 49 is 0x0031 in the frames below: first the function 6 write of 0x000F, then its
    // one-word read-back.
    EXPECT_EQ(master_.RtuWriteRegister(49, 15), RtuNoError);
    EXPECT_EQ(sim_->registers(Slave, 49)[0], 15);

    // Offset-word reads and writes use functions 0x70 and 0x71; the read frame carries offset 8
    // and a zero value field.
    master_.Request.Function = RtuReadOffsetWord;
    master_.Request.Start = 8;
    master_.Request.Destination = &word;
    EXPECT_FALSE(master_.RtuReadRequest());
    EXPECT_EQ(word, 0x1234);

    master_.Request.Function = RtuWriteOffsetWord;
    master_.Request.Start = 8;
    master_.Request.Value = 0x0BCD;
    EXPECT_FALSE(master_.RtuWriteRequest());
    EXPECT_EQ(sim_->calibration(Slave, 8), 0x0BCD);

    // No slave answers at address 1, so the read goes out three times, each frame identical and
    // addressed to 0x01.
    master_.Link.CommAddress = 1;
    sim_->clearFaults(Slave);
    EXPECT_EQ(master_.RtuReadRegister(200, word), RtuTimedOut);  // nobody at address 1

    // Register 200 is 0x00C8 in the last three frames.
    const std::vector<Bytes> expected = {
        {0x05, 0x06, 0x00, 0x31, 0x00, 0x0F, 0x99, 0x85},
        {0x05, 0x03, 0x00, 0x31, 0x00, 0x01, 0xD4, 0x41},
        {0x05, 0x70, 0x00, 0x08, 0x00, 0x00, 0xC0, 0x47},
        {0x05, 0x71, 0x00, 0x08, 0x0B, 0xCD, 0x3B, 0x22},
        {0x01, 0x03, 0x00, 0xC8, 0x00, 0x01, 0x05, 0xF4},
        {0x01, 0x03, 0x00, 0xC8, 0x00, 0x01, 0x05, 0xF4},
        {0x01, 0x03, 0x00, 0xC8, 0x00, 0x01, 0x05, 0xF4},
    };
    EXPECT_EQ(Requests(), expected);
}

TEST_F(ConfiguratorRtu, WriteOfARegisterAbove255IsRefusedOnItsCorrectEcho)
{
    // The logger stores the value and echoes register 300, yet the master reports RtuBadRegister,
    // and three frames reach the line.
    EXPECT_EQ(master_.RtuWriteRegister(300, 4), RtuBadRegister);
    EXPECT_EQ(sim_->registers(Slave, 300)[0], 4);  // the logger took it; the echo names register 300
    EXPECT_EQ(Requests().size(), 3u);
}

TEST_F(ConfiguratorRtu, NoPortGivesStatus9AndSendsNothing)
{
    RtuMaster closed;
    closed.Link = {Com + 1, 57600, Slave, 0, 2};  // COM10 is in no table
    // RtuOpenPort returns true when the port cannot be opened.
    EXPECT_TRUE(closed.RtuOpenPort());
    int16_t word = 0;
    EXPECT_EQ(closed.RtuReadRegister(200, word), RtuPortNotOpen);
    EXPECT_EQ(closed.RtuWriteRegister(49, 0), RtuPortNotOpen);
    // A master whose port was closed after opening reports the same status as one that never
    // opened, and the log cleared in SetUp stays empty.
    master_.RtuClosePort();
    EXPECT_EQ(master_.RtuReadRegister(200, word), RtuPortNotOpen);
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
