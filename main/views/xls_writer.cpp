#include "main/views/xls_writer.h"

#include "main/views/compound_file.h"
#include "main/views/workbook.h"
#include "main/views/xls_records.h"
#include "main/views/xls_shared_strings.h"
#include "platform/output_file.h"
#include "platform/regular_file.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t kMaxNameLength = 31;
constexpr std::size_t kMaxLabelLength = 255;   // of a LABEL cell's text and a font's name
constexpr std::size_t kMaxCellLength = 32767;  // of any cell's text
constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;
constexpr std::uint16_t kCellXf = 15;

using XlsRecords::U16;
using XlsRecords::U32;
using XlsRecords::U8;

// The workbook stream as it grows, record by record.
class Records {
public:
    void Add(std::uint16_t type, const std::string& data) { XlsRecords::Add(bytes_, type, data); }
    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Characters as one byte each when all are Latin-1, else as UTF-16; the option byte first.
std::string UnicodeChars(const std::u16string& chars) {
    const bool wide = XlsRecords::Wide(chars);
    std::string out;
    U8(out, wide ? 1 : 0);
    XlsRecords::AppendChars(out, chars, 0, chars.size(), wide);
    return out;
}

// At most `length` UTF-16 units of a UTF-8 text, a surrogate pair kept whole.
std::u16string Utf16Units(const std::string& utf8, std::size_t length) {
    std::u16string chars = QString::fromStdString(utf8).toStdU16String();
    if (chars.size() > length) {
        if (length > 0 && QChar::isLowSurrogate(chars[length]))
            --length;
        chars.resize(length);
    }
    return chars;
}

// A cell's text too long for a LABEL record, in UTF-16 up to a cell's limit; nothing for one that
// fits a LABEL (a UTF-8 text never has more UTF-16 units than bytes).
std::optional<std::u16string> SharedText(const std::string& utf8) {
    if (utf8.size() <= kMaxLabelLength)
        return std::nullopt;
    std::u16string chars = Utf16Units(utf8, kMaxCellLength);
    if (chars.size() <= kMaxLabelLength)
        return std::nullopt;
    return chars;
}

// Calls visit(row, col, cell) for every cell of the sheet that the file holds, row by row.
template <class Visit>
void ForEachCell(const Workbook::Sheet& sheet, Visit visit) {
    const int lastRow = std::min(sheet.LastRow(), kMaxRows);
    for (int row = 1; row <= lastRow; ++row) {
        const auto& cells = sheet.Rows[static_cast<std::size_t>(row - 1)];
        const int cols = std::min<int>(static_cast<int>(cells.size()), kMaxCols);
        for (int col = 1; col <= cols; ++col) {
            const Workbook::Cell& cell = cells[static_cast<std::size_t>(col - 1)];
            if (cell.Type != Workbook::Cell::Kind::Empty)
                visit(row, col, cell);
        }
    }
}

// The texts of the workbook that a LABEL record cannot hold whole.
XlsSharedStrings SharedStringsOf(const Workbook& book) {
    XlsSharedStrings shared;
    for (int s = 1; s <= book.NumSheets(); ++s)
        ForEachCell(book.SheetAt(s), [&](int, int, const Workbook::Cell& cell) {
            if (cell.Type == Workbook::Cell::Kind::Text)
                if (const auto chars = SharedText(cell.Text))
                    shared.Add(*chars);
        });
    return shared;
}

// XLUnicodeString: 16-bit length; ShortXLUnicodeString: 8-bit length. Texts are UTF-8.
std::string LongString(const std::string& text) {
    const std::u16string chars = Utf16Units(text, kMaxLabelLength);
    std::string out;
    U16(out, static_cast<std::uint16_t>(chars.size()));
    return out + UnicodeChars(chars);
}
std::string ShortString(const std::string& text, std::size_t maxLength = kMaxLabelLength) {
    const std::u16string chars = Utf16Units(text, maxLength);
    std::string out;
    U8(out, static_cast<std::uint8_t>(chars.size()));
    return out + UnicodeChars(chars);
}
// A sheet's name as XlsSheetNames gives it (at most 31 UTF-16 units).
std::string SheetNameString(const std::string& utf8) { return ShortString(utf8, kMaxNameLength); }

// A NUMBER record, the bulk of a sheet, written straight into the stream.
void AddNumber(std::string& out, int row, int col, double value) {
    unsigned char rec[18] = {0x03, 0x02, 14, 0};
    rec[4] = static_cast<unsigned char>((row - 1) & 0xFF);
    rec[5] = static_cast<unsigned char>((row - 1) >> 8);
    rec[6] = static_cast<unsigned char>((col - 1) & 0xFF);
    rec[7] = static_cast<unsigned char>((col - 1) >> 8);
    rec[8] = kCellXf & 0xFF;
    rec[9] = 0;
    std::memcpy(rec + 10, &value, 8);
    out.append(reinterpret_cast<const char*>(rec), sizeof rec);
}

// Whether a text is all ASCII and fits a LABEL record: a date, a time, a value's text.
bool IsShortAscii(const std::string& text) {
    return text.size() <= kMaxLabelLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The LABEL record of such a text, written straight into the stream: the bytes are the characters.
void AddAsciiLabel(std::string& out, int row, int col, const std::string& text) {
    const auto length = static_cast<std::uint16_t>(text.size());
    U16(out, 0x0204);
    U16(out, static_cast<std::uint16_t>(9 + length));
    U16(out, static_cast<std::uint16_t>(row - 1));
    U16(out, static_cast<std::uint16_t>(col - 1));
    U16(out, kCellXf);
    U16(out, length);
    U8(out, 0);  // one byte per character
    out += text;
}

std::string Bof(std::uint16_t kind) {
    std::string d;
    U16(d, 0x0600);
    U16(d, kind);
    U16(d, 0x0DBB);
    U16(d, 0x07CC);
    U32(d, 0);
    U32(d, 0x06);
    return d;
}

std::string Font() {
    std::string d;
    U16(d, 200);     // 10 points
    U16(d, 0);
    U16(d, 0x7FFF);  // automatic colour
    U16(d, 400);     // normal weight
    U16(d, 0);
    U8(d, 0);
    U8(d, 0);
    U8(d, 0);
    U8(d, 0);
    return d + ShortString("Arial");
}

std::string Xf(bool style) {
    std::string d;
    U16(d, 0);                        // font
    U16(d, 0);                        // number format "General"
    U16(d, style ? 0xFFF5 : 0x0001);  // locked; a style XF has no parent
    U8(d, 0x20);                      // bottom-aligned
    U8(d, 0);
    U8(d, 0);
    U8(d, style ? 0xF4 : 0x00);
    U32(d, 0);
    U32(d, 0);
    U16(d, 0x20C0);                   // pattern colours
    return d;
}

std::string Globals(const Workbook& book, const std::vector<std::string>& names, const XlsSharedStrings& shared,
                    std::vector<std::size_t>& offsetAt) {
    Records r;
    r.Add(0x0809, Bof(0x0005));
    std::string codepage;
    U16(codepage, 1200);
    r.Add(0x0042, codepage);
    std::string window1;
    for (std::uint16_t v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        U16(window1, v);
    r.Add(0x003D, window1);
    for (int i = 0; i < 4; ++i)
        r.Add(0x0031, Font());
    for (int i = 0; i < 15; ++i)
        r.Add(0x00E0, Xf(true));
    r.Add(0x00E0, Xf(false));
    std::string style;
    U16(style, 0x8000);
    U8(style, 0);
    U8(style, 0xFF);
    r.Add(0x0293, style);
    for (int s = 1; s <= book.NumSheets(); ++s) {
        std::string sheet;
        offsetAt.push_back(r.Bytes().size() + 4);  // where the record's offset field lies
        U32(sheet, 0);
        U16(sheet, 0);
        r.Add(0x0085, sheet + SheetNameString(names[static_cast<std::size_t>(s - 1)]));
    }
    if (!shared.Empty())
        r.Bytes() += shared.Records(r.Bytes().size());
    r.Add(0x000A, {});
    return r.Bytes();
}

// Appends a sheet's substream to the workbook stream.
void AppendSheetStream(Records& r, const Workbook::Sheet& sheet, bool first, const XlsSharedStrings& shared) {
    r.Add(0x0809, Bof(0x0010));
    const int lastRow = std::min(sheet.LastRow(), kMaxRows);
    const int lastCol = std::min(sheet.LastCol(), kMaxCols);
    std::string dimensions;
    U32(dimensions, 0);
    U32(dimensions, static_cast<std::uint32_t>(lastRow));
    U16(dimensions, 0);
    U16(dimensions, static_cast<std::uint16_t>(lastCol));
    U16(dimensions, 0);
    r.Add(0x0200, dimensions);
    const int widthColumns = std::min<int>(static_cast<int>(sheet.Widths.size()), kMaxCols);
    for (int c = 1; c <= widthColumns; ++c) {
        const int width = sheet.ColumnWidth(c);
        std::string info;
        U16(info, static_cast<std::uint16_t>(c - 1));
        U16(info, static_cast<std::uint16_t>(c - 1));
        U16(info, static_cast<std::uint16_t>(width));
        U16(info, kCellXf);
        U16(info, width == 0 ? 1 : 0);  // hidden
        U16(info, 0);
        r.Add(0x007D, info);
    }
    const bool frozen = sheet.FixedCols > 0;
    std::string window2;
    std::uint16_t options = 0x00B6;  // gridlines, headings, zeros, automatic grid colour, outline
    if (frozen)
        options |= 0x0108;  // frozen panes, not split
    if (first)
        options |= 0x0600;  // selected, shown
    U16(window2, options);
    U16(window2, 0);
    U16(window2, 0);
    U16(window2, 64);
    for (int i = 0; i < 5; ++i)
        U16(window2, 0);
    r.Add(0x023E, window2);
    if (frozen) {
        // The columns before FixedCol + FixedCols stay in view.
        const int split = std::min(sheet.FixedCol - 1 + sheet.FixedCols, kMaxCols - 1);
        std::string pane;
        U16(pane, static_cast<std::uint16_t>(split));
        U16(pane, 0);
        U16(pane, 0);
        U16(pane, static_cast<std::uint16_t>(split));
        U8(pane, 1);  // the right pane is active
        U8(pane, 0);
        r.Add(0x0041, pane);
    }
    r.Bytes().reserve(r.Bytes().size() + static_cast<std::size_t>(lastRow) * static_cast<std::size_t>(lastCol) * 18);
    ForEachCell(sheet, [&](int row, int col, const Workbook::Cell& cell) {
        if (cell.Type == Workbook::Cell::Kind::Number) {
            AddNumber(r.Bytes(), row, col, cell.Number);
            return;
        }
        if (IsShortAscii(cell.Text)) {
            AddAsciiLabel(r.Bytes(), row, col, cell.Text);
            return;
        }
        std::string d;
        U16(d, static_cast<std::uint16_t>(row - 1));
        U16(d, static_cast<std::uint16_t>(col - 1));
        U16(d, kCellXf);
        if (const auto chars = SharedText(cell.Text)) {
            U32(d, shared.IndexOf(*chars));
            r.Add(0x00FD, d);  // LABELSST
        } else
            r.Add(0x0204, d + LongString(cell.Text));  // LABEL
    });
    r.Add(0x000A, {});
}

bool IsForbidden(char c) { return c != '\0' && std::strchr(":\\/?*[]", c) != nullptr; }


}  // namespace

std::vector<std::string> XlsSheetNames(const Workbook& book) {
    std::vector<QString> names;
    auto taken = [&](const QString& candidate) {
        return std::any_of(names.begin(), names.end(),
                           [&](const QString& name) { return name.compare(candidate, Qt::CaseInsensitive) == 0; });
    };
    // At most `length` UTF-16 units, a surrogate pair kept whole.
    auto cut = [](const QString& name, qsizetype length) {
        if (name.size() > length && name[length].isLowSurrogate())
            --length;
        return name.left(length);
    };
    const auto maxLength = static_cast<qsizetype>(kMaxNameLength);
    for (int s = 1; s <= book.NumSheets(); ++s) {
        QString name = QString::fromStdString(book.SheetName(s));
        for (QChar& c : name)
            if (c.unicode() < 0x80 && IsForbidden(static_cast<char>(c.unicode())))
                c = QLatin1Char('_');
        if (name.isEmpty())
            name = QStringLiteral("Sheet");
        QString candidate = cut(name, maxLength);
        for (int n = 2; taken(candidate); ++n) {
            const QString suffix = QStringLiteral(" (%1)").arg(n);
            candidate = cut(name, maxLength - suffix.size()) + suffix;
        }
        names.push_back(candidate);
    }
    std::vector<std::string> utf8;
    for (const QString& name : names)
        utf8.push_back(name.toStdString());
    return utf8;
}

std::string XlsBytes(const Workbook& book) {
    const std::vector<std::string> names = XlsSheetNames(book);
    std::vector<std::size_t> offsetAt;
    Records r;
    const XlsSharedStrings shared = SharedStringsOf(book);
    r.Bytes() = Globals(book, names, shared, offsetAt);
    for (int s = 1; s <= book.NumSheets(); ++s) {
        std::string& stream = r.Bytes();
        const auto offset = static_cast<std::uint32_t>(stream.size());
        for (int i = 0; i < 4; ++i)
            stream[offsetAt[static_cast<std::size_t>(s - 1)] + static_cast<std::size_t>(i)] =
                static_cast<char>((offset >> (8 * i)) & 0xFF);
        AppendSheetStream(r, book.SheetAt(s), s == 1, shared);
    }
    return CompoundFileWithStream(u"Workbook", std::move(r.Bytes()));
}

bool WriteXlsFile(const Workbook& book, const std::string& path, std::string& error) {
    if (const int failure = WriteWholeFile(path, XlsBytes(book))) {
        error = FileErrorText(failure);
        return false;
    }
    return true;
}
