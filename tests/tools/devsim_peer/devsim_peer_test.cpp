// devsim's functions 3 and 6 against pymodbus, an independent master, on both transports. Needs
// Debian's python3-pymodbus for /usr/bin/python3; without it the test fails, it does not skip.
#include "devsim_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Runs a pymodbus script as an independent master against devsim, over the pseudo-terminal and
// over TCP, and checks its exit code and what it left in the simulator. runMaster runs the script
// through popen and captures stdout and stderr together. An exit code of 3 is taken as pymodbus
// being absent, and that fails the test rather than skipping it. The simulator's log is checked
// for the exact first request and a total of five, so no request was repeated.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome runMaster(const std::string& transport, const std::string& where) {
    // Paths are single-quoted for the shell, and 2>&1 folds the script's errors into the captured
    // output.
    const std::string command = "/usr/bin/python3 '" + std::string(TEST_DATA_DIR) + "/pymodbus_master.py' " +
                                transport + " '" + where + "' 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    // If popen fails, exitCode stays -1.
    if (!pipe)
        return outcome;
    char chunk[512];
    while (std::fgets(chunk, sizeof chunk, pipe))
        outcome.output += chunk;
    const int status = ::pclose(pipe);
    // A script ended by a signal also reports -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class DevsimAgainstPymodbus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sim_.running()) << sim_.error(); }

    // Slave 1 reads 100, 200, 0xFFFF and 7 from register 0, up to limit 200. Slave 2 holds 42 at
    // register 0.
    DevsimProcess sim_{DevsimProcess::Options().withTcp().slave(1, "limit 200\n0 100 200 -1 7\n").slave(2, "0 42\n")};
};

TEST_F(DevsimAgainstPymodbus, RtuOverThePseudoTerminal) {
    const Outcome o = runMaster("rtu", sim_.ptyPath());
    ASSERT_NE(o.exitCode, 3) << "python3-pymodbus is missing: " << o.output;
    EXPECT_EQ(o.exitCode, 0) << o.output;
    // The script's write over RTU lands in register 5; over TCP it uses register 6.
    EXPECT_EQ(sim_.registers(1, 5), (std::vector<std::uint16_t>{1234}));
    const auto requests = sim_.requests();
    ASSERT_FALSE(requests.empty());
    // Function 3 from register 0 for 4 registers, followed by its CRC.
    EXPECT_EQ(requests.front(), (DevsimProcess::Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x04, 0x44, 0x09}));
    EXPECT_EQ(requests.size(), 5u) << "every request answered at the first try";
}

TEST_F(DevsimAgainstPymodbus, TcpOnLoopback) {
    const Outcome o = runMaster("tcp", std::to_string(sim_.tcpPort()));
    ASSERT_NE(o.exitCode, 3) << "python3-pymodbus is missing: " << o.output;
    EXPECT_EQ(o.exitCode, 0) << o.output;
    EXPECT_EQ(sim_.registers(1, 6), (std::vector<std::uint16_t>{1234}));
    const auto requests = sim_.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.size(), 5u);
    // The first two bytes, the transaction id the master chose, are skipped. The rest is protocol
    // 0, length 6, unit 1, function 3, start 0, count 4.
    EXPECT_EQ(std::vector<std::uint8_t>(requests.front().begin() + 2, requests.front().end()),
              (DevsimProcess::Bytes{0, 0, 0, 6, 1, 3, 0, 0, 0, 4}));
}

}  // namespace
