/*
 * Splits a translation file's bytes into one text per line; FromFile reads the whole file
 * unchanged, in binary mode, and hands it to FromBytes.
 */
#include "platform/language_list.h"

#include <fstream>
#include <iterator>

LanguageList LanguageList::FromBytes(std::string_view bytes)
{
    LanguageList list;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // "a\r\nb\n" gives "a" and "b": a final LF adds no empty text, and empty bytes give no
        // texts at all.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        list.lines_.emplace_back(line);
        start = lastLine ? bytes.size() : end + 1;
    }
    return list;
}

std::optional<LanguageList> LanguageList::FromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is not an error; only bad() marks a failed read.
    if (in.bad())
        return std::nullopt;
    return FromBytes(bytes);
}
