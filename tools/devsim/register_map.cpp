/*
 * Reads a line-based register map and a binary memory image into a Slave. loadRegisterMap parses
 * into a fresh Slave that keeps only the old address, memory, faults and request count, so every
 * other member starts from its defaults. That Slave is assigned back only after the last line has
 * parsed, and a failing line returns before the assignment. Each line is chosen by its first word:
 * model, limit, text, cal, or otherwise a register number followed by values. loadMemoryImage
 * replaces only the memory.
 */
#include "register_map.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace devsim {

namespace {

bool registerNumber(const std::string& text, std::uint32_t& reg) {
    long long v = 0;
    // Accepts 0 to 65535 only, because the bound is the register space, exclusive; "65536" and
    // "-1" are both rejected.
    if (!parseNumber(text, v) || v < 0 || v >= Slave::kRegisterSpace)
        return false;
    reg = static_cast<std::uint32_t>(v);
    return true;
}

bool wordValue(const std::string& text, std::uint16_t& word) {
    long long v = 0;
    // The range takes signed and unsigned 16-bit values alike: -1 and 65535 both become 0xFFFF.
    if (!parseNumber(text, v) || v < -32768 || v > 65535)
        return false;
    word = static_cast<std::uint16_t>(v);
    return true;
}

// "<first> <value> [<value>...]" into consecutive words from first on.
template <typename Store>
bool readWords(std::istringstream& in, const std::string& firstText, Store store) {
    std::uint32_t reg = 0;
    if (!registerNumber(firstText, reg))
        return false;
    std::string text;
    int values = 0;
    while (in >> text) {
        std::uint16_t word = 0;
        // reg is 32-bit and is checked on every value, so a run from 65535 with two values fails
        // on the second instead of wrapping to 0.
        if (!wordValue(text, word) || reg >= Slave::kRegisterSpace)
            return false;
        store(reg++, word);
        ++values;
    }
    // A first register with no value after it is an error.
    return values > 0;
}

std::string restOfLine(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    // Only leading spaces and tabs are removed; inner and trailing blanks stay part of the text.
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : rest.substr(first);
}

}  // namespace

std::string loadRegisterMap(const std::string& file, Slave& slave) {
    // Binary mode keeps the CR of CRLF lines; it is removed per line so it does not end up in a
    // model text or a value.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "cannot read " + file;
    Slave loaded;
    loaded.address = slave.address;
    loaded.memory = slave.memory;
    loaded.faults = slave.faults;
    loaded.requests = slave.requests;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string first;
        // Blank lines and lines whose first word starts with '#' are skipped; first is non-empty
        // once the extraction has succeeded.
        if (!(words >> first) || first[0] == '#')
            continue;
        bool ok = true;
        if (first == "model") {
            loaded.model = restOfLine(words);
        } else if (first == "limit") {
            long long v = 0;
            std::string text;
            // The limit may equal the register space, so that every register exists; 0 leaves
            // none.
            ok = (words >> text) && parseNumber(text, v) && v >= 0 && v <= Slave::kRegisterSpace;
            if (ok)
                loaded.registerLimit = static_cast<std::uint32_t>(v);
        } else if (first == "text") {
            std::string regText;
            std::uint32_t reg = 0;
            ok = (words >> regText) && registerNumber(regText, reg);
            const std::string chars = restOfLine(words);
            // Two characters go into each register, the first in the high byte; an odd count
            // leaves the last low byte 0, so "abc" fills two registers.
            for (std::size_t i = 0; ok && i < chars.size(); i += 2, ++reg) {
                const auto hi = static_cast<std::uint8_t>(chars[i]);
                const auto lo = i + 1 < chars.size() ? static_cast<std::uint8_t>(chars[i + 1]) : 0;
                ok = reg < Slave::kRegisterSpace;
                if (ok)
                    loaded.registers[reg] = static_cast<std::uint16_t>((hi << 8) | lo);
            }
        } else if (first == "cal") {
            std::string regText;
            // After "cal" comes the first word address; the cast to 16 bits keeps r intact,
            // because readWords holds it below 65536.
            ok = (words >> regText) && readWords(words, regText, [&](std::uint32_t r, std::uint16_t w) {
                     loaded.calibration[static_cast<std::uint16_t>(r)] = w;
                 });
        } else {
            ok = readWords(words, first, [&](std::uint32_t r, std::uint16_t w) { loaded.registers[r] = w; });
        }
        // The error shows the line as read, without its CR.
        if (!ok)
            return file + ":" + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
    }
    slave = std::move(loaded);
    return {};
}

std::string loadMemoryImage(const std::string& file, Slave& slave) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "cannot read " + file;
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each word takes two bytes, so an odd size is refused before memory changes; 6 bytes give 3
    // words, and earlier memory is replaced entirely.
    if (bytes.size() % 2)
        return file + ": odd number of bytes";
    slave.memory.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < slave.memory.size(); ++i)
        slave.memory[i] = getU16(bytes, 2 * i);
    return {};
}

}  // namespace devsim
