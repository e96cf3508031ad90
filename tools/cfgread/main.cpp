// cfgread: reads registers 0..200 of a classic data logger the way the configurator's start reads
// them and prints the configuration as the configurator's tabs show it.
//
//   cfgread (--com N | --device PATH) [--baud B] [--parity 0|1|2] [--address A]
//   cfgread --settings
//
// Prints "status <code>" (the master's status of the reading), then "name=value" lines. Exits 0
// only when the reading succeeded and register 200 holds the classic logger's identity 32.
// --settings prints the link settings and the protection flag the configurator's settings give.
#include "configurator/acquisition_math.h"
#include "configurator/fixed_point.h"
#include "configurator/logger_config.h"
#include "configurator/register_reads.h"
#include "configurator/settings.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/output_file.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace vironde;

// Printed to stderr whenever Parse rejects the command line; main then exits with 2.
const char Usage[] =
    "usage: cfgread (--com N | --device PATH) [--baud B] [--parity 0|1|2] [--address A]\n"
    "       cfgread --settings\n";

// link's initializer supplies every value no option sets; a non-empty device replaces the numbered
// port when main opens the link.
struct Options {
    LinkSettings link{1, 9600, 1, 0, 2};
    std::string device;
    bool settings = false;
};

// Accepts only a decimal integer in lo..hi inclusive and leaves value untouched otherwise, so
// "--parity 3" fails.
bool Number(const char* text, int lo, int hi, int& value)
{
    const auto n = NumberText::ParseDecimalInteger(text);
    if (!n || *n < lo || *n > hi)
        return false;
    value = *n;
    return true;
}

// Each option with a value consumes the next argument; a missing value, an out-of-range number or
// an unknown argument fails the whole parse, and a repeated option keeps its last value. Success
// also needs --settings or a port, so "--baud 19200" alone is rejected.
bool Parse(int argc, char** argv, Options& o)
{
    bool port = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        int n = 0;
        if (arg == "--settings") {
            o.settings = true;
        } else if (arg == "--device" && hasValue) {
            o.device = argv[++i];
            port = true;
        } else if (arg == "--com" && hasValue && Number(argv[++i], 1, 255, n)) {
            o.link.CommPort = static_cast<int16_t>(n);
            port = true;
        } else if (arg == "--baud" && hasValue && Number(argv[++i], 1, 1000000, n)) {
            o.link.CommBaud = n;
        } else if (arg == "--parity" && hasValue && Number(argv[++i], 0, 2, n)) {
            o.link.CommParity = static_cast<uint16_t>(n);
        } else if (arg == "--address" && hasValue && Number(argv[++i], 0, 247, n)) {
            o.link.CommAddress = static_cast<int16_t>(n);
        } else {
            return false;
        }
    }
    return o.settings || port;
}

void Line(const std::string& name, const std::string& value)
{
    // Every value passes through Cp1252::ToUtf8, so the unit lines' degree byte also leaves as
    // UTF-8.
    std::printf("%s=%s\n", name.c_str(), Cp1252::ToUtf8(value).c_str());
}

// Opens no port; it prints link and protection as they stand after LoadSettings, and its 0 becomes
// the exit code.
int PrintSettings()
{
    LinkSettings link;
    bool protection = false;
    ConfiguratorSettings settings(link, protection);
    settings.LoadSettings();
    Line("port", IntToText(link.CommPort));
    Line("baud", IntToText(link.CommBaud));
    Line("address", IntToText(link.CommAddress));
    Line("parity", IntToText(link.CommParity));
    Line("stopbits", IntToText(link.CommStopBits));
    Line("protection", protection ? "1" : "0");
    return 0;
}

void PrintConfiguration(LoggerConfig& config)
{
    char text[32];
    // Zero-padded to at least 8 digits: serial 1234 prints "00001234"; firmware 210 prints "2.10".
    std::snprintf(text, sizeof text, "%08llu", static_cast<unsigned long long>(config.SerialNumber));
    Line("serial", text);
    std::snprintf(text, sizeof text, "%d.%02d", config.Firmware / 100, config.Firmware % 100);
    Line("firmware", text);
    Line("title", config.Title);
    for (int c = 0; c < LoggerChannels; ++c) {
        const ChannelConfig& ch = config.Channels[static_cast<size_t>(c)];
        const std::string p = "ch" + std::to_string(c + 1) + ".";
        // Scale low, high and both set points share these decimals, so all four print with the
        // same places.
        const int d = FixedDecimals(ch.InputType, ch.DecimalPosition);
        Line(p + "active", ch.Active ? "1" : "0");
        Line(p + "type", IntToText(ch.InputType));
        Line(p + "fahrenheit", ch.Fahrenheit ? "1" : "0");
        Line(p + "low", FormatFixed(ch.ScaleLow, d));
        Line(p + "high", FormatFixed(ch.ScaleHigh, d));
        Line(p + "sp1", FormatFixed(ch.SetPoint1, d));
        Line(p + "sp2", FormatFixed(ch.SetPoint2, d));
        Line(p + "mult", IntToText(ch.Multiplier));
        Line(p + "tag", ch.Tag);
        // Types 18 and above print the channel's own unit. The literal is split because "\xB0F"
        // would read as one hex escape.
        Line(p + "unit", ch.InputType >= 18 ? ch.Unit : (ch.Fahrenheit ? "\xB0" "F" : "\xB0" "C"));
    }
    AcquisitionSummary labels;
    // Empty optional fields print as empty values, so all four lines always appear.
    UpdateAcquisitionSummary(config, ChoiceOfImage(config), GetPcTime(), labels);
    Line("memory", labels.MemAvail);
    Line("proglog", labels.ProgLog.value_or(""));
    Line("proginterv", labels.ProgInterv.value_or(""));
    Line("expected", labels.ExpectedTime.value_or(""));
}

}  // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (o.settings)
        return PrintSettings();

    // The lambda reads o.device when the master opens its port; without --device the master is
    // default-constructed.
    RtuMaster master = o.device.empty() ? RtuMaster()
                                        : RtuMaster([&o](const LinkSettings& link) { return OpenLinkPortAt(o.device, link); });
    master.Link = o.link;
    // A nonzero result means the port did not open; the tool still prints a status line,
    // RtuPortNotOpen, before exiting with 1.
    if (master.RtuOpenPort()) {
        std::printf("status %d\n", int{RtuPortNotOpen});
        return 1;
    }
    LoggerRegisters image;
    const uint8_t status = ReadRegisterImage(master, image);
    // Printed before the check, so a failed reading still shows its code.
    std::printf("status %d\n", int{status});
    if (status != RtuNoError)
        return 1;
    const int identity = image.Signed(LoggerReg::Identity);
    // Printed even on a mismatch; decoding and printing then stop with exit 1.
    Line("identity", IntToText(identity));
    if (identity != LoggerReg::ClassicIdentity)
        return 1;
    LoggerConfig config;
    DecodeRegisterImage(image, config);
    // Anything printing throws goes to stderr as "cfgread: ..." with exit 1, after any lines
    // already printed.
    try {
        PrintConfiguration(config);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cfgread: %s\n", e.what());
        return 1;
    }
    return 0;
}
