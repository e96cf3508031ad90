#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of a translation file ("Language.trl", "VIRQ.TRL"): one text per line (cp1252 bytes),
// the index of a text is its line number counted from 0; lines end with LF or CR LF, an empty line
// is an empty text.
class LanguageList {
public:
    static LanguageList FromBytes(std::string_view bytes);
    // The file's lines; nothing when it is missing or cannot be read.
    static std::optional<LanguageList> FromFile(const std::string& path);

    std::size_t Count() const { return lines_.size(); }
    bool Has(int index) const { return index >= 0 && static_cast<std::size_t>(index) < lines_.size(); }
    const std::string& Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};
