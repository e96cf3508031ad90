#pragma once

#include "platform/ini_file.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The monitoring configuration file (".mon"): the link, the device table and, per live chart
// window, its pens, constant lines, title and history recording, as INI text in cp1252.
//
// Value lines hold fields each followed by "|". Runs of "|" count as one separator, so an empty
// field cannot exist: every text that may be empty (channel, tag, unit, limits, constant texts) is
// written as one blank, and reads back as that blank.
namespace MonitorFile {

inline constexpr const char* CommSection = "Comm Config";
inline constexpr int MaxGraphSections = 8;
inline constexpr int MaxDeviceRows = 64;
inline constexpr int PensPerGraph = 8;

// "Graph " + n (n from 1).
std::string GraphSection(int n);

// Field `index` (from 0) of a value line: the index-th non-empty piece between "|"; empty past the
// last piece. Lines of any length.
std::string GetField(std::string_view line, int index);

// A number field that does not convert; what() is the message the program shows, after which the
// reading stops where it was.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One pen of a window. The long form carries fields 6 to 11; the older short form ends at the
// colour.
struct PenLine {
    std::string Device;
    std::string Channel;
    std::string Tag;
    std::string Unit;
    std::string Decimals = "0";  // as typed into the pen's decimals field
    int32_t Color = 0;  // Windows colour value
    bool LongForm = true;
    int Style = 0;      // line style ordinal
    int Width = 1;
    bool Sound = false;
    bool AlarmLow = false;
    float Low = 0.0f;
    bool AlarmHigh = false;
    float High = 0.0f;
    bool Acknowledge = false;
    bool operator==(const PenLine&) const = default;
};

// Limits are written with `decimalSeparator` (the desktop's) and read with either "." or ",".
std::string WritePenLine(const PenLine& pen, char decimalSeparator);
PenLine ReadPenLine(std::string_view line);

struct ConstLine {
    bool Enabled = false;
    int32_t Value = 0;
    std::string Tag;
    std::string Unit;
    std::string Name;
    int32_t Color = 0;
    int Style = 0;
    int Width = 1;
    bool operator==(const ConstLine&) const = default;
};
std::string WriteConstLine(const ConstLine& constant);
ConstLine ReadConstLine(std::string_view line);

// A row of the device table: slave address text, device model (plug-in name), label.
struct DeviceLine {
    std::string Address;
    std::string Model;
    std::string Label;
    bool operator==(const DeviceLine&) const = default;
};
std::string WriteDeviceLine(const DeviceLine& device);
// Missing fields stay empty.
DeviceLine ReadDeviceLine(std::string_view line);

struct CommConfig {
    // Absent when the port list offered nothing to choose.
    std::optional<int> Port;     // 0 for Modbus TCP, else the COM number
    std::string Baud = "0";      // serial: the rate text; Modbus TCP: the address
    std::string Timeout = "0";   // milliseconds, converted when applied
    int ReadTime = 0;            // written only; the acquisition period is never taken from a file
    std::optional<std::string> PortaTCP;
    std::array<std::optional<DeviceLine>, MaxDeviceRows> Devices{};  // rows 1..64
};

struct HistoryConfig {
    std::string FileName;  // a file-system path (UTF-8); cp1252 in the file like its other texts
    bool CreateNew = false;
    int SecondsToSave = 1;
    bool Average = true;
    bool operator==(const HistoryConfig&) const = default;
};

// Whether the file keeps the history's file name as it is: cp1252 holds every character of its path.
// A window recording in a folder whose name it cannot hold is written without its history (a name
// that read back as another folder would record elsewhere, or nowhere).
bool KeepsHistoryPath(const HistoryConfig& history);

struct GraphConfig {
    std::array<std::optional<PenLine>, PensPerGraph> Pens{};
    // Both constant lines, written when at least one is enabled.
    std::optional<std::array<ConstLine, 2>> Constants;
    std::string Title;
    std::optional<HistoryConfig> History;
};

// Erases "Comm Config" and "Graph 1".."Graph 8" and writes the link and one section per window, in
// order; every other section of the file stays. The caller saves the file (IniFile::UpdateFile) and
// tells of the histories it did not keep (KeepsHistoryPath).
void WriteMonitorConfig(IniFile& ini, const CommConfig& comm, const std::vector<GraphConfig>& graphs,
                        char decimalSeparator);

// The link part; Port and Baud as stored (defaults 0 and "0"), Timeout as text.
CommConfig ReadCommConfig(const IniFile& ini);

// Section "Graph n", or nothing when the file has none. Throws ConversionError for a number field
// that does not convert. The history name is returned as stored (the date of a new file is added
// by the caller, see HistoryNameFromFile).
std::optional<GraphConfig> ReadGraphConfig(const IniFile& ini, int n);

// The history file name a loaded window records into: for a new file, "_" and the date
// (`shortDate`, "dd/mm/yyyy", its slashes made "_") inserted before the last four characters (the
// ".hst"); then each of * < > ? | in the file's own name made "_" (folders are left alone).
std::string HistoryNameFromFile(const std::string& name, bool createNew, const std::string& shortDate);

}  // namespace MonitorFile
