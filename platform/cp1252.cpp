/*
 * Converts between cp1252 bytes and Unicode through a 256-entry table built at compile time:
 * identity for every byte, overlaid with the 32 entries for 0x80..0x9F. Decoding is a table
 * lookup; encoding takes the Latin-1 ranges directly and searches the 32 overlay entries for the
 * rest. The string, UTF-8, validity and comparison helpers all build on these two per-character
 * conversions.
 */
#include "platform/cp1252.h"

#include <QList>

#include <array>

namespace {

// 0x80..0x9F: the only range where cp1252 differs from Latin-1. Undefined bytes keep their own
// value (the C1 control of the same number).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

constexpr std::array<char16_t, 256> MakeTable() {
    std::array<char16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
        table[i] = static_cast<char16_t>(i);
    for (unsigned i = 0; i < kHighControls.size(); ++i)
        table[0x80 + i] = kHighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> kTable = MakeTable();

}  // namespace

namespace Cp1252 {

char16_t ToUnicode(unsigned char byte) {
    return kTable[byte];
}

char FromUnicode(char32_t codePoint) {
    // Below 0x80 and from 0xA0 to 0xFF the code point equals the byte; anything in 0x80..0x9F or
    // above 0xFF maps back only if the overlay lists it.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (unsigned i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return '?';
}

QString ToQString(std::string_view cp1252) {
    QString text;
    text.resize(static_cast<qsizetype>(cp1252.size()));
    QChar* out = text.data();
    for (char c : cp1252)
        *out++ = QChar(ToUnicode(static_cast<unsigned char>(c)));
    return text;
}

std::string FromQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes a single '?' byte
    // rather than two.
    for (char32_t codePoint : text.toUcs4())
        bytes.push_back(FromUnicode(codePoint));
    return bytes;
}

bool Holds(char32_t codePoint) {
    // '?' needs its own test because FromUnicode also returns '?' when it finds no byte.
    return codePoint == U'?' || FromUnicode(codePoint) != '?';
}

bool Holds(const QString& text) {
    return Unheld(text).isEmpty();
}

QString Unheld(const QString& text) {
    QList<char32_t> unheld;
    for (char32_t codePoint : text.toUcs4())
        if (!Holds(codePoint) && !unheld.contains(codePoint))
            unheld.push_back(codePoint);
    return QString::fromUcs4(unheld.constData(), unheld.size());
}

std::string ToUtf8(std::string_view cp1252) {
    return ToQString(cp1252).toStdString();
}

std::string FromUtf8(std::string_view utf8) {
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Identical bytes skip the folding; otherwise each byte is folded as its Unicode
        // character, and the sizes match because cp1252 uses one byte per character.
        if (a[i] == b[i])
            continue;
        const QChar ca(ToUnicode(static_cast<unsigned char>(a[i])));
        const QChar cb(ToUnicode(static_cast<unsigned char>(b[i])));
        if (ca.toCaseFolded() != cb.toCaseFolded())
            return false;
    }
    return true;
}

}  // namespace Cp1252
