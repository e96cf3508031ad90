/*
 * Tests IniFile, which reads and writes INI files held as CP1252 text. Sections and keys match
 * without regard to case, accented letters included, and the first match wins. Typed reads fall
 * back to their defaults, writes keep the rest of the file, and the file is written with CRLF line
 * ends. There are two modes: write-through by default, and Buffered, which keeps changes until
 * UpdateFile. Saves that fail leave the old file as it was. The TempDirTest helpers PathOf, Write,
 * ReadAll and dir_ supply the files.
 */
#include "platform/ini_file.h"

#include "file_limits.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class IniFileTest : public TempDirTest {};

TEST_F(IniFileTest, Cp1252TextsRoundTripAndTheFileIsWrittenWithCrLf) {
    std::string allHigh;
    // Every byte from 0x80 to 0xFF goes in as a value and must come back unchanged.
    for (int b = 0x80; b <= 0xFF; ++b)
        allHigh.push_back(static_cast<char>(b));
    const std::string path = PathOf("texts.ini");
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("Relat\xF3rio", "T\xEDtulo", allHigh));
    ASSERT_TRUE(ini.WriteString("Relat\xF3rio", "Formula", "a=b; c"));

    // Section and key are looked up here with their accented letters in the other case, and they
    // still match.
    EXPECT_EQ(IniFile(path).ReadString("relat\xD3rio", "T\xCDTULO", ""), allHigh);
    EXPECT_EQ(IniFile(path).ReadString("Relat\xF3rio", "Formula", ""), "a=b; c");
    EXPECT_EQ(ReadAll(path), "[Relat\xF3rio]\r\nT\xEDtulo=" + allHigh + "\r\nFormula=a=b; c\r\n");
}

TEST_F(IniFileTest, ReadsWithTheRulesOfTheProfileFunctions) {
    const std::string path = Write("rules.mon",
                                      "[Comm Config]\n"
                                      "Port = 3 \n"
                                      "Baud=9600\r\n"
                                      "port=7\n"
                                      "; Timeout=1\n"
                                      "Quoted=\"x\"\n"
                                      "NoEquals\n"
                                      "\n"
                                      "[Graph 1]\n"
                                      "Pen1=1|2|3\n"
                                      "[comm config]\n"
                                      "Timeout=999\n");
    const IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("COMM CONFIG", "PORT", 0), 3);  // first match, blanks trimmed
    // Quotes are not stripped; they are part of the value.
    EXPECT_EQ(ini.ReadString("Comm Config", "Quoted", ""), "\"x\"");
    EXPECT_FALSE(ini.ValueExists("Comm Config", "Timeout"));  // a comment, and the second section is never seen
    EXPECT_EQ(ini.ReadString("Graph 1", "Pen1", ""), "1|2|3");
    EXPECT_TRUE(ini.SectionExists("graph 1"));
    EXPECT_FALSE(ini.SectionExists("Graph"));
    // The keys come in file order, the duplicate "port" included. The comment line and the line
    // without '=' are not keys.
    EXPECT_EQ(ini.ReadSection("Comm Config"), (std::vector<std::string>{"Port", "Baud", "port", "Quoted"}));
    // Sections that differ only in case are each listed, but lookups stop at the first one.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Comm Config", "Graph 1", "comm config"}));
}

TEST_F(IniFileTest, TypedReadsFallBackToTheirDefaults) {
    const std::string path = Write("typed.ini",
                                      "[S]\r\nN=12\r\nHex=$1F\r\nText=abc\r\nEmpty=\r\nOne=1\r\nTrue=True\r\n"
                                      "Zero=0\r\nF=1,5\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("S", "N", -1), 12);
    EXPECT_EQ(ini.ReadInteger("S", "Hex", -1), 31);
    // A value that is not a number, an empty value and a missing key all give the default.
    EXPECT_EQ(ini.ReadInteger("S", "Text", -1), -1);
    EXPECT_EQ(ini.ReadInteger("S", "Empty", -1), -1);
    EXPECT_EQ(ini.ReadInteger("S", "Missing", -1), -1);
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    // ReadBool reads the value as an integer: nonzero is true, 0 is false, and "True" fails, so
    // the default comes back.
    EXPECT_TRUE(ini.ReadBool("S", "True", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("S", "True", false));
    // ReadFloat uses the separator set on the object: "1,5" parses under ',' and falls back to the
    // default under '.'.
    ini.SetDecimalSeparator(',');
    EXPECT_EQ(ini.ReadFloat("S", "F", 0.0), 1.5);
    ini.SetDecimalSeparator('.');
    EXPECT_EQ(ini.ReadFloat("S", "F", -1.0), -1.0);
}

TEST_F(IniFileTest, WritesReplaceTheFirstMatchAndKeepTheRestOfTheFile) {
    const std::string path = Write("edit.ini",
                                      "; kept\n[Tela]\nMaximized=0\nmaximized=5\n\n[ModbusTCP]\nPorta=502\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteBool("TELA", "MAXIMIZED", true));
    ASSERT_TRUE(ini.WriteString("Tela", "Novo", "x"));
    ASSERT_TRUE(ini.WriteInteger("Grafico", "Maximized", 1));
    ASSERT_TRUE(ini.WriteString("Tela", "Broken", "line1\r\nline2"));
    // The first "Maximized" is rewritten in place and its duplicate stays. Novo is added at the
    // end of Tela, before the blank line, and the new section goes at the end of the file. The
    // value with a line break is cut at the break. Every line is written back with CRLF.
    EXPECT_EQ(ReadAll(path),
              "; kept\r\n[Tela]\r\nMaximized=1\r\nmaximized=5\r\nNovo=x\r\nBroken=line1\r\n\r\n"
              "[ModbusTCP]\r\nPorta=502\r\n[Grafico]\r\nMaximized=1\r\n");

    ASSERT_TRUE(ini.DeleteKey("tela", "maximized"));
    EXPECT_EQ(ini.ReadInteger("Tela", "Maximized", -1), 5);  // the duplicate comes forward
    ASSERT_TRUE(ini.EraseSection("modbustcp"));
    EXPECT_FALSE(IniFile(path).SectionExists("ModbusTCP"));
    EXPECT_FALSE(ini.WriteString("Tela", "a=b", "x"));  // a key that could not be read back
}

TEST_F(IniFileTest, WriteThroughSeesOtherWritersAndBufferedWaitsForUpdateFile) {
    const std::string path = PathOf("shared.ini");
    IniFile first(path);
    IniFile second(path);
    ASSERT_TRUE(first.WriteString("A", "One", "1"));
    ASSERT_TRUE(second.WriteString("A", "Two", "2"));
    // In write-through mode each read goes back to the file, so first sees the key that second
    // wrote.
    EXPECT_EQ(first.ReadString("A", "Two", ""), "2");
    EXPECT_EQ(IniFile(path).ReadSection("A"), (std::vector<std::string>{"One", "Two"}));

    IniFile buffered(path, IniFile::Mode::Buffered);
    ASSERT_TRUE(buffered.WriteString("B", "Three", "3"));
    // The buffered write is held in memory, so the file does not have the section until
    // UpdateFile.
    EXPECT_FALSE(IniFile(path).SectionExists("B"));
    ASSERT_TRUE(buffered.UpdateFile());
    EXPECT_EQ(IniFile(path).ReadString("B", "Three", ""), "3");
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndFloatsAreWrittenInGeneralFormat) {
    IniFile ini(PathOf("new.ini"));
    EXPECT_FALSE(ini.SectionExists("X"));
    EXPECT_EQ(ini.ReadString("X", "Y", "d"), "d");
    ini.SetDecimalSeparator(',');
    ASSERT_TRUE(ini.WriteFloat("Graph 1", "Limit", static_cast<double>(0.1f)));
    EXPECT_EQ(ini.ReadString("Graph 1", "Limit", ""), "0,100000001490116");
    EXPECT_FALSE(IniFile(PathOf("no/such/folder/x.ini")).WriteString("A", "B", "C"));
}

// A save that fails on a full disk (here: past the file-size limit) returns false and leaves the old
// file as it was, in both ways of keeping the file; no temporary file stays behind.
TEST_F(IniFileTest, AFailedSaveKeepsTheOldFileAndReturnsFalse) {
    const std::string old = "[Tela]\r\nMaximized=1\r\n";
    const std::string path = Write("Preferencias.ini", old);
    {
        // The size limit is set to exactly the old file's size, so any longer rewrite fails
        // partway.
        const FileSizeLimit full(old.size());
        IniFile ini(path);
        EXPECT_FALSE(ini.WriteString("Tela", "Maximized", "0 and a longer value"));
        IniFile buffered(path, IniFile::Mode::Buffered);
        ASSERT_TRUE(buffered.WriteString("Grafico", "Maximized", "1"));
        EXPECT_FALSE(buffered.UpdateFile());
    }
    EXPECT_EQ(ReadAll(path), old);
    // Only the original file is left in the folder, so no temporary copy remained.
    EXPECT_EQ(EntryCount(dir_.path()), 1u);
}

// A FIFO (or a folder) of the file's name reads as an empty file, without waiting for a writer, and
// is never written.
TEST_F(IniFileTest, AFifoOrAFolderIsNeitherReadNorWritten) {
    const TestFifo fifo(PathOf("fifo.mon"));
    std::filesystem::create_directory(PathOf("folder.ini"));
    for (const std::string& path : {fifo.path(), PathOf("folder.ini")}) {
        SCOPED_TRACE(path);
        IniFile ini(path);
        EXPECT_EQ(ini.ReadString("Comm Config", "Port", "none"), "none");
        EXPECT_FALSE(ini.WriteString("Comm Config", "Port", "0"));
        IniFile buffered(path, IniFile::Mode::Buffered);
        EXPECT_FALSE(buffered.SectionExists("Comm Config"));
        EXPECT_FALSE(buffered.UpdateFile());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("folder.ini")));
}

}  // namespace
