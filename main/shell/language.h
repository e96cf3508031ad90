#pragma once

#include "main/history/history_texts.h"
#include "main/shell/messages.h"

#include <string>
#include <string_view>
#include <vector>

// The texts of the translation file "Language.trl": one text per line (cp1252 bytes), the index of a
// text is its line number counted from 0; lines end with LF or CR LF, an empty line is an empty text.
class LanguageList {
public:
    static LanguageList FromBytes(std::string_view bytes);

    std::size_t Count() const { return lines_.size(); }
    bool Has(int index) const { return index >= 0 && static_cast<std::size_t>(index) < lines_.size(); }
    const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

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

// The history texts that the main window's translation replaces: the field of HistoryTexts and the
// line that replaces it.
struct HistoryTextLine {
    std::string HistoryTexts::*field;
    int line;
};
const std::vector<HistoryTextLine>& HistoryTextLines();

// Puts the translated lines into the history texts; a field without a line takes its built-in text.
void TranslateHistoryTexts(HistoryTexts& texts);
