/*
 * Reads the translation file into the process-wide line list and looks texts up by line number,
 * falling back to built-in texts. Until LoadLanguageFile succeeds, and after UnloadLanguage or a
 * failed load, TranslatedLine gives null and Translated gives the built-in text. TranslateMessages
 * and HistoryTextLines map message entries and history fields to their lines.
 */
#include "main/shell/language.h"

#include <fstream>
#include <iterator>
#include <utility>

LanguageList g_LanguageList;
bool g_LanguageLoaded = false;

LanguageList LanguageList::FromBytes(std::string_view bytes) {
    LanguageList list;
    std::size_t start = 0;
    // "a\r\n\nb" gives "a", "" and "b"; "a\n" gives only "a", since no empty last line follows a
    // final LF; empty bytes give an empty list.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        list.lines_.emplace_back(line);
        start = lastLine ? bytes.size() : end + 1;
    }
    return list;
}

bool LoadLanguageFile(const std::string& path) {
    // The list and flag are cleared first, so an open or read failure leaves nothing from an
    // earlier load.
    g_LanguageList.Clear();
    g_LanguageLoaded = false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    g_LanguageList = LanguageList::FromBytes(bytes);
    g_LanguageLoaded = true;
    return true;
}

void UnloadLanguage() {
    g_LanguageList.Clear();
    g_LanguageLoaded = false;
}

const std::string* TranslatedLine(int line) {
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
    for (const auto& [entry, line] : entryLine)
        messages[static_cast<std::size_t>(entry)] = Translated(line, messages[static_cast<std::size_t>(entry)]);
}

const std::vector<HistoryTextLine>& HistoryTextLines() {
    static const std::vector<HistoryTextLine> lines = {
        {"Arquivo Histórico", 154},
        {"Título", 138},
        {"Nome do Arquivo", 197},
        {"Primeira Aquisição", 198},
        {"Última Aquisição", 199},
        {"Número de Intervalos Base", 200},
        {"Intervalo Base entre Aquisições", 202},
        {"h", 214},
        {"min", 215},
        {"seg", 201},
        {"Número de Série", 203},
        {"Versão de Firmware", 204},
        {" N#  Data       Hora        Canal 1  Canal 2  Canal 3  Canal 4  Canal 5  Canal 6  Canal 7  Canal 8"
         "  Canal 9 Canal 10 Canal 11 Canal 12 Canal 13 Canal 14 Canal 15 Canal 16",
         216},
        {"Formato de Histórico inválido", 218},
    };
    return lines;
}
