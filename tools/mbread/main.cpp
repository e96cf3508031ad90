// mbread: reads registers of one instrument through the program's own link layer and prints
// "status <code>" on the first line, then each word read in decimal, one per line.
//
//   mbread (--com N | --device PATH) [--slave S] [--fc F] [--start A] [--count C]
//          [--baud B] [--parity none|odd|even] [--timeout MS]
//   mbread --tcp HOST:PORT [--unit U] [--fc F] [--start A] [--count C] [--timeout MS]
//   mbread --model NAME [--plugins DIR] (a link as above) [--slave S | --unit U]
//
// With --model it reads one device of that model through the live readers instead (see
// model_read.h for what it prints); the model's plug-in is taken from DIR, by default the
// programs' plug-in folder (../bin/plugins beside this tool).
//
// F is a read function: 3 (default), 112 or 114; any other code is a usage error.
// Serial: the status is the RTU master's code (0 to 8). Modbus TCP: the request goes through the
// link's connection manager; the status is 0, or -1 when the request failed.
// Exit status 0 only when the status is 0.

#include "main/device/file_utils.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/device/plugin_loader.h"
#include "main/device/serial_rtu_port.h"
#include "main/device/umanager.h"
#include "model_read.h"
#include "platform/output_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Options {
    int com = -1;
    std::string device;
    std::string tcpHost;
    std::string tcpPort;
    long slave = 1;
    long function = 3;
    long start = 0;
    long count = 1;
    long baud = 19200;
    int parity = 0;
    long timeoutMs = -1;  // serial default 0, Modbus TCP default 3000
    std::string model;
    std::string plugins;
};

[[noreturn]] void Usage(const char* why)
{
    std::fprintf(stderr,
                 "mbread: %s\nusage: mbread (--com N | --device PATH | --tcp HOST:PORT) [--slave S | --unit U] "
                 "[--fc F] [--start A] [--count C] [--baud B] [--parity none|odd|even] [--timeout MS]\n"
                 "       [--model NAME [--plugins DIR]]\n",
                 why);
    std::exit(2);
}

long Number(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0')
        Usage(("not a number: " + text).c_str());
    return value;
}

int Parity(const std::string& text)
{
    static const std::map<std::string, int> names = {{"none", 0}, {"odd", 1}, {"even", 2}};
    const auto it = names.find(text);
    return it != names.end() ? it->second : static_cast<int>(Number(text));
}

void SplitHostPort(const std::string& text, Options& options)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        Usage("--tcp wants HOST:PORT");
    options.tcpHost = text.substr(0, colon);
    options.tcpPort = text.substr(colon + 1);
}

Options Parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            Usage(("missing value for " + name).c_str());
        const std::string value = argv[++i];
        if (name == "--com") options.com = static_cast<int>(Number(value));
        else if (name == "--device") options.device = value;
        else if (name == "--tcp") SplitHostPort(value, options);
        else if (name == "--slave" || name == "--unit") options.slave = Number(value);
        else if (name == "--fc") options.function = Number(value);
        else if (name == "--start") options.start = Number(value);
        else if (name == "--count") options.count = Number(value);
        else if (name == "--baud") options.baud = Number(value);
        else if (name == "--parity") options.parity = Parity(value);
        else if (name == "--timeout") options.timeoutMs = Number(value);
        else if (name == "--model") options.model = value;
        else if (name == "--plugins") options.plugins = value;
        else Usage(("unknown option " + name).c_str());
    }
    const int links = (options.com >= 0) + !options.device.empty() + !options.tcpHost.empty();
    if (links != 1)
        Usage("give one of --com, --device and --tcp");
    if (options.count < 0 || options.count > 65535)
        Usage("count out of range");
    // A probe reads and never writes: the write codes (5, 6, 113) would change the instrument.
    if (options.function != 3 && options.function != 112 && options.function != 114)
        Usage("--fc takes a read function: 3, 112 or 114");
    return options;
}

bool OpenLink(const Options& options)
{
    if (!options.tcpHost.empty())
        return OpenTcpLink(options.tcpHost, options.tcpPort,
                           std::to_string(options.timeoutMs >= 0 ? options.timeoutMs : 3000));
    g_Parity = options.parity;
    g_TimeoutMs = static_cast<int16_t>(options.timeoutMs >= 0 ? options.timeoutMs : 0);
    const auto baud = static_cast<int16_t>(options.baud);
    if (options.com >= 0)
        return OpenSerialLink(static_cast<uint8_t>(options.com), baud);
    g_DrvPar.Baud = static_cast<uint16_t>(baud);
    auto port = OpenSerialRtuPortAt(options.device, RtuLineBaud(g_DrvPar.Baud), g_Parity, g_StopBits);
    if (!port)
        return false;
    AttachRtuPort(std::move(port));
    return true;
}

int ReadSerial(const Options& options, std::vector<int16_t>& words)
{
    std::lock_guard lock(LinkMutex());
    SetRequest(static_cast<int16_t>(options.slave), static_cast<int16_t>(options.function),
               static_cast<uint32_t>(options.start), static_cast<uint32_t>(options.count), 0, words.data());
    ReadWords();
    return g_Request.LastStatus;
}

int ReadTcp(const Options& options, std::vector<int16_t>& words)
{
    const bool read = g_TcpLink->Request(static_cast<int16_t>(options.slave), static_cast<int16_t>(options.function),
                                         words.data(), static_cast<int16_t>(options.count),
                                         static_cast<int16_t>(options.start));
    return read ? 0 : -1;
}

// The programs' plug-in folder: bin/plugins of the build or installation this tool belongs to.
std::string DefaultPluginFolder()
{
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (executable.parent_path().parent_path() / "bin" / "plugins").string();
}

}  // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    const Options options = Parse(argc, argv);
    // As in the program: the lists (and with them a cleared link flag) exist before a link opens.
    CreateDeviceLists();
    if (!OpenLink(options)) {
        std::fprintf(stderr, "mbread: cannot open the port\n");
        return 1;
    }
    int status = 0;
    if (!options.model.empty()) {
        SetPluginFolder(options.plugins.empty() ? DefaultPluginFolder() : AbsoluteOrAsGiven(options.plugins));
        status = ReadAndPrintModel(options.model, static_cast<int>(options.slave), !options.tcpHost.empty());
    } else {
        std::vector<int16_t> words(options.count > 0 ? options.count : 1);
        status = options.tcpHost.empty() ? ReadSerial(options, words) : ReadTcp(options, words);
        std::printf("status %d\n", status);
        if (status == 0) {
            const size_t shown = options.function == 112 ? 1 : words.size();
            for (size_t i = 0; i < shown; ++i)
                std::printf("%u\n", static_cast<unsigned>(static_cast<uint16_t>(words[i])));
        }
    }
    CloseTcpLink();
    CloseSerialLink();
    AttachRtuPort(nullptr);
    return status == 0 ? 0 : 1;
}
