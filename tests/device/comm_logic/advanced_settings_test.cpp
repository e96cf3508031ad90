/*
 * Checks how the advanced settings parse their timeout and interval fields, and how they read and
 * write the ModbusTCP section of the preferences INI file. A write creates the file when it is
 * absent and keeps the other sections. An absent timeout is written as no key. A write reports
 * failure without touching the file when the file cannot grow.
 */
#include "main/device/advanced_settings.h"
#include "platform/ini_file.h"
#include "file_limits.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(AdvancedSettings, TimeoutMustFitItsSixteenBitFieldAndIntervalMustBePositive)
{
    // The timeout accepts only 0 to 32767, the range of a signed 16-bit value; 32768 and any text
    // that is not a whole number throw FieldConversionError.
    EXPECT_EQ(ParseTimeoutField("150"), 150);
    EXPECT_EQ(ParseTimeoutField("0"), 0);
    EXPECT_EQ(ParseTimeoutField("32767"), 32767);
    EXPECT_THROW(ParseTimeoutField("32768"), FieldConversionError);
    EXPECT_THROW(ParseTimeoutField("40000"), FieldConversionError);
    EXPECT_THROW(ParseTimeoutField("12a"), FieldConversionError);
    EXPECT_THROW(ParseTimeoutField(""), FieldConversionError);

    // The interval must be at least 1; 0 and values beyond the integer range throw.
    EXPECT_EQ(ParseIntervalField("1000"), 1000);
    EXPECT_EQ(ParseIntervalField("1"), 1);
    EXPECT_THROW(ParseIntervalField("0"), FieldConversionError);
    EXPECT_THROW(ParseIntervalField("99999999999"), FieldConversionError);
    try {
        ParseIntervalField("abc");
    } catch (const FieldConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(AdvancedSettings, ModbusTcpPreferencesAreWrittenIntoANewOrAnExistingFile)
{
    // TempHome points the home folder at a scratch directory, so the preferences path resolves
    // inside it.
    TempHome home;
    const std::string path = PreferencesIniPath();
    EXPECT_FALSE(ReadModbusTcpPreferences(path));
    EXPECT_TRUE(WriteModbusTcpPreferences(path, "1502", std::string("5000")));
    const auto created = ReadModbusTcpPreferences(path);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->Porta, "1502");
    EXPECT_EQ(created->TimeOut, "5000");

    const std::string old = "[Tela]\r\nX=1\r\n";
    std::ofstream(path) << old;
    EXPECT_FALSE(ReadModbusTcpPreferences(path));  // no ModbusTCP section
    {
        // The limit equals the bytes already in the file, so any write that adds the ModbusTCP
        // section fails; the limit ends with this scope, before the next write.
        const FileSizeLimit full(old.size());  // a full disk: the file stays as it was
        EXPECT_FALSE(WriteModbusTcpPreferences(path, "1502", std::nullopt));
    }
    EXPECT_EQ(IniFile(path).ReadSections(), std::vector<std::string>{"Tela"});
    EXPECT_TRUE(WriteModbusTcpPreferences(path, "1502", std::nullopt));
    auto prefs = ReadModbusTcpPreferences(path);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->Porta, "1502");
    EXPECT_FALSE(prefs->TimeOut);

    // An empty port is stored and read back as empty text, not as a missing value.
    WriteModbusTcpPreferences(path, "", std::string("5000"));
    prefs = ReadModbusTcpPreferences(path);
    EXPECT_EQ(prefs->Porta, "");
    EXPECT_EQ(prefs->TimeOut, "5000");
    EXPECT_EQ(IniFile(path).ReadString("Tela", "X", ""), "1");
}

}  // namespace
