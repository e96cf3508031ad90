// Stand-in for the maker's download library of the newer data logger. It exports the library's
// entry points with their C signatures (main/history/vireonsulm_abi.h) and serves a simulated
// logger read from the file named by VIREONSULM_DATA (format: README.md beside this file).
// Everything but the entry points has hidden visibility.

#include "main/history/vireonsulm_abi.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Gives each entry point C linkage and default visibility, so it is exported even when everything
// else is built hidden.
#define VS_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One reading of one channel: a date-time in days, the extra word from the data line, and the
// value.
struct Sample {
    double time;
    int16_t extra;
    float value;
};

// Channels recorded together; samples[c] belongs to channels[c], and every path that makes a Block
// sizes the two vectors alike.
struct Block {
    std::vector<std::string> channels;
    std::vector<std::vector<Sample>> samples;  // per channel, ascending (time, extra)
};

using Memory = std::vector<Block>;

// The logger described by the data file: its identity, an optional password, injected outcomes for
// connect, verify, erase and downloads, and the flash and card memories.
struct Logger {
    int32_t serial = 0;
    int32_t firmware = 0;
    bool connectFails = false;
    std::optional<std::string> password;
    std::optional<int32_t> verifyResult;
    std::optional<int8_t> forcedResult;
    bool eraseFails = false;
    Memory flash;
    Memory card;
};

// Process-wide state shared by every entry point. The pointers handed out by
// LookForAvailableChannels and GetValue point into entries and gathered, so they last only until
// the next call that refills or clears them.
struct State {
    Logger logger;
    bool connected = false;
    bool passwordAccepted = false;
    // Written by Download and WriteDownload and read by GetProgressPercentage; the atomic keeps
    // those reads from racing with the writes.
    std::atomic<int32_t> progress{0};
    Memory view;  // the downloaded data selected by the last LookForAvailableChannels
    std::vector<VsChannelEntry> entries;
    std::vector<std::vector<VsSampleRecord>> gathered;
    std::vector<std::string> gatheredNames;
};

// Function-local static, made on first use and shared by all entry points.
State& state() {
    static State s;
    return s;
}

// Appends one line to the file named by VIREONSULM_LOG, opening and closing it on each call; with
// the variable unset or empty, nothing is written.
void Log(const std::string& line) {
    const char* path = std::getenv("VIREONSULM_LOG");
    if (path == nullptr || *path == '\0')
        return;
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
}

// A trailing separator yields a final empty piece, which getline alone would drop: "a;b;" gives
// three pieces and "a;b" two; an empty line gives none.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(line);
    while (std::getline(in, piece, sep))
        pieces.push_back(piece);
    if (!line.empty() && line.back() == sep)
        pieces.emplace_back();
    return pieces;
}

// Numbers are read and written in one notation whatever the locale of the program that loads the
// library ('.' before decimals): never through strtod, atoi or printf, which follow it.

// The number at the start of `text` (after blanks, with an optional '+'); what follows it is in
// `rest`. Nothing when no number stands there.
template <typename T>
std::optional<T> LeadingNumber(std::string_view text, std::string_view* rest = nullptr) {
    // Leading spaces and tabs are skipped, as atoi and strtod skip them.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // from_chars rejects a leading '+', so one is dropped here; "+-5" keeps its '+' and so fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    // from_chars ignores the locale, so "2.5" reads as 2.5 everywhere; for an integer type, "2.5"
    // gives 2 and leaves ".5" in rest.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc())
        return std::nullopt;
    if (rest != nullptr)
        *rest = std::string_view(end, static_cast<size_t>(text.data() + text.size() - end));
    return value;
}

// A whole field that is a number and nothing else.
template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    std::string_view rest;
    const std::optional<T> value = LeadingNumber<T>(text, &rest);
    // Any trailing text rejects the field: "12" gives 12, while "12x" and "12 " give nothing.
    return value && rest.empty() ? value : std::nullopt;
}

// A count or code as atoi read it: the leading number, 0 when there is none.
int32_t Integer(const std::string& text) { return LeadingNumber<int32_t>(text).value_or(0); }

// `value` with `digits` significant digits, as "%.<digits>g" writes it in the C locale.
template <typename T>
std::string NumberText(T value, int digits) {
    char text[64];
    // Precision 17 lets a double round-trip and 9 a float; general notation drops trailing zeros,
    // so 0.5 prints as "0.5".
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, result.ptr);
}

// Counts days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar, using 400-year eras
// and years that begin in March so the leap day falls last; 1970/1/1 gives 0.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the previous year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: the (153*m+2)/5 term gives month starts 0, 31, 61 and so on
    // from March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "yyyy/mm/dd hh:nn:ss.zzz" or a plain date-time number.
std::optional<double> ParseTime(const std::string& text) {
    // Without a '/', the whole field must be a number, which is taken as the date-time itself.
    if (text.find('/') == std::string::npos)
        return WholeNumber<double>(text);
    int y, mo, d, h, mi, s, ms;
    // All seven fields are required, milliseconds included.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d.%d", &y, &mo, &d, &h, &mi, &s, &ms) != 7)
        return std::nullopt;
    // The day is checked only against 1..31, not against the month's length.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || ms > 999)
        return std::nullopt;
    const double days = static_cast<double>(DaysFromCivil(y, mo, d) - DaysFromCivil(1899, 12, 30));
    const double dayMs = ((h * 60.0 + mi) * 60.0 + s) * 1000.0 + ms;
    // Days since 1899-12-30 plus the fraction of the day; "1899/12/30 12:00:00.000" gives 0.5.
    return days + dayMs / 86400000.0;
}

// Orders by time, then by extra, so samples at the same time have a fixed order.
bool LessSample(const Sample& a, const Sample& b) {
    return a.time < b.time || (a.time == b.time && a.extra < b.extra);
}

// Reads the logger description (or a downloaded memory); unknown lines are ignored.
Logger ReadLogger(const std::string& path) {
    Logger logger;
    // A file that cannot be opened reads as a logger with every default and no data.
    std::ifstream in(path);
    // Blocks go to flash until a "memory" line selects the card.
    Memory* memory = &logger.flash;
    std::string line;
    while (std::getline(in, line)) {
        // Lines ending in CRLF are accepted.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = Split(line, ';');
        // f has at least one piece here, because empty lines were skipped.
        const std::string& key = f[0];
        const std::string arg = f.size() > 1 ? f[1] : std::string();
        if (key == "serial")
            logger.serial = Integer(arg);
        else if (key == "firmware")
            logger.firmware = Integer(arg);
        else if (key == "connect")
            logger.connectFails = arg == "fail";
        else if (key == "password")
            logger.password = arg;
        else if (key == "verify")
            logger.verifyResult = Integer(arg);
        else if (key == "result")
            logger.forcedResult = static_cast<int8_t>(Integer(arg));
        else if (key == "erase")
            logger.eraseFails = arg == "fail";
        else if (key == "memory")
            memory = arg == "card" ? &logger.card : &logger.flash;
        else if (key == "block") {
            // A "block" line names its channels; later sample lines add to the newest block of the
            // current memory.
            Block block;
            block.channels.assign(f.begin() + 1, f.end());
            block.samples.resize(block.channels.size());
            memory->push_back(std::move(block));
        } else if (!memory->empty()) {
            // time;extra;value per channel ("-": no sample of that channel at this time)
            const std::optional<double> time = ParseTime(key);
            // A line whose first field is not a time, or that has no extra field, is dropped.
            if (!time || f.size() < 2)
                continue;
            Block& block = memory->back();
            const auto extra = static_cast<int16_t>(Integer(f[1]));
            // Value columns beyond the block's channels are ignored, and missing trailing columns
            // simply add no sample.
            for (size_t c = 0; c < block.channels.size() && c + 2 < f.size(); ++c) {
                if (f[c + 2] == "-" || f[c + 2].empty())
                    continue;
                // A value that does not start with a number is stored as 0.
                block.samples[c].push_back({*time, extra, LeadingNumber<float>(f[c + 2]).value_or(0.0f)});
            }
        }
    }
    // Sample lines may come in any order; each channel's list ends up sorted, with equal keys kept
    // in file order.
    for (Memory* m : {&logger.flash, &logger.card})
        for (Block& block : *m)
            for (auto& list : block.samples)
                std::stable_sort(list.begin(), list.end(), LessSample);
    return logger;
}

// Keeps samples with start <= time <= end, both ends included; blocks left with no sample are
// dropped, while emptied channels keep their slots.
Memory Select(const Memory& memory, double start, double end) {
    Memory out;
    for (const Block& block : memory) {
        Block kept;
        kept.channels = block.channels;
        kept.samples.resize(block.channels.size());
        bool any = false;
        for (size_t c = 0; c < block.channels.size(); ++c)
            for (const Sample& s : block.samples[c])
                if (s.time >= start && s.time <= end) {
                    kept.samples[c].push_back(s);
                    any = true;
                }
        if (any)
            out.push_back(std::move(kept));
    }
    return out;
}

// True when no block holds a sample, including a memory with no blocks at all.
bool IsEmpty(const Memory& memory) {
    for (const Block& block : memory)
        for (const auto& list : block.samples)
            if (!list.empty())
                return false;
    return true;
}

std::filesystem::path DownloadFile(const char* folder, int32_t serial) {
    // Builds <folder>/<serial>/download.txt; a null folder makes the path relative to the working
    // directory.
    return std::filesystem::path(folder == nullptr ? "" : folder) / std::to_string(serial) / "download.txt";
}

// Writes the downloaded memory below the program's folder, one row per sample.
bool WriteDownload(const Memory& memory, const char* folder, int32_t serial) {
    // Written in the data file's own format, with a "memory;flash" line, block lines and one line
    // per sample with "-" in every other channel's column, so ReadLogger reads it back as flash.
    const std::filesystem::path file = DownloadFile(folder, serial);
    std::error_code ec;
    // Errors are ignored here; a folder that could not be made shows up as the open failing below.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    if (!out)
        return false;
    out << "memory;flash\n";
    // Progress counts finished blocks, so three blocks give 33, 66 and then 100; total is at least
    // 1, so an empty memory never divides by zero.
    size_t done = 0, total = std::max<size_t>(memory.size(), 1);
    for (const Block& block : memory) {
        out << "block";
        for (const std::string& name : block.channels)
            out << ';' << name;
        out << '\n';
        for (size_t c = 0; c < block.channels.size(); ++c)
            for (const Sample& s : block.samples[c]) {
                out << NumberText(s.time, 17) << ';' << std::to_string(s.extra);
                for (size_t k = 0; k < block.channels.size(); ++k) {
                    if (k == c) {
                        out << ';' << NumberText(static_cast<double>(s.value), 9);
                    } else {
                        out << ";-";
                    }
                }
                out << '\n';
            }
        state().progress = static_cast<int32_t>(100 * ++done / total);
    }
    // False when any write to the stream failed.
    return static_cast<bool>(out);
}

// The first check that applies gives the code, in this order: no connection, a forced result, a
// password not yet accepted, an empty memory, an empty selection, a failed write. Erasing happens
// only after a good write and clears the whole memory, not just the selection.
int8_t Download(Memory& memory, const Memory& selected, int32_t serial, const char* folder, bool erase) {
    State& s = state();
    // Progress restarts at 0 on every call, including calls that fail.
    s.progress = 0;
    if (!s.connected)
        return vs_code::kCommunication;
    if (s.logger.forcedResult)
        return *s.logger.forcedResult;
    if (s.logger.password && !s.passwordAccepted)
        return vs_code::kWrongPassword;
    // The whole memory is checked before the selection, so an empty logger reports an empty memory
    // whatever the period.
    if (IsEmpty(memory))
        return vs_code::kMemoryEmpty;
    if (IsEmpty(selected))
        return vs_code::kNothingInPeriod;
    if (!WriteDownload(selected, folder, serial))
        return vs_code::kCommunication;
    s.progress = 100;
    if (erase) {
        if (s.logger.eraseFails)
            return vs_code::kNotErased;
        memory.clear();
    }
    return vs_code::kSuccess;
}

// Uses 17 significant digits, so logged date-times round-trip.
std::string Num(double v) { return NumberText(v, 17); }

}  // namespace

// Reloads the logger from VIREONSULM_DATA on every call; with the variable unset, the logger has
// no data and no password and connects. The connection and password flags start over.
VS_EXPORT void Init(void) {
    Log("Init");
    const char* path = std::getenv("VIREONSULM_DATA");
    State& s = state();
    s.logger = path != nullptr ? ReadLogger(path) : Logger();
    s.connected = false;
    s.passwordAccepted = false;
}

// Clears the view and the gathered data, which ends every pointer handed out earlier; the logger
// and connection flags are kept.
VS_EXPORT void Destroy(void) {
    Log("Destroy");
    State& s = state();
    s.view.clear();
    s.entries.clear();
    s.gathered.clear();
    s.gatheredNames.clear();
}

// Always returns 1 and also drops the accepted password, so the next connection must present it
// again.
VS_EXPORT int8_t Disconnect(void) {
    Log("Disconnect");
    state().connected = false;
    state().passwordAccepted = false;
    return 1;
}

// The parameters are only logged; the outcome depends on the data file's connect line alone.
VS_EXPORT int8_t ConnectSerial(uint16_t port, int32_t baudRate, uint16_t parity, uint16_t stopBits, uint16_t address,
                               int32_t retryDelay, int32_t retries) {
    Log("ConnectSerial " + std::to_string(port) + " " + std::to_string(baudRate) + " " + std::to_string(parity) + " " +
        std::to_string(stopBits) + " " + std::to_string(address) + " " + std::to_string(retryDelay) + " " +
        std::to_string(retries));
    state().connected = !state().logger.connectFails;
    return state().connected ? 1 : 0;
}

VS_EXPORT int8_t ConnectEthernet(uint16_t ip0, uint16_t ip1, uint16_t ip2, uint16_t ip3, uint16_t tcpPort,
                                 uint16_t timeoutWord, int32_t retries, int32_t address) {
    Log("ConnectEthernet " + std::to_string(ip0) + "." + std::to_string(ip1) + "." + std::to_string(ip2) + "." +
        std::to_string(ip3) + " " + std::to_string(tcpPort) + " " + std::to_string(timeoutWord) + " " +
        std::to_string(retries) + " " + std::to_string(address));
    state().connected = !state().logger.connectFails;
    return state().connected ? 1 : 0;
}

VS_EXPORT const char* GetDeviceTag(void) { return "Vireon"; }

VS_EXPORT int32_t GetDeviceSerialNumber(void) {
    Log("GetDeviceSerialNumber");
    // Returns 0 while not connected.
    return state().connected ? state().logger.serial : 0;
}

VS_EXPORT int32_t GetDeviceFirmwareVersion(void) {
    Log("GetDeviceFirmwareVersion");
    return state().connected ? state().logger.firmware : 0;
}

VS_EXPORT int32_t IsSDCardAvailable(void) { return 1; }

// A verify line in the data file decides the result; otherwise it is 1 when the logger has a
// password and 0 when it has none.
VS_EXPORT int32_t VerifyAcessPassword(void) {
    Log("VerifyAcessPassword");
    const Logger& logger = state().logger;
    if (logger.verifyResult)
        return *logger.verifyResult;
    return logger.password ? 1 : 0;
}

VS_EXPORT uint8_t GetDeviceAcessPassword(const char* password) {
    Log("GetDeviceAcessPassword");  // the password itself is never logged
    State& s = state();
    // Compares exactly with the data file's password; a null or wrong password, or a logger
    // without one, clears any earlier acceptance.
    s.passwordAccepted = s.logger.password && password != nullptr && *s.logger.password == password;
    return s.passwordAccepted ? 1 : 0;
}

VS_EXPORT int8_t DownloadFlash(int32_t serialNumber, const char* folder, uint8_t erase) {
    Log("DownloadFlash " + std::to_string(serialNumber) + " " + std::to_string(erase));
    Memory& memory = state().logger.flash;
    // The whole flash is passed as the selection, so the selection is empty only when the flash
    // is.
    return Download(memory, Memory(memory), serialNumber, folder, erase != 0);
}

VS_EXPORT int8_t DownloadWholeSD(int32_t serialNumber, const char* folder, uint8_t erase) {
    Log("DownloadWholeSD " + std::to_string(serialNumber) + " " + std::to_string(erase));
    Memory& memory = state().logger.card;
    return Download(memory, Memory(memory), serialNumber, folder, erase != 0);
}

VS_EXPORT int8_t DownloadSD(double start, double end, int32_t serialNumber, const char* folder, uint8_t erase) {
    Log("DownloadSD " + Num(start) + " " + Num(end) + " " + std::to_string(serialNumber) + " " +
        std::to_string(erase));
    Memory& memory = state().logger.card;
    // Only samples within [start, end] are written, but erasing clears the whole card.
    return Download(memory, Select(memory, start, end), serialNumber, folder, erase != 0);
}

VS_EXPORT int8_t DownloadFromFolder(int32_t, const char*) { return 0; }

// The last progress a download set: 0 after an early failure, 100 after a successful write.
VS_EXPORT int32_t GetProgressPercentage(void) { return state().progress.load(); }

VS_EXPORT void SetPointerPercentage(int32_t*) {}

#ifndef VIREONSULM_WITHOUT_DLL_VERSION  // a broken variant for the binding tests
VS_EXPORT int32_t GetDllVersion(void) { return 100; }
#endif

VS_EXPORT int32_t GetBlockSize(void) { return 0; }

// Reads back the file written by a download for this serial, not the logger itself, so it finds
// nothing before a download has run; first and last receive the earliest and latest sample time of
// any channel.
VS_EXPORT int32_t GetInterval(const char* folder, int32_t serialNumber, double* first, double* last) {
    Log("GetInterval");
    const Memory memory = ReadLogger(DownloadFile(folder, serialNumber).string()).flash;
    bool any = false;
    double lo = 0, hi = 0;
    for (const Block& block : memory)
        for (const auto& list : block.samples)
            for (const Sample& s : list) {
                lo = any ? std::min(lo, s.time) : s.time;
                hi = any ? std::max(hi, s.time) : s.time;
                any = true;
            }
    // With no samples or a null out-pointer, it returns 0 and leaves both outputs untouched.
    if (!any || first == nullptr || last == nullptr)
        return 0;
    *first = lo;
    *last = hi;
    return 1;
}

VS_EXPORT int32_t LookForAvailableChannels(const char* folder, int32_t serialNumber, double start, double end,
                                           VsChannelEntry** entries) {
    Log("LookForAvailableChannels");
    State& s = state();
    // The selection is kept in view for GetAmountBlocks and GatherData.
    s.view = Select(ReadLogger(DownloadFile(folder, serialNumber).string()).flash, start, end);
    s.entries.clear();
    // Each channel name is listed once, in the order first seen, even when several blocks carry
    // it.
    for (const Block& block : s.view)
        for (const std::string& name : block.channels) {
            const bool known = std::any_of(s.entries.begin(), s.entries.end(),
                                           [&](const VsChannelEntry& e) { return name == e.name; });
            if (known)
                continue;
            VsChannelEntry entry{};
            // The zeroed entry and the size minus one leave a terminating NUL even for names cut
            // to fit.
            std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
            s.entries.push_back(entry);
        }
    if (entries != nullptr)
        *entries = s.entries.empty() ? nullptr : s.entries.data();
    return static_cast<int32_t>(s.entries.size());
}

// Counts the blocks of the last selection; GatherData numbers them from 1.
VS_EXPORT int32_t GetAmountBlocks(void) { return static_cast<int32_t>(state().view.size()); }

// Gathers, from the numbered block, the samples of each entry whose chosen flag is 1 and whose
// name the block carries, in entry order. A bad block number, a negative count or a null array
// returns 0, with the earlier gathered data already cleared.
VS_EXPORT uint8_t GatherData(int32_t entryCount, VsChannelEntry* entries, int32_t block) {
    State& s = state();
    s.gathered.clear();
    s.gatheredNames.clear();
    if (block < 1 || block > static_cast<int32_t>(s.view.size()) || entryCount < 0 || entries == nullptr)
        return 0;
    const Block& b = s.view[static_cast<size_t>(block - 1)];
    for (int32_t i = 0; i < entryCount; ++i) {
        if (entries[i].chosen != 1)
            continue;
        // The name field need not be NUL-terminated; strnlen keeps the read within the field.
        const std::string name(entries[i].name, strnlen(entries[i].name, sizeof entries[i].name));
        const auto it = std::find(b.channels.begin(), b.channels.end(), name);
        if (it == b.channels.end())
            continue;
        std::vector<VsSampleRecord> records;
        for (const Sample& sample : b.samples[static_cast<size_t>(it - b.channels.begin())])
            records.push_back({sample.time, sample.extra, {0, 0}, sample.value});
        s.gathered.push_back(std::move(records));
        s.gatheredNames.push_back(name);
    }
    return 1;
}

// Gives the position of the entry's name among the last gathered channels, which is the index
// GetAmountOfData and GetValue take; -1 for null or a name not gathered.
VS_EXPORT int32_t GetChannelIndex(const VsChannelEntry* entry) {
    if (entry == nullptr)
        return -1;
    const std::string name(entry->name, strnlen(entry->name, sizeof entry->name));
    const auto& names = state().gatheredNames;
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int32_t>(it - names.begin());
}

VS_EXPORT int32_t GetAmountOfData(int32_t index) {
    const auto& gathered = state().gathered;
    // Returns 0 for an index outside the last gathering.
    if (index < 0 || index >= static_cast<int32_t>(gathered.size()))
        return 0;
    return static_cast<int32_t>(gathered[static_cast<size_t>(index)].size());
}

// Points into the gathered list and lasts until the next GatherData or Destroy; null for an index
// or sample out of range.
VS_EXPORT const VsSampleRecord* GetValue(int32_t index, int32_t sample) {
    const auto& gathered = state().gathered;
    if (index < 0 || index >= static_cast<int32_t>(gathered.size()))
        return nullptr;
    const auto& list = gathered[static_cast<size_t>(index)];
    if (sample < 0 || sample >= static_cast<int32_t>(list.size()))
        return nullptr;
    return &list[static_cast<size_t>(sample)];
}
