/*
 * Checks InfoLines, which builds the memo lines describing one recording: title, file name, time
 * span, base interval, optionally serial number and firmware, then a channel table. Most goldens
 * are cp1252 bytes produced by Joined, which ends each line with "|" so that trailing padding
 * stays visible. TypeName stands in for the input-type name lookup by printing model and code.
 */
#include "main/views/table_memo.h"
#include "platform/cp1252.h"
#include "tests/views/table_logic/table_fixtures.h"

#include <gtest/gtest.h>

using namespace table_fixtures;

namespace {

// Converts each UTF-8 line to cp1252 and marks its end with "|".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += Cp1252::FromUtf8(line) + "|\n";
    return text;
}

std::string TypeName(const std::string& model, int code) { return model + "#" + std::to_string(code); }

}  // namespace

TEST(InfoLines, WithoutSerialNumberTheShortChannelTable) {
    // Three samples 90 seconds apart: the last falls at 12:03:00, and the base interval prints as
    // 1min30.0seg.
    CDevice r = Recording(2, 3, 90);
    r.Tags[1] = "Pressao";
    // The second channel is not shown, and the golden lists it without a unit.
    const std::vector<bool> shown = {true, false};
    const std::string golden =
        "T\xEDtulo: Forno|\n"
        "Nome do Arquivo:    /d/a.hst|\n"
        "Primeira Aquisi\xE7\xE3o: 10/03/2024 12:00:00|\n"
        "\xDAltima Aquisi\xE7\xE3o:   10/03/2024 12:03:00|\n"
        "N\xFAmero de Intervalos Base:       3|\n"
        "Intervalo Base entre Aquisi\xE7\xF5\x65s: 1min30.0seg|\n"
        " |\n"
        "Pena Tipo de Entrada  TAG      Unid.Eng |\n"
        "---  ---------------  -------- -------- |\n"
        " 1   Modelo#20        T1       mV         |\n"
        " 2   Modelo#20        Pressao             |\n";
    EXPECT_EQ(Joined(InfoLines(r, "/d/a.hst", shown, BuiltinTableTexts(), false, TypeName)), golden);
}

TEST(InfoLines, WithSerialNumberTheFullChannelTable) {
    // With 0.5-second steps the last sample at 12:00:01.0 prints whole, and the interval prints as
    // 0.5seg.
    CDevice r = Recording(2, 3, 0.5);
    r.SerialNumber = "12345";
    // Firmware 123 prints as V1.23.
    r.Firmware = 123;
    r.InputTypes[0] = 8;  // a thermocouple range: fixed limits, unit from the temperature flag
    r.Fahrenheit[0] = 1;
    r.Decimals[1] = 2;
    // With two decimals, limits of -500 and 2500 print as -5.00 and 25.00.
    r.LowLimits[1] = -500;
    r.HighLimits[1] = 2500;
    r.Multipliers[1] = 4;
    r.SampleCounts[1] = 0;  // no samples: no input-type name
    const std::vector<bool> shown = {true, true};
    const std::string golden =
        "T\xEDtulo: Forno|\n"
        "Nome do Arquivo:    /d/a.hst|\n"
        "Primeira Aquisi\xE7\xE3o: 10/03/2024 12:00:00|\n"
        "\xDAltima Aquisi\xE7\xE3o:   10/03/2024 12:00:01|\n"
        "N\xFAmero de Intervalos Base:       3|\n"
        "Intervalo Base entre Aquisi\xE7\xF5\x65s: 0.5seg|\n"
        "N\xFAmero de S\xE9rie:    12345|\n"
        "Vers\xE3o de Firmware: V1.23|\n"
        " |\n"
        "Pena Tipo de Entrada  TAG      Unid.Eng Multipl. Lim.Inf. Lim.Sup.|\n"
        "---  ---------------  -------- -------- -------  -------  -------|\n"
        " 1   Modelo#8         T1       \xBA" "F           1     -328.0      986.0|\n"
        " 2                    T2       mV           4      -5.00      25.00|\n";
    EXPECT_EQ(Joined(InfoLines(r, "/d/a.hst", shown, BuiltinTableTexts(), false, TypeName)), golden);
}

TEST(InfoLines, TheOldestTableListsAllSixteenChannelsAndAnEmptySerial) {
    const CDevice r = Recording(16, 2);
    // Sixteen channels give 11 leading lines plus one per channel.
    const auto lines = InfoLines(r, "/d/o.hst", std::vector<bool>(16, true), BuiltinTableTexts(), true, TypeName);
    ASSERT_EQ(lines.size(), 11u + 16u);
    // Without a serial number, the oldest table still prints the label, with nothing after it, and
    // firmware 0 as V0.00.
    EXPECT_EQ(Cp1252::FromUtf8(lines[6]), "N\xFAmero de S\xE9rie:    ");
    EXPECT_EQ(Cp1252::FromUtf8(lines[7]), "Vers\xE3o de Firmware: V0.00");
    EXPECT_EQ(lines.back().substr(0, 5), "16   ");
}

// The memo's lines are UTF-8: the caption whole beside the recording's cp1252 texts.
TEST(InfoLines, TheCaptionLineHoldsTheCaptionWhole) {
    const CDevice r = Recording(1, 2);
    // These lines are compared as UTF-8, without the cp1252 conversion.
    const auto lines = InfoLines(r, "/Данные/Запись.hst", {true}, BuiltinTableTexts(), false, TypeName);
    EXPECT_EQ(lines[0], "Título: Forno");
    EXPECT_EQ(lines[1], "Nome do Arquivo:    /Данные/Запись.hst");
}
