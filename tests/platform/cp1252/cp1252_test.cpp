#include "platform/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, TableSpotChecks) {
    EXPECT_EQ(Cp1252::ToUnicode(0x80), u'\u20AC');  // euro
    EXPECT_EQ(Cp1252::ToUnicode(0x9F), u'\u0178');  // Y diaeresis
    EXPECT_EQ(Cp1252::ToUnicode(0xE7), u'\u00E7');  // c cedilla
    EXPECT_EQ(Cp1252::ToUnicode(0xE3), u'\u00E3');  // a tilde
    EXPECT_EQ(Cp1252::ToUnicode(0x8A), u'\u0160');
    EXPECT_EQ(Cp1252::ToUnicode('A'), u'A');
    for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252::ToUnicode(undefined), char16_t(undefined));
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(Cp1252::FromQString(Cp1252::ToQString(all)), all);
    EXPECT_EQ(Cp1252::FromUtf8(Cp1252::ToUtf8(all)), all);
}

TEST(Cp1252, Utf8OfPortugueseText) {
    EXPECT_EQ(Cp1252::ToUtf8("Vers\xE3o \x80"), "Versão €");
    EXPECT_EQ(Cp1252::FromUtf8("Atenção"), "Aten\xE7\xE3o");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Cp1252::FromUtf8("a\u0101b"), "a?b");      // a macron
    EXPECT_EQ(Cp1252::FromUtf8("x\U0001F600y"), "x?y");  // one '?' for a character outside the BMP
    EXPECT_EQ(Cp1252::FromUnicode(0x2122), '\x99');      // trade mark sign
    // Whether a text comes through whole: a '?' of its own does, one made for a character does not.
    const std::pair<const char*, bool> held[] = {{"Medição €™?", true}, {"", true}, {"a\u0101b", false},
                                                 {"\u0416\u0416", false}, {"x\U0001F600", false}};
    for (const auto& [text, whole] : held)
        EXPECT_EQ(Cp1252::Holds(QString::fromUtf8(text)), whole) << text;
    // The characters it cannot hold, each once; "€" and "·" it holds.
    const std::pair<const char*, const char*> unheld[] = {{"Forno Ω €1 Ω", "Ω"}, {"MΩ·cm", "Ω"},
                                                          {"Запись", "Запись"}, {"Печь", "Печь"},
                                                          {"a\U0001F600b\U0001F600", "\U0001F600"}, {"Medição €™?", ""}};
    for (const auto& [text, characters] : unheld)
        EXPECT_EQ(Cp1252::Unheld(QString::fromUtf8(text)), QString::fromUtf8(characters)) << text;
}

TEST(Cp1252, CaseInsensitiveEqualityCoversAccentedLetters) {
    EXPECT_TRUE(Cp1252::EqualsIgnoreCase("Graph 1", "GRAPH 1"));
    EXPECT_TRUE(Cp1252::EqualsIgnoreCase("Configura\xE7\xE3o", "CONFIGURA\xC7\xC3O"));
    EXPECT_FALSE(Cp1252::EqualsIgnoreCase("Graph 1", "Graph 2"));
    EXPECT_FALSE(Cp1252::EqualsIgnoreCase("Graph", "Graph "));
}
