/*
 * Drives devsim through its text command channel and checks the answers. Successful commands
 * answer "ok" plus any value. Every rejected one answers text beginning with "error". Register
 * maps are lines of a start address followed by consecutive values, and "load" replaces them. A
 * simulator that failed to start still answers commands, with an error. The log keeps requests as
 * they arrive over TCP and clearLog empties it.
 */
#include "devsim_process.h"
#include "platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(DevsimControl, CommandsChangeAndShowTheSlaves) {
    DevsimProcess sim(DevsimProcess::Options().slave(3, "model Vireon(Sulmara)\n0 1 2\n"));
    ASSERT_TRUE(sim.running()) << sim.error();
    EXPECT_EQ(sim.command("model 3"), "ok Vireon(Sulmara)");
    // Writes from register 1: -2 is stored as 0xFFFE and overwrites the map's 2, and 65535 stays
    // 0xFFFF; register 0 keeps the map's 1.
    EXPECT_TRUE(sim.setRegisters(3, 1, {-2, 0x10, 65535}));
    EXPECT_EQ(sim.registers(3, 0, 4), (std::vector<std::uint16_t>{1, 0xFFFE, 0x10, 0xFFFF}));
    EXPECT_TRUE(sim.setCalibration(3, 7, 0x55));
    EXPECT_EQ(sim.calibration(3, 7), 0x55);

    // load replaces the map (and may bring a new slave); faults and counts stay with the slave.
    EXPECT_TRUE(sim.loadMap(3, "model W7240\n5 9\n"));
    EXPECT_EQ(sim.command("model 3"), "ok W7240");
    // The map "5 9" puts 9 at register 5 and nothing else, so registers 0 to 4 read 0; the earlier
    // values are gone.
    EXPECT_EQ(sim.registers(3, 0, 6), (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 9}));
    // Loading for an address with no slave creates slave 8.
    EXPECT_TRUE(sim.loadMap(8, "1 1\n"));
    EXPECT_EQ(sim.registers(8, 1), (std::vector<std::uint16_t>{1}));

    // Covers an unknown verb, missing arguments, a value over 16 bits, an unknown slave 9, slave
    // 0, and missing map or memory files.
    for (const char* bad : {"frobnicate 3", "set 3", "set 3 0 70000", "set 9 0 1", "get 3 70000", "fault 3",
                            "load 3 /nonexistent/map", "memory 3 /nonexistent/image", "set 0 1 1", "model"})
        EXPECT_EQ(sim.command(bad).rfind("error", 0), 0u) << bad;
    // The simulator keeps serving after every rejected command.
    EXPECT_EQ(sim.command("ping"), "ok");
}

TEST(DevsimControl, MapFileErrorsNameTheLine) {
    DevsimProcess sim;
    ASSERT_TRUE(sim.running()) << sim.error();
    const std::string answer = sim.command("load 1 " + std::string(TEST_DATA_DIR) + "/bad_map.txt");
    EXPECT_NE(answer.find("bad_map.txt:3"), std::string::npos) << answer;
}

TEST(DevsimControl, StartFailureIsReportedNotHung) {
    // The missing map file keeps the simulator from starting; the checks below require a report
    // instead of a hang.
    DevsimProcess sim(DevsimProcess::Options().slaveFromFile(1, "/nonexistent/map.txt"));
    EXPECT_FALSE(sim.running());
    EXPECT_FALSE(sim.error().empty());
    EXPECT_EQ(sim.command("ping").rfind("error", 0), 0u);
}

TEST(DevsimControl, ClearLogForgetsEarlierRequests) {
    DevsimProcess sim(DevsimProcess::Options().tcpOnly());
    ASSERT_TRUE(sim.running()) << sim.error();
    TcpSocket socket;
    ASSERT_EQ(socket.connect("127.0.0.1", sim.tcpPort(), 2000), TcpSocket::ConnectResult::Connected);
    const auto request = [&socket](std::uint8_t tid) {
        // MBAP frame: transaction id in byte 1, protocol 0, length 6, unit 1, function 3, start 0,
        // count 1; the 11-byte reply is the 7-byte header plus function, byte count and one
        // register.
        const DevsimProcess::Bytes frame{0, tid, 0, 0, 0, 6, 1, 3, 0, 0, 0, 1};
        ASSERT_TRUE(socket.send(frame.data(), frame.size()));
        std::uint8_t reply[11];
        ASSERT_EQ(socket.receiveAll(reply, sizeof reply, 2000), 11);
    };
    request(1);
    // requests() counts only the requests, not the replies the log also holds.
    EXPECT_EQ(sim.requests().size(), 1u);
    sim.clearLog();
    EXPECT_TRUE(sim.log().empty());
    request(2);
    // Waits for request 2 to be logged; its byte 1 is the transaction id, so 2 shows the cleared
    // request 1 is gone.
    ASSERT_EQ(sim.waitForRequests(1).size(), 1u);
    EXPECT_EQ(sim.requests()[0][1], 2);
}

}  // namespace
