/*
 * Tests the monitor settings file module: the splitting of '|' separated lines, pen and constant
 * lines, history names, and whole files. Whole files are read with ReadCommConfig and
 * ReadGraphConfig and written with WriteMonitorConfig through a buffered IniFile. The whole-file
 * tests round-trip a fixture byte for byte and check section order, the removal of old graph
 * sections and the encoding of names. They also check that Python's configparser reads the output.
 * Every written file goes to a temporary directory; the fixture is only read or copied.
 */
#include "main/monitor/monitor_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace MonitorFile;

// Fixture under the build's test data directory, read and copied but never written.
const std::string Fixture = std::string(TEST_DATA_DIR) + "/setup.mon";

// Reads in binary mode so line endings and single-byte characters compare exactly.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream flushes and closes at the end of the statement, before the file is read
    // back.
    std::ofstream(path, std::ios::binary) << bytes;
}

PenLine ExamplePen() {
    PenLine pen;
    pen.Device = "Forno";
    pen.Channel = "PV";
    pen.Tag = "T1";
    pen.Unit = " ";
    pen.Decimals = "1";
    pen.Color = 255;
    pen.AlarmHigh = true;
    pen.High = 80.0f;
    pen.Acknowledge = true;
    return pen;
}

TEST(MonitorFileFields, RunsOfSeparatorsCountAsOneAndLinesHaveNoLengthLimit) {
    const std::string longTag(120, 'x');
    const std::string longLine = "Forno|PV|" + longTag + "|degC|";
    struct Case {
        std::string line;
        int index;
        std::string field;
    } cases[] = {
        {"a|b|c|", 0, "a"}, {"a|b|c|", 2, "c"}, {"a|b|c|", 3, ""},  {"||a|||b|", 0, "a"},
        {"||a|||b|", 1, "b"}, {"a| |b|", 1, " "}, {"", 0, ""},         {"abc", 0, "abc"},
        {longLine, 2, longTag}, {longLine, 3, "degC"},
    };
    // In "||a|||b|" the leading and repeated bars are skipped, so index 0 is "a" and 1 is "b".
    // Index 3 of "a|b|c|" is past the end and gives "". A line without separators is one field.
    // The 120-character tag shows that there is no length cap.
    for (const Case& c : cases)
        EXPECT_EQ(GetField(c.line, c.index), c.field) << c.line << " #" << c.index;
}

TEST(MonitorFileLines, TheExampleLinesReadAndWriteBackUnchanged) {
    // Field 9 is the low limit and field 10 the high limit; " " there means that alarm is off,
    // while a number turns it on.
    const std::string penText = "Forno|PV|T1| |1|255|0|1|0| |80|1|";
    EXPECT_EQ(ReadPenLine(penText), ExamplePen());
    EXPECT_EQ(WritePenLine(ExamplePen(), '.'), penText);

    const std::string constText = "1|50| | | |12615808|2|1|";
    const ConstLine constant{true, 50, " ", " ", " ", 12615808, 2, 1};
    EXPECT_EQ(ReadConstLine(constText), constant);
    // Empty texts are written as a single space, so reading this line back gives " " rather than
    // the empty strings written.
    EXPECT_EQ(WriteConstLine(ConstLine{true, 50, "", "", "", 12615808, 2, 1}), constText);
}

// An empty tag or channel would vanish between two separators and move every later field up.
TEST(MonitorFileLines, AnEmptyTagOrChannelKeepsItsPlace) {
    PenLine pen = ExamplePen();
    pen.Tag.clear();
    pen.Channel.clear();
    pen.Unit.clear();
    const PenLine back = ReadPenLine(WritePenLine(pen, '.'));
    // Each cleared text returns as one space, and the fields after it keep their places.
    EXPECT_EQ(back.Tag, " ");
    EXPECT_EQ(back.Channel, " ");
    EXPECT_EQ(back.Unit, " ");
    EXPECT_EQ(back.Decimals, "1");
    EXPECT_EQ(back.Color, 255);
    EXPECT_TRUE(back.AlarmHigh);
    EXPECT_FLOAT_EQ(back.High, 80.0f);
}

TEST(MonitorFileLines, LimitsReadWithEitherSeparatorAndWriteWithTheDesktops) {
    struct Case {
        std::string low;
        float value;
    } cases[] = {{"-5,5", -5.5f}, {"-5.5", -5.5f}, {"0,100000001490116", 0.1f}, {"1E-6", 1e-6f}};
    for (const Case& c : cases) {
        const PenLine pen = ReadPenLine("D|C|T| |0|0|0|1|0|" + c.low + "| |0|");
        EXPECT_TRUE(pen.AlarmLow) << c.low;
        EXPECT_FALSE(pen.AlarmHigh) << c.low;
        EXPECT_FLOAT_EQ(pen.Low, c.value) << c.low;
    }
    PenLine pen = ExamplePen();
    pen.AlarmLow = true;
    pen.Low = 0.1f;
    // Writing uses the separator passed in and 15 significant digits, so float 0.1 writes as
    // 0.100000001490116.
    EXPECT_EQ(GetField(WritePenLine(pen, ','), 9), "0,100000001490116");
    EXPECT_EQ(GetField(WritePenLine(pen, '.'), 9), "0.100000001490116");
}

TEST(MonitorFileLines, ShortFormAndBrokenLines) {
    const PenLine shortForm = ReadPenLine("Forno|PV|T1| |1|255|");
    // A line of six fields is the short form, with every alarm flag off.
    EXPECT_FALSE(shortForm.LongForm);
    EXPECT_EQ(shortForm.Color, 255);
    EXPECT_FALSE(shortForm.AlarmLow || shortForm.AlarmHigh || shortForm.Sound || shortForm.Acknowledge);
    // A colour given with the 0x prefix is read as hexadecimal, giving 16.
    EXPECT_EQ(ReadPenLine("Forno|PV|T1| |1|0x10|").Color, 16);

    // Sound and acknowledgement other than "1" read as off; a missing colour, width or limit stops
    // the read.
    const PenLine blanks = ReadPenLine("Forno|PV|T1| |1|255|0|1| | | | |");
    EXPECT_FALSE(blanks.Sound || blanks.AlarmLow || blanks.AlarmHigh || blanks.Acknowledge);
    // The broken lines stop at the colour, hold a non-numeric colour, stop after field 6, or stop
    // before the high limit; each one throws ConversionError.
    for (const char* broken : {"Forno|PV|T1| |1|", "Forno|PV|T1| |1|red|", "Forno|PV|T1| |1|255|0|",
                               "Forno|PV|T1| |1|255|0|1|0| |"})
        EXPECT_THROW(ReadPenLine(broken), ConversionError) << broken;
    EXPECT_THROW(ReadConstLine("1|fifty| | | |0|2|1|"), ConversionError);
    // With the first field "0", the bad value raises no error and the line reads as disabled.
    EXPECT_FALSE(ReadConstLine("0|fifty|").Enabled);
}

TEST(MonitorFileNames, HistoryNameOfALoadedWindow) {
    // With the flag set, the date joins the name before the extension with '/' turned into '_'.
    // The '?' and '|' in a name also become '_', while the directory stays unchanged.
    EXPECT_EQ(HistoryNameFromFile("Forno.hst", true, "05/03/2024"), "Forno_05_03_2024.hst");
    EXPECT_EQ(HistoryNameFromFile("Forno.hst", false, "05/03/2024"), "Forno.hst");
    EXPECT_EQ(HistoryNameFromFile("/dados/a?b|c.hst", false, "05/03/2024"), "/dados/a_b_c.hst");
    EXPECT_EQ(HistoryNameFromFile("/dados/x.hst", true, "05/03/2024"), "/dados/x_05_03_2024.hst");
}

TEST(MonitorFileWhole, AFileReadsIntoItsSettingsAndWritesBackByteForByte) {
    const IniFile ini(Fixture, IniFile::Mode::Buffered);
    const CommConfig comm = ReadCommConfig(ini);
    EXPECT_EQ(comm.Port, 3);
    EXPECT_EQ(comm.Baud, "19200");
    EXPECT_EQ(comm.Timeout, "500");
    EXPECT_EQ(comm.PortaTCP, "502");
    EXPECT_EQ(comm.Devices[0], (DeviceLine{"1", "Vireon(Sulmara)", "Forno"}));
    EXPECT_FALSE(comm.Devices[1]);
    EXPECT_EQ(comm.Devices[2], (DeviceLine{"7", "W7240KR", "C\xE2mara"}));

    const auto graph = ReadGraphConfig(ini, 1);
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Pens[0], ExamplePen());
    EXPECT_FALSE(graph->Pens[1]);
    ASSERT_TRUE(graph->Pens[2]);
    EXPECT_EQ(graph->Pens[2]->Tag, "T\xE9" "c");
    EXPECT_FLOAT_EQ(graph->Pens[2]->Low, -5.5f);
    ASSERT_TRUE(graph->Constants);
    EXPECT_TRUE((*graph->Constants)[0].Enabled);
    EXPECT_FALSE((*graph->Constants)[1].Enabled);
    EXPECT_EQ(graph->Title, "Linha 1");
    EXPECT_EQ(graph->History, (HistoryConfig{"/dados/Forno.hst", true, 5, false}));
    // The fixture gives no window 2, so the read returns nothing.
    EXPECT_FALSE(ReadGraphConfig(ini, 2));

    // Written back over a copy: the foreign sections (and "Graph 9") stay ahead of the rewritten ones.
    QTemporaryDir dir;
    const std::string copy = dir.filePath("copy.mon").toStdString();
    std::filesystem::copy_file(Fixture, copy);
    IniFile out(copy, IniFile::Mode::Buffered);
    GraphConfig written = *graph;
    (*written.Constants)[1] = ConstLine{false, 0, "", "", "", 12615808, 2, 1};
    CommConfig commOut = comm;
    commOut.ReadTime = 1000;
    // A comma as decimal mark, so pen 2's low limit of -5.5 is written in the same form as in the
    // fixture.
    WriteMonitorConfig(out, commOut, {written}, ',');
    // UpdateFile writes the buffered contents to disk, and only then are the bytes compared.
    ASSERT_TRUE(out.UpdateFile());
    EXPECT_EQ(Bytes(copy), Bytes(Fixture));
}

// The history file name is a text of the file like the others (cp1252) and a path (UTF-8) once read.
TEST(MonitorFileWhole, TheHistoryFileNameIsCp1252InTheFileAndAPathOnceRead) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("accents.mon").toStdString();
    WriteBytes(path, "[Graph 1]\r\nHistoryFileName=/dados/Medi\xE7\xE3o.hst\r\n");
    const auto graph = ReadGraphConfig(IniFile(path, IniFile::Mode::Buffered), 1);
    ASSERT_TRUE(graph && graph->History);
    // Reading converts the name from the file's single-byte form into a UTF-8 path.
    EXPECT_EQ(graph->History->FileName, "/dados/Medi\xC3\xA7\xC3\xA3o.hst");

    IniFile out(path, IniFile::Mode::Buffered);
    WriteMonitorConfig(out, CommConfig{}, {*graph}, '.');
    ASSERT_TRUE(out.UpdateFile());
    // Writing converts the path back, so the file again holds the single-byte form, and a second
    // read gives an equal history setting.
    EXPECT_NE(Bytes(path).find("HistoryFileName=/dados/Medi\xE7\xE3o.hst\r\n"), std::string::npos);
    EXPECT_EQ(ReadGraphConfig(IniFile(path, IniFile::Mode::Buffered), 1)->History, graph->History);
}

TEST(MonitorFileWhole, SectionsAreNumberedInWindowOrderAndOldOnesGo) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("three.mon").toStdString();
    WriteBytes(path, "[Graph 4]\r\nTitleGraph=old\r\n[Graph 12]\r\nTitleGraph=kept\r\n");
    IniFile ini(path, IniFile::Mode::Buffered);
    std::vector<GraphConfig> graphs(3);
    for (int i = 0; i < 3; ++i)
        graphs[i].Title = "W" + std::to_string(i + 1);
    graphs[1].Pens[1] = ExamplePen();
    graphs[1].Pens[4] = ExamplePen();
    WriteMonitorConfig(ini, CommConfig{}, graphs, '.');
    ASSERT_TRUE(ini.UpdateFile());

    const IniFile back(path, IniFile::Mode::Buffered);
    // [Graph 4] is removed while [Graph 12] stays in front, and "Comm Config" and Graph 1 to 3
    // follow in window order.
    EXPECT_EQ(back.ReadSections(), (std::vector<std::string>{"Graph 12", "Comm Config", "Graph 1", "Graph 2", "Graph 3"}));
    // A default CommConfig writes no Port key.
    EXPECT_FALSE(back.ValueExists("Comm Config", "Port"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(ReadGraphConfig(back, n)->Title, "W" + std::to_string(n));
    const auto second = ReadGraphConfig(back, 2);
    // Only pens 1 and 4 were set, so only they come back; the constants and history left unset
    // stay absent.
    for (int p = 0; p < PensPerGraph; ++p)
        EXPECT_EQ(second->Pens[p].has_value(), p == 1 || p == 4) << p;
    EXPECT_FALSE(second->Constants);
    EXPECT_FALSE(second->History);
}

TEST(MonitorFileWhole, AnEmptyFileGivesTheDefaultsAndNoWindow) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("empty.mon").toStdString();
    WriteBytes(path, "");
    const IniFile ini(path, IniFile::Mode::Buffered);
    const CommConfig comm = ReadCommConfig(ini);
    // An empty file gives port 0, "0" texts for baud and timeout, no TCP port and no window at any
    // section number.
    EXPECT_EQ(comm.Port, 0);
    EXPECT_EQ(comm.Baud, "0");
    EXPECT_EQ(comm.Timeout, "0");
    EXPECT_FALSE(comm.PortaTCP);
    for (int n = 1; n <= MaxGraphSections; ++n)
        EXPECT_FALSE(ReadGraphConfig(ini, n));
}

// Another reader of INI files takes what we write as cp1252 text.
TEST(MonitorFileWhole, PythonsConfigParserReadsAWrittenFile) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("py.mon").toStdString();
    IniFile ini(path, IniFile::Mode::Buffered);
    CommConfig comm;
    comm.Port = 0;
    comm.Baud = "127.0.0.1";
    comm.Devices[0] = DeviceLine{"1", "W7240KR", "C\xE2mara"};
    GraphConfig graph;
    graph.Pens[0] = ExamplePen();
    graph.History = HistoryConfig{"/dados/Medi\xC3\xA7\xC3\xA3o.hst", false, 5, true};  // a path, UTF-8
    WriteMonitorConfig(ini, comm, {graph}, '.');
    ASSERT_TRUE(ini.UpdateFile());
    // RawConfigParser reads the file as cp1252 without '%' interpolation, and the script asserts
    // that the device line, the pen line and the history path come back as the same text.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.RawConfigParser()\n"
        "c.read(sys.argv[1], encoding='cp1252')\n"
        "assert c['Comm Config']['Dev_1']=='1|W7240KR|C\\u00e2mara', c['Comm Config']['Dev_1']\n"
        "assert c['Graph 1']['Pen1']=='Forno|PV|T1| |1|255|0|1|0| |80|1|'\n"
        "assert c['Graph 1']['HistoryFileName']=='/dados/Medi\\u00e7\\u00e3o.hst', c['Graph 1']['HistoryFileName']\n";
    const std::string scriptPath = dir.filePath("check.py").toStdString();
    WriteBytes(scriptPath, script);
    // Needs python3 at /usr/bin; the paths are single-quoted for the shell, and any non-zero exit
    // status fails the test.
    EXPECT_EQ(std::system(("/usr/bin/python3 '" + scriptPath + "' '" + path + "'").c_str()), 0);
}

}  // namespace
