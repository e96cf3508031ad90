/*
 * Keeps a settings file as a vector of lines in memory and reads and edits them as INI sections
 * and keys. Every access first calls Refresh, which loads the file once and, in WriteThrough mode,
 * reloads it when its modification time or size has changed. Each edit changes the lines and then
 * calls Commit, which saves at once in WriteThrough mode and does nothing in Buffered mode,
 * leaving UpdateFile to write. Section and key names are trimmed and compared without regard to
 * case; the first matching section and the first matching key in it win.
 */
#include "platform/ini_file.h"

#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"

#include <limits>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The name of the section a line opens, or nothing for any other line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != '[')
        return std::nullopt;
    std::string_view name = trimmed.substr(1);
    const auto close = name.find(']');
    // A header without ']' still names a section, and text after ']' is ignored: "[Data] x" gives
    // "Data".
    if (close != std::string_view::npos)
        name = name.substr(0, close);
    return Trim(name);
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key and value of a "key=value" line; nothing for comments and lines without '='.
std::optional<Entry> EntryOf(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    // Any line opening with '[' counts as a header, so it never reads as a key.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    const auto equals = trimmed.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c".
    return Entry{Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1))};
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsValidName(std::string_view section, std::string_view key) {
    // A ']' in a section name or an '=' in a key would not read back as the same name.
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos && !HasLineBreak(key) &&
           key.find('=') == std::string_view::npos && !Trim(key).empty();
}

// The lines of one section: [begin, end) indexes, begin being the header line.
struct SectionRange {
    std::size_t begin;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<std::string>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionOf(lines[i]);
        if (!name || !Cp1252::EqualsIgnoreCase(*name, Trim(section)))
            continue;
        std::size_t end = i + 1;
        // A section ends at the next line that reads as a header, or at the end of the file.
        while (end < lines.size() && !SectionOf(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKeyLine(const std::vector<std::string>& lines, SectionRange range,
                                       std::string_view key) {
    for (std::size_t i = range.begin + 1; i < range.end; ++i) {
        const auto entry = EntryOf(lines[i]);
        if (entry && Cp1252::EqualsIgnoreCase(entry->key, Trim(key)))
            return i;
    }
    return std::nullopt;
}

}  // namespace

IniFile::IniFile(std::string fileName, Mode mode)
    : fileName_(std::move(fileName)), mode_(mode), decimalSeparator_(NumberText::SystemDecimalSeparator()) {}

IniFile::Stamp IniFile::CurrentStamp() const {
    struct stat info {};
    if (::stat(fileName_.c_str(), &info) != 0)
        return {};
    // Nanosecond modification time and size together tell Refresh whether the file changed on
    // disk; a missing file gives a default stamp.
    return Stamp{true, static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                 static_cast<std::int64_t>(info.st_size)};
}

void IniFile::Load() const {
    lines_.clear();
    // The stamp is taken before reading, so a change made during the read leaves a stamp that no
    // longer matches and the next Refresh loads again.
    stamp_ = CurrentStamp();
    loaded_ = true;
    // A settings file has no longest length of its own; one that cannot be read reads as empty.
    const std::string content = ReadRegularFile(fileName_, std::numeric_limits<std::size_t>::max()).bytes;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines_.push_back(std::move(line));
        start = end + 1;
    }
}

void IniFile::Refresh() const {
    // In Buffered mode the file is read only once; later changes on disk are not picked up.
    if (!loaded_ || (mode_ == Mode::WriteThrough && CurrentStamp() != stamp_))
        Load();
}

bool IniFile::Save() {
    std::string content;
    for (const auto& line : lines_) {
        content += line;
        content += "\r\n";
    }
    const bool saved = WriteWholeFile(fileName_, content) == 0;
    // Re-stamping after the write keeps Refresh from reloading the file just written; it happens
    // even when the write failed.
    stamp_ = CurrentStamp();
    return saved;
}

bool IniFile::Commit() {
    // Buffered edits count as done without touching the file.
    return mode_ == Mode::Buffered || Save();
}

bool IniFile::UpdateFile() {
    Refresh();
    return Save();
}

const std::string* IniFile::FindValue(const std::string& section, const std::string& key) const {
    Refresh();
    const auto range = FindSection(lines_, section);
    if (!range)
        return nullptr;
    const auto line = FindKeyLine(lines_, *range, key);
    // The pointer is to the whole line inside lines_ and stays valid only until the next edit or
    // reload; callers parse it again with EntryOf, which cannot fail for a line FindKeyLine
    // matched.
    return line ? &lines_[*line] : nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    const std::string* line = FindValue(section, key);
    return line ? std::string(EntryOf(*line)->value) : def;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const std::string* line = FindValue(section, key);
    if (!line)
        return def;
    return NumberText::ParseDelphiInteger(EntryOf(*line)->value).value_or(def);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const std::string& section, const std::string& key, double def) const {
    const std::string* line = FindValue(section, key);
    if (!line)
        return def;
    return NumberText::ParseFloat(EntryOf(*line)->value, decimalSeparator_).value_or(def);
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    if (!IsValidName(section, key))
        return false;
    // A value ends at its line end: whatever follows a line break would become lines of its own.
    const std::string_view kept = std::string_view(value).substr(0, value.find_first_of("\r\n"));
    // Refreshing first makes the edit apply to the file's current lines in WriteThrough mode;
    // blanks around the value are written as given but trimmed away when read back.
    Refresh();
    const auto range = FindSection(lines_, section);
    if (!range) {
        // A missing section is appended at the end of the file, header and key with trimmed names.
        lines_.push_back("[" + std::string(Trim(section)) + "]");
        lines_.push_back(std::string(Trim(key)) + "=" + std::string(kept));
        return Commit();
    }
    if (const auto line = FindKeyLine(lines_, *range, key)) {
        // The key keeps its spelling from the file and only the value is replaced, whereas a new
        // key takes the caller's spelling.
        lines_[*line] = std::string(EntryOf(lines_[*line])->key) + "=" + std::string(kept);
        return Commit();
    }
    // A new key goes after the last non-blank line of its section.
    std::size_t insertAt = range->end;
    // Example: for [S], a=1, a blank line, then [T], the range is 0..3 and insertAt steps back
    // from 3 to 2, so the blank line stays before [T]; it never moves above the header.
    while (insertAt > range->begin + 1 && Trim(lines_[insertAt - 1]).empty())
        --insertAt;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                  std::string(Trim(key)) + "=" + std::string(kept));
    return Commit();
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
    return WriteString(section, key, NumberText::FormatGeneralFloat(value, decimalSeparator_));
}

bool IniFile::SectionExists(const std::string& section) const {
    Refresh();
    return FindSection(lines_, section).has_value();
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    return FindValue(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    Refresh();
    std::vector<std::string> keys;
    if (const auto range = FindSection(lines_, section))
        for (std::size_t i = range->begin + 1; i < range->end; ++i)
            if (const auto entry = EntryOf(lines_[i]))
                keys.emplace_back(entry->key);
    return keys;
}

std::vector<std::string> IniFile::ReadSections() const {
    Refresh();
    std::vector<std::string> sections;
    for (const auto& line : lines_)
        if (const auto name = SectionOf(line))
            sections.emplace_back(*name);
    return sections;
}

bool IniFile::EraseSection(const std::string& section) {
    Refresh();
    bool erased = false;
    // Looping removes every section of that name, duplicates included.
    while (const auto range = FindSection(lines_, section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->begin),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        erased = true;
    }
    // Nothing erased counts as success without writing.
    return !erased || Commit();
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    Refresh();
    const auto range = FindSection(lines_, section);
    // A missing section or key is not an error; only the first matching key line is removed.
    if (!range)
        return true;
    const auto line = FindKeyLine(lines_, *range, key);
    if (!line)
        return true;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
    return Commit();
}
