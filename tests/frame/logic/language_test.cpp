/*
 * Tests the translation layer: splitting a language file's bytes into lines, replacing built-in
 * message and history texts with lines of a loaded file, falling back to the built-in text where a
 * line is absent, and the built-in texts themselves. LoadedLanguage installs a list in the shared
 * language globals and unloads it when it leaves scope.
 */
#include "main/frame/language.h"
#include "numbered_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The translation list loaded from the bytes of a file, for one test.
struct LoadedLanguage {
    explicit LoadedLanguage(const std::string& bytes) {
        g_LanguageList = LanguageList::FromBytes(bytes);
        g_LanguageLoaded = true;
    }
    // Unloading in the destructor also runs when an assertion returns early, so no list is left
    // loaded for later tests.
    ~LoadedLanguage() { UnloadLanguage(); }
};

TEST(LanguageList, SplitsLinesAtLfAndCrLfAndKeepsBytes) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // An empty input gives no lines, and a final LF adds no empty last line. CRLF and LF may mix,
    // empty lines in between are kept, and high bytes pass through unchanged with the CR removed.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"\r\n\r\nx\r\n", {"", "", "x"}},
        {"Configura\xE7\xF5" "es \x80\r\n", {"Configura\xE7\xF5" "es \x80"}},
    };
    for (const Case& c : cases) {
        const LanguageList list = LanguageList::FromBytes(c.bytes);
        ASSERT_EQ(list.Count(), c.lines.size()) << c.bytes;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(list.Line(static_cast<int>(i)), c.lines[i]);
    }
}

TEST(Translation, MessagesTakeTheirLinesAndRegistryNamesStay) {
    LoadedLanguage language(NumberedLines(371));
    MessageTable messages = BuiltinMessages();
    TranslateMessages(messages);
    EXPECT_EQ(messages[1], "L57");
    EXPECT_EQ(messages[30], "L86");
    EXPECT_EQ(messages[34], "L90");
    EXPECT_EQ(messages[39], "L95");
    EXPECT_EQ(messages[40], "L96");
    EXPECT_EQ(messages[44], "L100");
    EXPECT_EQ(messages[45], "L131");
    EXPECT_EQ(messages[48], "L189");
    EXPECT_EQ(messages[88], "L300");
    EXPECT_EQ(messages[90], "L307");
    EXPECT_EQ(messages[11], "");
    EXPECT_EQ(messages[31], "");
    // Registry key and value names keep their built-in text, even though a full file is loaded.
    EXPECT_EQ(messages[51], "\\Software\\Kelvane\\Plotmira");
    EXPECT_EQ(messages[68], "Graph");
}

TEST(Translation, EmptyLineGivesEmptyTextAndMissingLineKeepsBuiltIn) {
    std::string bytes = NumberedLines(57, "\n") + "\n";  // line 57 empty, file ends there
    LoadedLanguage language(bytes);
    MessageTable messages = BuiltinMessages();
    TranslateMessages(messages);
    EXPECT_EQ(messages[1], "");                                   // line 57: empty
    // A line past the end of the file keeps the built-in message, while an empty line that exists
    // replaces it with empty text.
    EXPECT_EQ(messages[2], BuiltinMessages()[2]);                 // line 58: missing
    EXPECT_EQ(messages[88], "AutoComm");                          // line 300: missing
    EXPECT_EQ(Translated(0, "x"), "L0");
    EXPECT_EQ(Translated(370, "Guia R\xE1pido"), "Guia R\xE1pido");
}

TEST(Translation, NothingIsTranslatedWithoutAFile) {
    UnloadLanguage();
    MessageTable messages = BuiltinMessages();
    TranslateMessages(messages);
    EXPECT_EQ(messages, BuiltinMessages());
    // Without a file, TranslatedLine gives nullptr rather than an empty text.
    EXPECT_EQ(TranslatedLine(0), nullptr);
}

TEST(Translation, HistoryTextsTakeTheirLinesAndKeepTheBuiltInBeyondTheFile) {
    HistoryTexts texts;
    // Starts with a stale title so the check below proves translation overwrote it.
    texts.Title = "stale";
    {
        LoadedLanguage language(NumberedLines(217));  // lines 0 to 216: no line 218
        TranslateHistoryTexts(texts);
    }
    EXPECT_EQ(texts.HistoryFile, "L154");
    EXPECT_EQ(texts.Title, "L138");
    EXPECT_EQ(texts.Seconds, "L201");
    EXPECT_EQ(texts.Hours, "L214");
    EXPECT_EQ(texts.ColumnTemplate, "L216");
    EXPECT_EQ(texts.InvalidFormat, HistoryTexts{}.InvalidFormat);
    // The scope above has unloaded the list, so this call restores every text, including those
    // taken from the file.
    TranslateHistoryTexts(texts);  // no file: every built-in text comes back
    EXPECT_EQ(texts.Title, HistoryTexts{}.Title);
    EXPECT_EQ(texts.ColumnTemplate, HistoryTexts{}.ColumnTemplate);
}

TEST(Messages, BuiltInTextsAreCp1252) {
    // Built-in texts are single-byte code-page bytes, not UTF-8, matching the byte-preserving line
    // split.
    EXPECT_EQ(BuiltinMessages()[1], "Arquivo n\xE3o existe!");
    EXPECT_EQ(BuiltinMessages()[46], "Lendo 1\xAA parte Configura\xE7\xE3o");
    EXPECT_EQ(BuiltinMessages()[59], "\\Software\\Kelvane\\Plotmira\\Settings");
}

}  // namespace
