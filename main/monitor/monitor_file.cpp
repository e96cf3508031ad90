/*
 * Reads and writes the monitoring configuration INI file. Pen, constant and device rows become
 * value lines built from '|'-terminated fields, and GetField splits them back. WriteMonitorConfig
 * clears the old link and graph sections, then writes the link, the device table and one section
 * per window through WriteGraph. The read side works one section at a time with ReadCommConfig and
 * ReadGraphConfig. A number field that does not parse stops reading with a ConversionError.
 */
#include "main/monitor/monitor_file.h"

#include "main/device/file_utils.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/quoted_text.h"

#include <algorithm>

namespace MonitorFile {

namespace {

constexpr char Separator = '|';
// Readers compare against this exact one-space text (ReadPenLine's limits), so a blank field means
// "no value" rather than a value of one space.
const std::string Blank = " ";

// A text that may be empty goes into a line as one blank, so it keeps its place.
const std::string& Placed(const std::string& text) { return text.empty() ? Blank : text; }

// Every field, the last included, ends with the separator, so a pen line looks like
// "Dev|Ch|Tag|...|0|".
void AddField(std::string& line, const std::string& field) {
    line += field;
    line += Separator;
}

// Any text ParseDelphiInteger rejects throws, so one bad number ends the reading of the whole
// section.
int32_t IntegerField(const std::string& text) {
    if (const auto number = NumberText::ParseDelphiInteger(text))
        return *number;
    throw ConversionError(QuotedText::NotInteger(text));
}

// Files written under either regional setting read back: a limit may carry "." or ",".
float FloatField(const std::string& text) {
    // Tries '.' first and ',' second, and the first that parses wins; when neither parses, it
    // throws like IntegerField.
    for (const char separator : {'.', ','})
        if (const auto number = NumberText::ParseFloat(text, separator))
            return static_cast<float>(*number);
    throw ConversionError(QuotedText::NotFloat(text));
}

// Readers test only for "1", so any other text reads back as false.
const char* Flag(bool on) { return on ? "1" : "0"; }

// Pen and device keys count from 1 and constant keys from 0: pen 0 is "Pen1", device row 0 is
// "Dev_1", constant 0 is "Const0".
std::string PenKey(int pen) { return "Pen" + std::to_string(pen + 1); }
std::string ConstKey(int k) { return "Const" + std::to_string(k); }
std::string DeviceKey(int row) { return "Dev_" + std::to_string(row + 1); }

// An absent pen writes no key, so it reads back absent. When Constants is present, both constant
// lines are written.
void WriteGraph(IniFile& ini, const std::string& section, const GraphConfig& graph, char decimalSeparator) {
    for (int p = 0; p < PensPerGraph; ++p)
        if (graph.Pens[p])
            ini.WriteString(section, PenKey(p), WritePenLine(*graph.Pens[p], decimalSeparator));
    if (graph.Constants)
        for (int k = 0; k < 2; ++k)
            ini.WriteString(section, ConstKey(k), WriteConstLine((*graph.Constants)[k]));
    ini.WriteString(section, "TitleGraph", graph.Title);
    // The history is skipped when the name is empty or cp1252 cannot hold its path, so the window
    // reads back with no history at all. CheckNewHistory stores -1 for true, which ReadGraphConfig
    // tests with == -1.
    if (graph.History && !graph.History->FileName.empty() && KeepsHistoryPath(*graph.History)) {
        ini.WriteString(section, "HistoryFileName", PathText::ToCp1252(graph.History->FileName));
        ini.WriteInteger(section, "CheckNewHistory", graph.History->CreateNew ? -1 : 0);
        ini.WriteInteger(section, "ScanToSave", graph.History->SecondsToSave);
        ini.WriteInteger(section, "Mode", graph.History->Average ? 1 : 0);
    }
}

}  // namespace

std::string GraphSection(int n) { return "Graph " + std::to_string(n); }

bool KeepsHistoryPath(const HistoryConfig& history) { return PathText::FitsCp1252(history.FileName); }

// Empty pieces are skipped and do not count. For "a||b|", index 0 is "a" and index 1 is "b",
// because the empty piece at position 2 is passed over. Taking the min with size() lets a line
// without a trailing '|' end its last piece at the line's end.
std::string GetField(std::string_view line, int index) {
    int current = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t end = std::min(line.find(Separator, pos), line.size());
        if (end > pos) {
            if (current == index)
                return std::string(line.substr(pos, end - pos));
            ++current;
        }
        pos = end + 1;
    }
    return {};
}

std::string WritePenLine(const PenLine& pen, char decimalSeparator) {
    std::string line;
    AddField(line, Placed(pen.Device));
    AddField(line, Placed(pen.Channel));
    AddField(line, Placed(pen.Tag));
    AddField(line, Placed(pen.Unit));
    AddField(line, Placed(pen.Decimals));
    AddField(line, std::to_string(pen.Color));
    AddField(line, std::to_string(pen.Style));
    AddField(line, std::to_string(pen.Width));
    AddField(line, Flag(pen.Sound));
    // A limit that is off is written as Blank; ReadPenLine sets AlarmLow or AlarmHigh only when
    // the field is not Blank.
    AddField(line, pen.AlarmLow ? NumberText::FormatGeneralFloat(pen.Low, decimalSeparator) : Blank);
    AddField(line, pen.AlarmHigh ? NumberText::FormatGeneralFloat(pen.High, decimalSeparator) : Blank);
    AddField(line, Flag(pen.Acknowledge));
    return line;
}

PenLine ReadPenLine(std::string_view line) {
    PenLine pen;
    pen.Device = GetField(line, 0);
    pen.Channel = GetField(line, 1);
    pen.Tag = GetField(line, 2);
    pen.Unit = GetField(line, 3);
    pen.Decimals = GetField(line, 4);
    pen.Color = IntegerField(GetField(line, 5));
    // The short form is recognised by field 6 being empty, which GetField returns past the last
    // piece. That line then keeps the struct defaults for style, width, sound, limits and
    // acknowledge. "Dev|Ch|T|U|2|255|" is such a line, ending at the colour.
    pen.LongForm = !GetField(line, 6).empty();
    if (!pen.LongForm)
        return pen;
    pen.Style = IntegerField(GetField(line, 6));
    pen.Width = IntegerField(GetField(line, 7));
    pen.Sound = GetField(line, 8) == "1";
    if (const std::string low = GetField(line, 9); low != Blank) {
        pen.AlarmLow = true;
        pen.Low = FloatField(low);
    }
    if (const std::string high = GetField(line, 10); high != Blank) {
        pen.AlarmHigh = true;
        pen.High = FloatField(high);
    }
    pen.Acknowledge = GetField(line, 11) == "1";
    return pen;
}

std::string WriteConstLine(const ConstLine& constant) {
    std::string line;
    AddField(line, Flag(constant.Enabled));
    AddField(line, std::to_string(constant.Value));
    AddField(line, Placed(constant.Tag));
    AddField(line, Placed(constant.Unit));
    AddField(line, Placed(constant.Name));
    AddField(line, std::to_string(constant.Color));
    AddField(line, std::to_string(constant.Style));
    AddField(line, std::to_string(constant.Width));
    return line;
}

ConstLine ReadConstLine(std::string_view line) {
    ConstLine constant;
    // A disabled constant stops after field 0, so its other members keep their defaults even
    // though WriteConstLine wrote them all.
    constant.Enabled = GetField(line, 0) == "1";
    if (!constant.Enabled)
        return constant;
    constant.Value = IntegerField(GetField(line, 1));
    constant.Tag = GetField(line, 2);
    constant.Unit = GetField(line, 3);
    constant.Name = GetField(line, 4);
    constant.Color = IntegerField(GetField(line, 5));
    constant.Style = IntegerField(GetField(line, 6));
    constant.Width = IntegerField(GetField(line, 7));
    return constant;
}

std::string WriteDeviceLine(const DeviceLine& device) {
    // Unlike the other writers, this line joins three fields with no trailing separator and no
    // blanks for empty texts.
    return device.Address + Separator + device.Model + Separator + device.Label;
}

DeviceLine ReadDeviceLine(std::string_view line) {
    return {GetField(line, 0), GetField(line, 1), GetField(line, 2)};
}

void WriteMonitorConfig(IniFile& ini, const CommConfig& comm, const std::vector<GraphConfig>& graphs,
                        char decimalSeparator) {
    // Erasing every graph section first keeps a file that once held more windows from carrying
    // stale sections past the ones written now.
    ini.EraseSection(CommSection);
    for (int n = 1; n <= MaxGraphSections; ++n)
        if (ini.SectionExists(GraphSection(n)))
            ini.EraseSection(GraphSection(n));

    // Port and Baud are written only when Port is present; ReadCommConfig fills Port with 0 when
    // the key is missing.
    if (comm.Port) {
        ini.WriteInteger(CommSection, "Port", *comm.Port);
        ini.WriteString(CommSection, "Baud", comm.Baud);
    }
    ini.WriteString(CommSection, "Timeout", comm.Timeout);
    ini.WriteInteger(CommSection, "ReadTime", comm.ReadTime);
    if (comm.PortaTCP)
        ini.WriteString(CommSection, "PortaTCP", *comm.PortaTCP);
    for (int row = 0; row < MaxDeviceRows; ++row)
        if (comm.Devices[row])
            ini.WriteString(CommSection, DeviceKey(row), WriteDeviceLine(*comm.Devices[row]));

    // Windows past MaxGraphSections are not written.
    const int sections = std::min<int>(static_cast<int>(graphs.size()), MaxGraphSections);
    for (int i = 0; i < sections; ++i)
        WriteGraph(ini, GraphSection(i + 1), graphs[i], decimalSeparator);
}

CommConfig ReadCommConfig(const IniFile& ini) {
    CommConfig comm;
    // Port is always set here, even from a file without the key.
    comm.Port = ini.ReadInteger(CommSection, "Port", 0);
    comm.Baud = ini.ReadString(CommSection, "Baud", "0");
    comm.Timeout = ini.ReadString(CommSection, "Timeout", "0");
    comm.ReadTime = ini.ReadInteger(CommSection, "ReadTime", 0);
    if (ini.ValueExists(CommSection, "PortaTCP"))
        comm.PortaTCP = ini.ReadString(CommSection, "PortaTCP", "");
    for (int row = 0; row < MaxDeviceRows; ++row)
        if (ini.ValueExists(CommSection, DeviceKey(row)))
            comm.Devices[row] = ReadDeviceLine(ini.ReadString(CommSection, DeviceKey(row), ""));
    return comm;
}

std::optional<GraphConfig> ReadGraphConfig(const IniFile& ini, int n) {
    const std::string section = GraphSection(n);
    if (!ini.SectionExists(section))
        return std::nullopt;
    GraphConfig graph;
    for (int p = 0; p < PensPerGraph; ++p)
        if (ini.ValueExists(section, PenKey(p)))
            graph.Pens[p] = ReadPenLine(ini.ReadString(section, PenKey(p), ""));

    std::array<ConstLine, 2> constants{};
    for (int k = 0; k < 2; ++k)
        if (ini.ValueExists(section, ConstKey(k)))
            constants[k] = ReadConstLine(ini.ReadString(section, ConstKey(k), ""));
    // Constants are kept only when at least one line is enabled; a section whose two lines are
    // both disabled reads back with no constants.
    if (constants[0].Enabled || constants[1].Enabled)
        graph.Constants = constants;

    graph.Title = ini.ReadString(section, "TitleGraph", "");
    // A missing or empty name means no history. A missing ScanToSave reads as 1 second, and a
    // missing Mode reads as averaging.
    if (std::string name = ini.ReadString(section, "HistoryFileName", ""); !name.empty()) {
        HistoryConfig history;
        history.FileName = PathText::FromCp1252(name);
        history.CreateNew = ini.ReadInteger(section, "CheckNewHistory", 0) == -1;
        history.SecondsToSave = ini.ReadInteger(section, "ScanToSave", 1);
        history.Average = ini.ReadInteger(section, "Mode", 1) == 1;
        graph.History = history;
    }
    return graph;
}

// With createNew, "run.hst" and "dd/mm/yyyy" become "run_dd_mm_yyyy.hst". A name shorter than four
// characters gets the date at the front instead: "ab" becomes "_dd_mm_yyyyab".
std::string HistoryNameFromFile(const std::string& name, bool createNew, const std::string& shortDate) {
    std::string dated = name;
    if (createNew) {
        std::string date = shortDate;
        std::replace(date.begin(), date.end(), '/', '_');
        dated.insert(dated.size() >= 4 ? dated.size() - 4 : 0, "_" + date);
    }
    std::string result;
    // The result is built into a fresh string from the dated name, so the characters are replaced
    // after the date is inserted.
    ReplaceInvalidFileChars(result, dated);
    return result;
}

}  // namespace MonitorFile
