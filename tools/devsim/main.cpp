// devsim: the instrument simulator of the test suite. See README.md.
#include "control.h"
#include "event_loop.h"
#include "register_map.h"
#include "request_log.h"
#include "rtu_transport.h"
#include "simulator.h"
#include "tcp_transport.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

using namespace devsim;

// Holds the parsed command line. --link also switches on RTU, and at least one of rtu and tcp must
// end up set.
struct Options {
    bool rtu = false;
    std::string link;
    bool tcp = false;
    long long tcpPort = 0;
    std::string log;
    std::vector<std::pair<std::uint8_t, std::string>> slaves;   // address, map file (may be empty)
    std::vector<std::pair<std::uint8_t, std::string>> memories; // address, image file
};

const char kUsage[] =
    "usage: devsim [--rtu] [--link PATH] [--tcp PORT] [--slave ADDR[=MAPFILE]]...\n"
    "              [--memory ADDR=FILE]... [--log FILE]\n";

// "ADDR" or "ADDR=FILE".
bool slaveArg(const std::string& text, bool fileRequired, std::pair<std::uint8_t, std::string>& out) {
    const auto eq = text.find('=');
    long long address = 0;
    // The text before '=' (all of it when there is none) must be an address 1..255: "5" gives
    // slave 5 with no file, and "5=a.map" adds the file.
    if (!parseNumber(text.substr(0, eq), address) || address < 1 || address > 255)
        return false;
    out = {static_cast<std::uint8_t>(address), eq == std::string::npos ? std::string() : text.substr(eq + 1)};
    // --memory passes fileRequired, so "7" alone is rejected there.
    return !fileRequired || !out.second.empty();
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the final else and fails.
        const bool hasValue = i + 1 < argc;
        std::pair<std::uint8_t, std::string> slave;
        if (arg == "--rtu") {
            o.rtu = true;
        } else if (arg == "--link" && hasValue) {
            o.rtu = true;
            o.link = argv[++i];
        } else if (arg == "--tcp" && hasValue) {
            o.tcp = true;
            if (!parseNumber(argv[++i], o.tcpPort) || o.tcpPort < 0 || o.tcpPort > 65535)
                return false;
        } else if (arg == "--log" && hasValue) {
            o.log = argv[++i];
        } else if (arg == "--slave" && hasValue && slaveArg(argv[++i], false, slave)) {
            o.slaves.push_back(slave);
        } else if (arg == "--memory" && hasValue && slaveArg(argv[++i], true, slave)) {
            o.memories.push_back(slave);
        } else {
            return false;
        }
    }
    // At least one transport is required; otherwise main prints the usage and exits with 2.
    return o.rtu || o.tcp;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "devsim: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A write to a closed socket or pipe then returns an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);  // a request log past the file-size limit fails, not the simulator

    Simulator simulator;
    // Slaves are created first so the --memory loop below can find them; a bad map file stops
    // startup with exit 1.
    for (const auto& [address, map] : o.slaves) {
        Slave& s = simulator.addSlave(address);
        if (!map.empty())
            if (const std::string why = loadRegisterMap(map, s); !why.empty())
                return fail(why);
    }
    for (const auto& [address, image] : o.memories) {
        Slave* s = simulator.slave(address);
        if (!s)
            return fail("--memory for slave " + std::to_string(address) + " that has no --slave");
        if (const std::string why = loadMemoryImage(image, *s); !why.empty())
            return fail(why);
    }

    RequestLog log(o.log);
    if (!log.ok())
        return fail("cannot write the log " + o.log);
    EventLoop loop;

    // SIGTERM and SIGINT end the loop normally, so the link to the line is removed.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked first, so SIGTERM and SIGINT wait on the signalfd instead of ending the process at
    // once. Its callback only calls quit, after which the loop ends.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signalFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
    loop.watch(signalFd, [&loop] { loop.quit(); });

    std::unique_ptr<RtuTransport> rtu;
    std::unique_ptr<TcpTransport> tcp;
    if (o.rtu) {
        rtu = std::make_unique<RtuTransport>(loop, simulator, log);
        if (const std::string why = rtu->open(o.link); !why.empty())
            return fail(why);
        std::printf("rtu %s\n", rtu->slavePath().c_str());
    }
    if (o.tcp) {
        tcp = std::make_unique<TcpTransport>(loop, simulator, log);
        if (const std::string why = tcp->listen(static_cast<std::uint16_t>(o.tcpPort)); !why.empty())
            return fail(why);
        std::printf("tcp %u\n", unsigned{tcp->port()});
    }
    Control control(loop, simulator);
    control.start();
    // The line path, the TCP port and then "ready" come out on stdout in this order and are
    // flushed together, so a reader can wait for "ready" before sending commands.
    std::printf("ready\n");
    std::fflush(stdout);
    // Returns once quit is called, for example by the quit command, the end of stdin or a stop
    // signal.
    loop.run();
    ::close(signalFd);
    return 0;
}
