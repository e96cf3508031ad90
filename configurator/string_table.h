#pragma once

#include <array>
#include <string>

namespace vironde {

// The configurator's table of built-in texts, entries 0..206 (cp1252): messages and several
// captions, by entry number. The translation file may replace single entries.
class StringTable {
public:
    static constexpr int EntryCount = 207;

    // Entries of note.
    static constexpr int InputTypesCelsius = 0;     // 0..19 (20, 21 reserved)
    static constexpr int InputTypesFahrenheit = 22; // 22..41
    static constexpr int PortError = 44;
    static constexpr int ReadError = 45;
    static constexpr int Attention = 48;
    static constexpr int StatusFirst = 83;          // 83 + master status code
    static constexpr int Months = 139;
    static constexpr int Days = 140;
    static constexpr int CommunicationCaption = 173;
    static constexpr int ReadingConfiguration = 174;
    static constexpr int ApplicationTitle = 180;
    static constexpr int ModifyCaption = 194;
    static constexpr int ApplyCaption = 195;
    static constexpr int Years = 206;

    StringTable();

    const std::string& Entry(int n) const;
    void Replace(int n, std::string text);
    // The text of a master status code.
    std::string StatusText(int status) const;

private:
    std::array<std::string, EntryCount> entries_;
};

}  // namespace vironde
