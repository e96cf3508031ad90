#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs the instrument simulator (tools/devsim) for one test: starts it, waits until it is ready,
// tells where it listens, changes registers and faults while it runs, reads its request log, and
// ends it when destroyed.
//
//   DevsimProcess sim(DevsimProcess::Options().slave(1, "model W572\n0 250 -3\n").withTcp());
//   ASSERT_TRUE(sim.running()) << sim.error();
//   ... open sim.ptyPath() as the serial port ...
//   sim.fault(1, "echo");
//   EXPECT_EQ(sim.requests().back(), (DevsimProcess::Bytes{0x01, 0x03, ...}));
//
// The map and memory formats and the fault kinds are those of tools/devsim/README.md.
class DevsimProcess {
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Slave {
        int address = 1;
        std::string map;      // register map text, written to a file for devsim (may be empty)
        std::string mapFile;  // or a map file of the test's own
        Bytes memory;         // acquisition memory image for function 114 (wire order bytes)
    };
    struct Options {
        bool rtu = true;          // Modbus RTU on a pseudo-terminal
        bool tcp = false;         // Modbus TCP on 127.0.0.1, a port of the system's choice
        std::vector<Slave> slaves;  // none: one slave at address 1 with every register 0
        std::string linkPath;     // also a symbolic link to the pseudo-terminal here

        Options& withTcp() { tcp = true; return *this; }
        Options& tcpOnly() { rtu = false; tcp = true; return *this; }
        Options& link(std::string path) { linkPath = std::move(path); return *this; }
        Options& slave(int address, std::string mapText = {}) {
            slaves.push_back(Slave{address, std::move(mapText), {}, {}});
            return *this;
        }
        Options& slaveFromFile(int address, std::string file) {
            slaves.push_back(Slave{address, {}, std::move(file), {}});
            return *this;
        }
        // The acquisition memory of the slave added last.
        Options& memory(Bytes image) {
            if (slaves.empty())
                slave(1);
            slaves.back().memory = std::move(image);
            return *this;
        }
    };
    // One line of the request log.
    struct Frame {
        std::string transport;  // "rtu" or "tcp"
        bool request = true;    // rx: what a master sent; tx: what devsim answered
        Bytes bytes;
    };

    explicit DevsimProcess(const Options& options);
    DevsimProcess() : DevsimProcess(Options{}) {}
    ~DevsimProcess();
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    bool running() const { return pid_ > 0 && ready_; }
    const std::string& error() const { return error_; }
    const std::string& ptyPath() const { return ptyPath_; }
    std::uint16_t tcpPort() const { return tcpPort_; }

    // One control command; returns devsim's answer line ("ok ...", "error ..."), or an "error"
    // line of our own when devsim does not answer.
    std::string command(const std::string& line);
    bool commandOk(const std::string& line) { return command(line).rfind("ok", 0) == 0; }

    bool setRegisters(int slave, int first, const std::vector<int>& values);
    std::vector<std::uint16_t> registers(int slave, int first, int count = 1);
    bool setCalibration(int slave, int address, int value);
    int calibration(int slave, int address);
    // kindAndArgs as the fault command takes them: "silence", "exception 2", "delay 300", "nth 3"...
    bool fault(int slave, const std::string& kindAndArgs);
    bool clearFaults(int slave) { return fault(slave, "none"); }
    // kindAndArgs as the behave command takes them: "answer0", "line 9600 even", "netparams"...
    bool behave(int slave, const std::string& kindAndArgs) {
        return commandOk("behave " + std::to_string(slave) + " " + kindAndArgs);
    }
    bool loadMap(int slave, const std::string& mapText);
    bool loadMemory(int slave, const Bytes& image);
    std::uint64_t requestCount(int slave);

    // The log since the start or the last clearLog().
    std::vector<Frame> log() const;
    // The requests alone (rx lines), of both transports, in arrival order.
    std::vector<Bytes> requests() const;
    // Waits until at least n requests are in the log (bounded); returns them.
    std::vector<Bytes> waitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clearLog();

    // Where devsim is taken from: $PLOTMIRA_TOOLS_DIR/devsim, else the build's tools folder.
    static std::string program();

private:
    bool start(const Options& options);
    bool readLine(std::string& line, std::chrono::milliseconds timeout);
    std::string writeTempFile(const std::string& name, const std::string& content);
    void stop();

    pid_t pid_ = -1;
    int toDevsim_ = -1;
    int fromDevsim_ = -1;
    bool ready_ = false;
    std::string error_;
    std::string ptyPath_;
    std::uint16_t tcpPort_ = 0;
    std::string dir_;
    std::string logFile_;
    std::string stdoutBuffer_;
    long logOffset_ = 0;
    int tempFiles_ = 0;
};
