/*
 * Reads command lines from stdin inside the event loop and answers each with one line on stdout.
 * onReadable collects bytes until a newline, then hands each non-blank line to execute. execute
 * splits the line into words, checks the slave address in the second word, and then reads or
 * changes that slave's registers, calibration words, faults, behaviour or memory through the
 * Simulator. Each answer is flushed as soon as its command has been carried out.
 */
#include "control.h"

#include "register_map.h"

#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace devsim {

namespace {

// Parses and range-checks in one step; value may already be written when the range check fails.
bool number(const std::string& text, long long lo, long long hi, long long& value) {
    return parseNumber(text, value) && value >= lo && value <= hi;
}

std::string ok(const std::string& values = {}) { return values.empty() ? "ok" : "ok " + values; }
std::string error(const std::string& why) { return "error " + why; }

// "<first> <value>..." into consecutive words, through put(address, word).
template <typename Put>
std::string putWords(const std::vector<std::string>& w, std::size_t from, long long limit, Put put) {
    long long first = 0;
    // w[from] is the first register and at least one value must follow it; with limit 65536 the
    // first register may be 0..65535.
    if (w.size() < from + 2 || !number(w[from], 0, limit - 1, first))
        return error("usage: " + w[0] + " <slave> <register> <value>...");
    for (std::size_t i = from + 1; i < w.size(); ++i) {
        long long v = 0;
        // Values go to consecutive registers: "set 1 10 5 6" writes 5 to register 10 and 6 to
        // register 11. A run past limit stops with an error after the earlier values are already
        // written.
        const long long reg = first + static_cast<long long>(i - from - 1);
        // Values -32768..65535 are taken so a signed word can be given; the cast stores -1 as
        // 65535.
        if (!number(w[i], -32768, 65535, v) || reg >= limit)
            return error("bad value " + w[i]);
        put(static_cast<std::uint32_t>(reg), static_cast<std::uint16_t>(v));
    }
    return ok();
}

}  // namespace

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

Control::Control(EventLoop& loop, Simulator& simulator) : loop_(loop), simulator_(simulator) {}

Control::~Control() { loop_.unwatch(STDIN_FILENO); }

void Control::start() {
    loop_.watch(STDIN_FILENO, [this] { onReadable(); });
}

void Control::onReadable() {
    char chunk[4096];
    // A read of 0 (stdin closed) or an error ends the loop, and with it the simulator.
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
        loop_.quit();
        return;
    }
    pending_.append(chunk, static_cast<std::size_t>(n));
    // A command may arrive split over several reads, or several commands in one read; only
    // complete lines run, and the rest waits in pending_.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        // A carriage return before the newline is dropped, so CRLF input works.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::printf("%s\n", execute(line).c_str());
        std::fflush(stdout);
    }
}

std::string Control::execute(const std::string& line) {
    const std::vector<std::string> w = splitWords(line);
    // On the path from onReadable, w is never empty, since blank lines are skipped there.
    const std::string& cmd = w[0];
    if (cmd == "ping")
        return ok();
    if (cmd == "quit") {
        loop_.quit();
        return ok();
    }
    long long address = 0;
    // Every other command names a slave 1..255 as its second word.
    if (w.size() < 2 || !number(w[1], 1, 255, address))
        return error("usage: " + cmd + " <slave 1..255> ...");
    const auto a = static_cast<std::uint8_t>(address);

    if (cmd == "load") {
        if (w.size() != 3)
            return error("usage: load <slave> <map file>");
        // The map is loaded into a copy, starting from the existing slave if there is one. A
        // failed load therefore leaves the simulator unchanged; only success replaces or adds the
        // slave.
        Slave candidate = simulator_.has(a) ? *simulator_.slave(a) : Slave{};
        candidate.address = a;
        const std::string why = loadRegisterMap(w[2], candidate);
        if (!why.empty())
            return error(why);
        simulator_.addSlave(a) = std::move(candidate);
        return ok();
    }
    Slave* s = simulator_.slave(a);
    if (!s)
        return error("no slave " + w[1]);

    if (cmd == "set")
        return putWords(w, 2, Slave::kRegisterSpace, [s](std::uint32_t r, std::uint16_t v) { s->registers[r] = v; });
    if (cmd == "setcal")
        return putWords(w, 2, 65536, [s](std::uint32_t r, std::uint16_t v) { s->calibration[static_cast<std::uint16_t>(r)] = v; });
    if (cmd == "get" || cmd == "getcal") {
        long long reg = 0, count = 1;
        // The count is bounded by 65536 - reg so the last register read stays within 0..65535:
        // from 65530, at most 6.
        if (w.size() < 3 || !number(w[2], 0, 65535, reg) || (w.size() > 3 && !number(w[3], 1, 65536 - reg, count)))
            return error("usage: " + cmd + " <slave> <register> [count]");
        // Decides once per command whether words come from calibrationWord or straight from
        // registers.
        const auto word = [s, calibration = cmd == "getcal"](std::uint32_t r) {
            return calibration ? s->calibrationWord(static_cast<std::uint16_t>(r)) : s->registers[r];
        };
        std::string values;
        for (long long r = reg; r < reg + count; ++r)
            values += (values.empty() ? "" : " ") + std::to_string(word(static_cast<std::uint32_t>(r)));
        return ok(values);
    }
    if (cmd == "fault") {
        // The words after the slave address go to Faults::apply; the address is passed for
        // defaults such as wrongslave's.
        const std::string why = s->faults.apply(std::vector<std::string>(w.begin() + 2, w.end()), a);
        return why.empty() ? ok() : error(why);
    }
    if (cmd == "behave") {
        const std::string why = s->behaviour.apply(std::vector<std::string>(w.begin() + 2, w.end()));
        return why.empty() ? ok() : error(why);
    }
    if (cmd == "memory") {
        if (w.size() != 3)
            return error("usage: memory <slave> <image file>");
        const std::string why = loadMemoryImage(w[2], *s);
        return why.empty() ? ok() : error(why);
    }
    if (cmd == "model")
        return ok(s->model);
    if (cmd == "requests")
        return ok(std::to_string(s->requests));
    return error("unknown command " + cmd);
}

}  // namespace devsim
