#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The shared string table of a BIFF8 workbook (SST), where a cell's text longer than a label cell
// holds is kept whole; the cell (LABELSST) gives its index.
class XlsSharedStrings {
public:
    // The index of a text, added when it is new; each call counts one cell that shows it.
    std::uint32_t Add(const std::u16string& text);
    // The index of a text added before.
    std::uint32_t IndexOf(const std::u16string& text) const { return index_.at(text); }
    bool Empty() const { return strings_.empty(); }

    // The SST record, the CONTINUE records it runs on in and the EXTSST index of the strings, placed
    // at `streamPosition` of the workbook stream. A string's header never parts from its first
    // character; a string that goes on in a CONTINUE record goes on after an option byte that tells
    // the width of its characters again, and never between the two halves of a surrogate pair.
    std::string Records(std::size_t streamPosition) const;

private:
    std::vector<std::u16string> strings_;
    std::unordered_map<std::u16string, std::uint32_t> index_;
    std::uint32_t cells_ = 0;
};
