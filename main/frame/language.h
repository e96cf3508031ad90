#pragma once

#include "main/frame/messages.h"
#include "main/history/history_texts.h"
#include "platform/language_list.h"

#include <string>
#include <string_view>
#include <vector>

// The process-wide list and its loaded flag: read by every form when it is created.
extern LanguageList g_LanguageList;
extern bool g_LanguageLoaded;

// Loads the file into g_LanguageList and sets g_LanguageLoaded; a missing or unreadable file leaves
// the list empty and the flag clear. Returns the flag.
bool LoadLanguageFile(const std::string& path);
// Empties the list and clears the flag (shutdown).
void UnloadLanguage();

// The translated line, or null when the file was not loaded or has no such line.
const std::string* TranslatedLine(int line);
// The translated line, or an empty text when the file lacks it (forms whose absent texts stay empty).
std::string TranslatedLineOrEmpty(int line);

// The one rule of every form: the translated line when the file was loaded and has that line,
// otherwise the built-in text.
std::string Translated(int line, const std::string& builtin);

// The main window's message entries that follow the translation (entry <- line).
void TranslateMessages(MessageTable& messages);
// The main window's message table as the translation gives it, for windows that do not hold it.
MessageTable TranslatedMessages();

// The history texts that the main window's translation replaces: the field of HistoryTexts and the
// line that replaces it.
struct HistoryTextLine {
    std::string HistoryTexts::*field;
    int line;
};
const std::vector<HistoryTextLine>& HistoryTextLines();

// Puts the translated lines into the history texts; a field without a line takes its built-in text.
void TranslateHistoryTexts(HistoryTexts& texts);
