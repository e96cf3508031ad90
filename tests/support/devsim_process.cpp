/*
 * Runs devsim as a child process with posix_spawn and talks to it in lines over two pipes, one to
 * its stdin and one from its stdout. start() writes map and memory files into a private temporary
 * folder and builds the arguments. It then reads the startup lines until "ready", which tell the
 * pty path and the TCP port. command() writes one line and reads one answer line; the typed
 * helpers format their commands and parse the "ok ..." answers. log() rereads the request log file
 * from the offset that clearLog() set. stop() ends and reaps the process, and the destructor also
 * removes the folder.
 */
#include "devsim_process.h"

#include "eventually.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so that devsim inherits the test's environment.
extern char** environ;

namespace {

using namespace std::chrono;

// Reads space-separated hex bytes, so "01 03 0a" gives {0x01, 0x03, 0x0a}. The cast keeps only the
// low 8 bits, and std::stoul throws on a word that is not hex.
DevsimProcess::Bytes parseHex(std::istringstream& in) {
    DevsimProcess::Bytes bytes;
    std::string byte;
    while (in >> byte)
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
    return bytes;
}

}  // namespace

// A variable that is set but empty counts as unset.
std::string DevsimProcess::program() {
    if (const char* dir = std::getenv("PLOTMIRA_TOOLS_DIR"); dir && *dir)
        return std::string(dir) + "/devsim";
    return DEVSIM_DEFAULT_PROGRAM;
}

DevsimProcess::DevsimProcess(const Options& options) {
    // After a failed start, stop() closes the pipes and reaps any child, so running() is false and
    // error() tells why.
    if (!start(options))
        stop();
}

DevsimProcess::~DevsimProcess() {
    // The process is ended first, so nothing is writing to the folder while it is removed.
    stop();
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

std::string DevsimProcess::writeTempFile(const std::string& name, const std::string& content) {
    // The counter makes names unique: the first map becomes dir/1-map.txt and a later one
    // dir/2-map.txt.
    const std::string path = dir_ + "/" + std::to_string(++tempFiles_) + "-" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

bool DevsimProcess::start(const Options& options) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/devsim-XXXXXX";
    // mkdtemp fills in the XXXXXX within the buffer itself, which is why pattern.data() is passed.
    if (!::mkdtemp(pattern.data())) {
        error_ = "no temporary folder";
        return false;
    }
    dir_ = pattern;
    logFile_ = dir_ + "/requests.log";

    std::vector<std::string> args{program(), "--log", logFile_};
    if (options.rtu)
        args.push_back("--rtu");
    if (!options.linkPath.empty())
        args.insert(args.end(), {"--link", options.linkPath});
    if (options.tcp)
        args.insert(args.end(), {"--tcp", "0"});
    // With no slaves given, one default Slave is used: address 1 with no map.
    const std::vector<Slave> slaves = options.slaves.empty() ? std::vector<Slave>{Slave{}} : options.slaves;
    for (const Slave& s : slaves) {
        std::string map = s.mapFile;
        if (map.empty() && !s.map.empty())
            map = writeTempFile("map.txt", s.map);
        // For example, address 2 with a map gives "--slave 2=<dir>/1-map.txt", and without a map
        // "--slave 2".
        args.insert(args.end(), {"--slave", std::to_string(s.address) + (map.empty() ? "" : "=" + map)});
        if (!s.memory.empty())
            args.insert(args.end(), {"--memory", std::to_string(s.address) + "=" +
                                                     writeTempFile("memory.bin", std::string(s.memory.begin(), s.memory.end()))});
    }

    int in[2], out[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child, while dup2 gives the child plain
    // stdin and stdout. Otherwise devsim would hold the write end of its own stdin and never see
    // it close.
    if (::pipe2(in, O_CLOEXEC) != 0)
        return error_ = "pipe failed", false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return error_ = "pipe failed", false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends were closed just above, so a read here sees end of file once devsim exits.
    toDevsim_ = in[1];
    fromDevsim_ = out[0];
    if (spawned != 0) {
        // Clearing pid_ keeps stop() from waiting on a process that never started; stop() still
        // closes the pipes.
        pid_ = -1;
        error_ = "cannot start " + args[0] + ": " + std::strerror(spawned);
        return false;
    }

    // Each line has ten seconds to arrive. An "rtu " line gives the pty path and a "tcp " line
    // gives the port, and any other line before "ready" is ignored.
    for (std::string line; !ready_;) {
        if (!readLine(line, seconds(10))) {
            error_ = "devsim did not get ready (" + args[0] + ")";
            return false;
        }
        if (line.rfind("rtu ", 0) == 0)
            ptyPath_ = line.substr(4);
        else if (line.rfind("tcp ", 0) == 0)
            tcpPort_ = static_cast<std::uint16_t>(std::stoi(line.substr(4)));
        else if (line == "ready")
            ready_ = true;
    }
    return true;
}

// Returns the first complete line in the buffer, and keeps any partial line for the next call.
// Otherwise it polls with the time left and appends what it reads. It returns false at the
// deadline, at end of file or on a read error; a poll that times out or fails just loops back to
// the deadline check.
bool DevsimProcess::readLine(std::string& line, milliseconds timeout) {
    const auto deadline = steady_clock::now() + timeout;
    for (;;) {
        const auto end = stdoutBuffer_.find('\n');
        if (end != std::string::npos) {
            line = stdoutBuffer_.substr(0, end);
            stdoutBuffer_.erase(0, end + 1);
            return true;
        }
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0 || fromDevsim_ < 0)
            return false;
        pollfd p{fromDevsim_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char chunk[1024];
        const ssize_t n = ::read(fromDevsim_, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        stdoutBuffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string DevsimProcess::command(const std::string& line) {
    if (!running())
        return "error devsim is not running";
    const std::string text = line + "\n";
    // A short write counts as a failure.
    if (::write(toDevsim_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return "error cannot write to devsim";
    std::string answer;
    if (!readLine(answer, seconds(10)))
        return "error no answer from devsim";
    return answer;
}

bool DevsimProcess::setRegisters(int slave, int first, const std::vector<int>& values) {
    // For example, setRegisters(1, 10, {5, 6}) sends "set 1 10 5 6".
    std::string line = "set " + std::to_string(slave) + " " + std::to_string(first);
    for (int v : values)
        line += " " + std::to_string(v);
    return commandOk(line);
}

std::vector<std::uint16_t> DevsimProcess::registers(int slave, int first, int count) {
    std::istringstream in(command("get " + std::to_string(slave) + " " + std::to_string(first) + " " + std::to_string(count)));
    std::string word;
    std::vector<std::uint16_t> values;
    // Any answer that does not start with "ok" gives an empty vector.
    if (!(in >> word) || word != "ok")
        return values;
    for (unsigned v; in >> v;)
        values.push_back(static_cast<std::uint16_t>(v));
    return values;
}

bool DevsimProcess::setCalibration(int slave, int address, int value) {
    return commandOk("setcal " + std::to_string(slave) + " " + std::to_string(address) + " " + std::to_string(value));
}

int DevsimProcess::calibration(int slave, int address) {
    std::istringstream in(command("getcal " + std::to_string(slave) + " " + std::to_string(address)));
    std::string word;
    int value = -1;
    // Returns -1 when the answer is not ok or has no number.
    return (in >> word >> value) && word == "ok" ? value : -1;
}

bool DevsimProcess::fault(int slave, const std::string& kindAndArgs) {
    return commandOk("fault " + std::to_string(slave) + " " + kindAndArgs);
}

bool DevsimProcess::loadMap(int slave, const std::string& mapText) {
    return commandOk("load " + std::to_string(slave) + " " + writeTempFile("map.txt", mapText));
}

bool DevsimProcess::loadMemory(int slave, const Bytes& image) {
    return commandOk("memory " + std::to_string(slave) + " " +
                     writeTempFile("memory.bin", std::string(image.begin(), image.end())));
}

std::uint64_t DevsimProcess::requestCount(int slave) {
    std::istringstream in(command("requests " + std::to_string(slave)));
    std::string word;
    std::uint64_t n = 0;
    // Returns 0 when the answer is not ok.
    return (in >> word >> n) && word == "ok" ? n : 0;
}

std::vector<DevsimProcess::Frame> DevsimProcess::log() const {
    std::vector<Frame> frames;
    std::ifstream in(logFile_, std::ios::binary);
    // Skips the lines that were logged before the last clearLog().
    in.seekg(logOffset_);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Frame f;
        std::string direction;
        // A line needs at least a transport and a direction. Any direction other than "rx" is
        // taken as devsim's answer.
        if (!(words >> f.transport >> direction))
            continue;
        f.request = direction == "rx";
        f.bytes = parseHex(words);
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<DevsimProcess::Bytes> DevsimProcess::requests() const {
    std::vector<Bytes> out;
    // The frames belong to the temporary vector that log() returns, so their bytes are moved out
    // rather than copied.
    for (Frame& f : log())
        if (f.request)
            out.push_back(std::move(f.bytes));
    return out;
}

std::vector<DevsimProcess::Bytes> DevsimProcess::waitForRequests(std::size_t n, milliseconds timeout) const {
    std::vector<Bytes> seen;
    // Rereads the log every 2 ms. On timeout it returns what it saw last, which may be fewer than
    // n requests.
    Eventually(
        [&] {
            seen = requests();
            return seen.size() >= n;
        },
        timeout);
    return seen;
}

void DevsimProcess::clearLog() {
    std::error_code ec;
    const auto size = std::filesystem::file_size(logFile_, ec);
    // Later reads start at the log's present size; if the file is missing they start at 0.
    logOffset_ = ec ? 0 : static_cast<long>(size);
}

void DevsimProcess::stop() {
    if (toDevsim_ >= 0) {
        if (running())
            (void)!::write(toDevsim_, "quit\n", 5);
        ::close(toDevsim_);  // the end of its stdin ends devsim too
        toDevsim_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        // waitpid with WNOHANG returns nonzero once the child is reaped. After three seconds the
        // child is killed and waited for, so no zombie is left.
        if (!Eventually([&] { return ::waitpid(pid_, &status, WNOHANG) != 0; }, seconds(3))) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    if (fromDevsim_ >= 0) {
        ::close(fromDevsim_);
        fromDevsim_ = -1;
    }
    // Together with resetting the handles to -1, this makes a second stop() do nothing and makes
    // running() false.
    ready_ = false;
}
