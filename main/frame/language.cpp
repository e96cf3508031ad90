/*
 * Holds the loaded language file and applies it to the main window's message table and the history
 * texts. Every lookup goes through TranslatedLine, which answers only while the load flag is set.
 * Translated falls back to a given text. Each translated message entry and each history field is
 * tied to one line number of the file.
 */
#include "main/frame/language.h"

#include <utility>

LanguageList g_LanguageList;
bool g_LanguageLoaded = false;

bool LoadLanguageFile(const std::string& path) {
    // The list is cleared first, so a failed load leaves an empty list and a clear flag rather
    // than the previous language.
    g_LanguageList.Clear();
    g_LanguageLoaded = false;
    auto list = LanguageList::FromFile(path);
    if (!list)
        return false;
    g_LanguageList = std::move(*list);
    g_LanguageLoaded = true;
    return true;
}

void UnloadLanguage() {
    g_LanguageList.Clear();
    g_LanguageLoaded = false;
}

const std::string* TranslatedLine(int line) {
    // The pointer refers into g_LanguageList and stays valid only until the next load or unload.
    return g_LanguageLoaded && g_LanguageList.Has(line) ? &g_LanguageList.Line(line) : nullptr;
}

std::string Translated(int line, const std::string& builtin) {
    const std::string* text = TranslatedLine(line);
    return text ? *text : builtin;
}

void TranslateMessages(MessageTable& messages) {
    std::vector<std::pair<int, int>> entryLine;
    for (int i = 1; i <= 39; ++i)
        if (i != 11 && (i <= 30 || i == 34 || i == 38 || i == 39))
            entryLine.emplace_back(i, 56 + i);
    for (int i = 40; i <= 44; ++i)
        entryLine.emplace_back(i, 56 + i);
    const std::pair<int, int> others[] = {{45, 131}, {46, 212}, {47, 213}, {48, 189}, {70, 163}, {71, 260},
                                          {72, 273}, {76, 285}, {77, 286}, {88, 300}, {90, 307}};
    entryLine.insert(entryLine.end(), std::begin(others), std::end(others));
    // The fallback is the entry's current text, so entries that are not listed, and entries the
    // file lacks, keep whatever they held.
    for (const auto& [entry, line] : entryLine)
        messages[static_cast<std::size_t>(entry)] = Translated(line, messages[static_cast<std::size_t>(entry)]);
}

MessageTable TranslatedMessages() {
    MessageTable messages = BuiltinMessages();
    TranslateMessages(messages);
    return messages;
}

const std::vector<HistoryTextLine>& HistoryTextLines() {
    static const std::vector<HistoryTextLine> lines = {
        {&HistoryTexts::HistoryFile, 154},
        {&HistoryTexts::Title, 138},
        {&HistoryTexts::FileName, 197},
        {&HistoryTexts::FirstAcquisition, 198},
        {&HistoryTexts::LastAcquisition, 199},
        {&HistoryTexts::BaseIntervalCount, 200},
        {&HistoryTexts::BaseInterval, 202},
        {&HistoryTexts::Hours, 214},
        {&HistoryTexts::Minutes, 215},
        {&HistoryTexts::Seconds, 201},
        {&HistoryTexts::SerialNumber, 203},
        {&HistoryTexts::FirmwareVersion, 204},
        {&HistoryTexts::ColumnTemplate, 216},
        {&HistoryTexts::InvalidFormat, 218},
    };
    return lines;
}

void TranslateHistoryTexts(HistoryTexts& texts) {
    // Unlike in the message table, a field that has no line falls back to a default-constructed
    // HistoryTexts value rather than to its current text.
    const HistoryTexts builtin;
    for (const HistoryTextLine& entry : HistoryTextLines())
        texts.*entry.field = Translated(entry.line, builtin.*entry.field);
}

std::string TranslatedLineOrEmpty(int line) {
    const std::string* text = TranslatedLine(line);
    return text ? *text : std::string();
}
