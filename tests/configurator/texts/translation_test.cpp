// The configurator's built-in texts and what the translation file VIRQ.TRL replaces of them.

#include "configurator/port_list.h"
#include "configurator/status_texts.h"
#include "main/device/advanced_settings.h"
#include "configurator/translation.h"
#include "platform/app_paths.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

namespace {

using namespace vironde;

// Line n of the fixture: "L<n> ç" in cp1252; line `empty` left empty.
std::string Fixture(int lines, int empty = -1)
{
    // Each line ends in CRLF, and the line with index `empty` is written with no text.
    std::string text;
    for (int n = 0; n < lines; ++n)
        text += (n == empty ? std::string() : "L" + std::to_string(n) + " \xE7") + "\r\n";
    return text;
}

// The text of fixture line n without its line end, as the translated texts hold it.
std::string Line(int n) { return "L" + std::to_string(n) + " \xE7"; }

// The captions a list sets, by "control" or "control#item".
std::map<std::string, std::string> Captions(const LanguageList& lines)
{
    // Items below 0 mean the control's own caption; otherwise the item index is added after '#'.
    std::map<std::string, std::string> set;
    TranslateCaptions(lines, [&set](const std::string& control, int item, const std::string& text) {
        set[item < 0 ? control : control + "#" + std::to_string(item)] = text;
    });
    return set;
}

TEST(StringTable, BuiltInTexts)
{
    const StringTable table;
    EXPECT_EQ(table.Entry(180), "Configurador Vireon");
    EXPECT_EQ(table.StatusText(8), "Time-out");
    EXPECT_EQ(table.StatusText(9), "Porta serial n\xE3o conectada");
    EXPECT_EQ(table.Entry(193), "/freeaccess");
    EXPECT_EQ(table.Entry(184), "\\Software\\Kelvane\\Configurador Vireon\\Settings");
    // Built-in entries keep their padding spaces, and entry 41 is exactly 40 characters long.
    EXPECT_EQ(table.Entry(0), "Termopar J   (-50\xB0" "C a 760\xB0" "C)            ");
    EXPECT_EQ(table.Entry(41).size(), 40u);
    EXPECT_EQ(table.Entry(20), "Reserva");
    EXPECT_EQ(table.Entry(206), "Anos");
}

TEST(Translation, FullFileReplacesItsLinesAndNeverTheSettingsNames)
{
    TempHome home;
    // Binary mode keeps the CRLF line ends as written.
    std::ofstream(AppPaths::UserFolder(AppProgram::Vironde) + TranslationFileName, std::ios::binary) << Fixture(306);
    const auto lines = LoadConfiguratorTranslation();
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->Count(), 306u);

    StringTable table;
    const StringTable builtin;
    TranslateEntries(table, *lines);
    const std::map<int, int> someEntries = {{0, 92}, {45, 137}, {46, 16}, {47, 15}, {48, 138}, {140, 230}, {141, 234},
                                            {173, 2}, {174, 89}, {180, 90}, {183, 284}, {192, 286}, {194, 73},
                                            {195, 38}, {203, 297}, {206, 305}};
    for (const auto& [entry, line] : someEntries)
        EXPECT_EQ(table.Entry(entry), Line(line)) << "entry " << entry;
    // These entries, among them the settings path (184) and "/freeaccess" (193), keep their
    // built-in text even when the file has lines for them.
    for (int entry : {184, 185, 186, 187, 188, 189, 190, 191, 193, 204, 205})
        EXPECT_EQ(table.Entry(entry), builtin.Entry(entry)) << "entry " << entry;

    const auto captions = Captions(*lines);
    const std::map<std::string, int> someCaptions = {
        {"RadioSelCh#0", 7},   {"RadioSelCh#7", 14},  {"LblMult1", 7},        {"LblMult8", 14},
        {"CheckHabCh1", 15},   {"CheckHabCh8", 15},   {"LblStartDay", 45},    {"LblStopDay", 45},
        {"LblStartSec", 50},   {"LblStopSec", 50},    {"LblSecInterv", 50},   {"Application", 90},
        {"FormMain", 91},      {"btnSenha", 271},     {"RadioGroupParidade#2", 304}, {"ButtonApply", 38}};
    for (const auto& [caption, line] : someCaptions)
        EXPECT_EQ(captions.at(caption), Line(line)) << caption;
    // Lines that neither the caption table nor the entry table refers to.
    std::set<int> used;
    for (const CaptionLine& c : CaptionLines())
        used.insert(c.Line);
    for (const EntryLine& e : EntryLines())
        used.insert(e.Line);
    for (int unused : {56, 70, 85, 231, 232, 233, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281})
        EXPECT_EQ(used.count(unused), 0u) << "line " << unused;
}

TEST(Translation, ShortFileKeepsTheBuiltInTextsItLacks)
{
    const LanguageList lines = LanguageList::FromBytes(Fixture(100, 93));
    StringTable table;
    TranslateEntries(table, lines);
    EXPECT_EQ(table.Entry(7), Line(99));
    EXPECT_EQ(table.Entry(1), "");  // an empty line empties its entry
    EXPECT_EQ(table.Entry(8), StringTable().Entry(8));
    EXPECT_EQ(table.Entry(180), Line(90));
    EXPECT_EQ(table.Entry(206), "Anos");
    const auto captions = Captions(lines);
    EXPECT_EQ(captions.at("RadioSelCh#0"), Line(7));
    // Captions whose lines lie past the file's end are not set at all.
    EXPECT_EQ(captions.count("btnSenha"), 0u);
    EXPECT_EQ(captions.count("RadioHabDecimal"), 0u);
    EXPECT_EQ(TranslatedLine(lines, 272, "Senha"), "Senha");
    EXPECT_EQ(TranslatedLine(lines, 2, "Senha"), Line(2));
}

TEST(Translation, NoFileNoTranslation)
{
    TempHome home;
    // No translation file gives no list at all, not an empty one.
    EXPECT_FALSE(LoadConfiguratorTranslation().has_value());
}

}  // namespace

namespace {

TEST(StatusTexts, LoggerAndChannelStatusLines)
{
    const vironde::StringTable t;
    // 0x0009 has two bits set and yields two lines, entries 155 and 158.
    EXPECT_EQ(vironde::StatusLines(0x0009, t), (std::vector<std::string>{t.Entry(155), t.Entry(158)}));
    // The three cases agree with "the first word has a bit the second lacks".
    EXPECT_TRUE(vironde::StatusShowsNewest(0x0009, 0x0001));
    EXPECT_FALSE(vironde::StatusShowsNewest(0x0009, 0x0009));
    EXPECT_FALSE(vironde::StatusShowsNewest(0x0001, 0x0009));
    EXPECT_EQ(vironde::ChannelStatusLines(0x05, t), std::vector<std::string>{t.Entry(164)});
    // 0x05 yields one line and 0x13 yields two; zero yields none.
    EXPECT_EQ(vironde::ChannelStatusLines(0x13, t), (std::vector<std::string>{t.Entry(164), t.Entry(168)}));
    EXPECT_TRUE(vironde::ChannelStatusLines(0x00, t).empty());
}

}  // namespace

namespace {

TEST(PortList, NumbersAndPositions)
{
    EXPECT_EQ(vironde::PortNumberOf("COM7"), 7);
    EXPECT_EQ(vironde::PortNumberOf("COM12"), 12);
    // "COM" with no digits throws FieldConversionError instead of giving 0.
    EXPECT_THROW(vironde::PortNumberOf("COM"), FieldConversionError);
    const std::vector<std::string> ports = {"COM1", "COM3", "COM12"};
    EXPECT_EQ(vironde::PortListIndex(ports, 3), 1);
    EXPECT_EQ(vironde::PortListIndex(ports, 12), 2);
    // A port missing from the list, or an empty list, gives index 1.
    EXPECT_EQ(vironde::PortListIndex(ports, 5), 1);  // none: the second entry
    EXPECT_EQ(vironde::PortListIndex({}, 5), 1);
}

}  // namespace
