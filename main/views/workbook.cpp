/*
 * Keeps an in-memory workbook of 1-based sheets of 1-based cells, with a current sheet that every
 * cell, column and sheet-setting call acts on. Cells and rows grow on demand up to the .xls
 * extent; positions outside it throw std::out_of_range. A number cell shows its stored text, or
 * the number in the general format when that text is empty. Inserting and deleting sheets keeps
 * the current index on the same sheet where that sheet remains, and deleting never removes the
 * last sheet.
 */
#include "main/views/workbook.h"

#include "platform/number_text.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The largest sheet the .xls format holds.
constexpr int kMaxRows = 65536;
// 256 columns reach column IV.
constexpr int kMaxCols = 256;

void CheckCell(int row, int col) {
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
        throw std::out_of_range("cell " + std::to_string(row) + "," + std::to_string(col) + " outside the sheet");
}
}  // namespace

// Bijective base 26: 1 gives A and 26 gives Z; for 27, (26 % 26) gives 'A', then n = 26 / 26 = 1
// gives another 'A', so the result is AA. Zero or a negative number gives an empty name.
std::string ColumnName(int col) {
    std::string name;
    for (int n = col; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

// A number cell with its own text shows that text; only an empty text leads to the general format
// with the given separator.
std::string Workbook::Cell::Shown(char decimalSeparator) const {
    if (Type == Kind::Number && Text.empty())
        return NumberText::FormatGeneralFloat(Number, decimalSeparator);
    return Text;
}

// Returns null, never throws, for a position outside the stored rows or columns and for an empty
// cell.
const Workbook::Cell* Workbook::Sheet::CellAt(int row, int col) const {
    if (row < 1 || col < 1 || row > static_cast<int>(Rows.size()))
        return nullptr;
    const auto& cells = Rows[static_cast<std::size_t>(row - 1)];
    if (col > static_cast<int>(cells.size()))
        return nullptr;
    const Cell& cell = cells[static_cast<std::size_t>(col - 1)];
    return cell.Type == Cell::Kind::Empty ? nullptr : &cell;
}

// A column whose width was never set reports DefaultColumnWidth.
int Workbook::Sheet::ColumnWidth(int col) const {
    if (col < 1 || col > static_cast<int>(Widths.size()))
        return DefaultColumnWidth;
    return Widths[static_cast<std::size_t>(col - 1)];
}

std::string Workbook::Sheet::ColumnHeading(int col) const {
    if (col < 1 || col > static_cast<int>(Headings.size()))
        return {};
    return Headings[static_cast<std::size_t>(col - 1)];
}

// Scans from the bottom; rows that CellRef padded in but never filled hold only empty cells and
// are skipped. Returns 0 for an empty sheet.
int Workbook::Sheet::LastRow() const {
    for (int r = static_cast<int>(Rows.size()); r >= 1; --r)
        for (const Cell& cell : Rows[static_cast<std::size_t>(r - 1)])
            if (cell.Type != Cell::Kind::Empty)
                return r;
    return 0;
}

// Each row is scanned from the right only down to the best column found so far, so most rows stop
// early.
int Workbook::Sheet::LastCol() const {
    int last = 0;
    for (const auto& cells : Rows)
        for (int c = static_cast<int>(cells.size()); c > last; --c)
            if (cells[static_cast<std::size_t>(c - 1)].Type != Cell::Kind::Empty) {
                last = c;
                break;
            }
    return last;
}

// A workbook starts with one sheet, named Sheet1.
Workbook::Workbook() {
    sheets_.emplace_back();
    sheets_.back().Name = "Sheet1";
}

// An index outside 1..NumSheets is ignored.
void Workbook::SetSheet(int sheet) {
    if (sheet >= 1 && sheet <= NumSheets())
        current_ = sheet;
}

const Workbook::Sheet& Workbook::SheetAt(int sheet) const {
    if (sheet < 1 || sheet > NumSheets())
        throw std::out_of_range("no sheet " + std::to_string(sheet));
    return sheets_[static_cast<std::size_t>(sheet - 1)];
}

// Clamped into the sheet's extent: 1 to 65536 rows, 1 to 256 columns; SetFixedCols alone allows 0.
void Workbook::SetMaxRow(int rows) { Cur().MaxRow = std::clamp(rows, 1, kMaxRows); }
void Workbook::SetMaxCol(int cols) { Cur().MaxCol = std::clamp(cols, 1, kMaxCols); }
void Workbook::SetMinCol(int col) { Cur().MinCol = std::clamp(col, 1, kMaxCols); }
void Workbook::SetFixedCol(int col) { Cur().FixedCol = std::clamp(col, 1, kMaxCols); }
void Workbook::SetFixedCols(int count) { Cur().FixedCols = std::clamp(count, 0, kMaxCols); }
void Workbook::SetTopLeftText(const std::string& text) { Cur().TopLeftText = text; }
void Workbook::SetKey(const std::string& key) { Cur().Key = key; }

// Grows the current sheet up to the cell, after CheckCell has rejected positions outside the
// extent.
Workbook::Cell& Workbook::CellRef(int row, int col) {
    CheckCell(row, col);
    auto& rows = Cur().Rows;
    if (static_cast<int>(rows.size()) < row) {
        if (static_cast<int>(rows.capacity()) < row)
            rows.reserve(static_cast<std::size_t>(std::max(row, std::max(Cur().MaxRow, 2 * static_cast<int>(rows.size())))));
        rows.resize(static_cast<std::size_t>(row));
    }
    auto& cells = rows[static_cast<std::size_t>(row - 1)];
    if (static_cast<int>(cells.size()) < col) {
        // A new row takes room for the sheet's extent at once.
        if (cells.capacity() == 0)
            cells.reserve(static_cast<std::size_t>(std::max(col, Cur().MaxCol)));
        cells.resize(static_cast<std::size_t>(col));
    }
    return cells[static_cast<std::size_t>(col - 1)];
}

// An empty `shown` makes the cell display the number in the general format.
void Workbook::SetNumber(int row, int col, double value, const std::string& shown) {
    Cell& cell = CellRef(row, col);
    cell.Type = Cell::Kind::Number;
    cell.Text = shown;
    cell.Number = value;
}

void Workbook::SetText(int row, int col, const std::string& text) {
    Cell& cell = CellRef(row, col);
    cell.Type = Cell::Kind::Text;
    cell.Text = text;
    // A text cell holds 0 as its number.
    cell.Number = 0;
}

std::string Workbook::Text(int row, int col) const {
    const Cell* cell = Current().CellAt(row, col);
    // Always formats with '.', whatever the desktop's separator.
    return cell ? cell->Shown('.') : std::string();
}

void Workbook::SetColumnHeading(int col, const std::string& text) {
    // Row 1 only makes CheckCell check the column.
    CheckCell(1, col);
    auto& headings = Cur().Headings;
    if (static_cast<int>(headings.size()) < col)
        headings.resize(static_cast<std::size_t>(col));
    headings[static_cast<std::size_t>(col - 1)] = text;
}

void Workbook::SetColumnWidth(int col, int width) {
    CheckCell(1, col);
    auto& widths = Cur().Widths;
    if (static_cast<int>(widths.size()) < col)
        widths.resize(static_cast<std::size_t>(col), DefaultColumnWidth);
    // The width is clamped to 0 through 65280 (255 × 256).
    widths[static_cast<std::size_t>(col - 1)] = std::clamp(width, 0, 255 * 256);
}

// Clears the current sheet's cells, widths, headings, key, selection and extent, but keeps its
// name, selected flag and fixed-column settings.
void Workbook::Reset() {
    Sheet& sheet = Cur();
    Sheet empty;
    empty.Name = sheet.Name;
    empty.Selected = sheet.Selected;
    empty.FixedCol = sheet.FixedCol;
    empty.FixedCols = sheet.FixedCols;
    sheet = std::move(empty);
}

std::string Workbook::SheetName(int sheet) const { return SheetAt(sheet).Name; }

void Workbook::SetSheetName(int sheet, const std::string& name) {
    // Called only so that a bad index throws before the write.
    SheetAt(sheet);
    sheets_[static_cast<std::size_t>(sheet - 1)].Name = name;
}

bool Workbook::SheetSelected(int sheet) const { return SheetAt(sheet).Selected; }

void Workbook::SetSheetSelected(int sheet, bool selected) {
    SheetAt(sheet);
    sheets_[static_cast<std::size_t>(sheet - 1)].Selected = selected;
}

// Returns the lowest SheetN name no sheet has; the loop ends because there are finitely many
// sheets.
std::string Workbook::FreeSheetName() const {
    for (int n = 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (std::none_of(sheets_.begin(), sheets_.end(), [&](const Sheet& s) { return s.Name == name; }))
            return name;
    }
}

// The position is clamped to 1..NumSheets+1, and the new sheets take consecutive free names. A
// current sheet at or after the position shifts by `count`: with 3 sheets, current 2, inserting 2
// at position 1 makes current 4. A count of 0 or less inserts nothing.
void Workbook::InsertSheets(int position, int count) {
    position = std::clamp(position, 1, NumSheets() + 1);
    for (int i = 0; i < count; ++i) {
        Sheet sheet;
        sheet.Name = FreeSheetName();
        sheets_.insert(sheets_.begin() + (position - 1 + i), std::move(sheet));
    }
    if (count > 0 && position <= current_)
        current_ += count;
}

void Workbook::DeleteSheets(int position, int count) {
    if (position < 1 || position > NumSheets() || count < 1)
        return;
    count = std::min(count, NumSheets() - position + 1);
    // Keeps at least one sheet: with 3 sheets, deleting 5 from position 1 gives min(5, 3) = 3,
    // then min(3, 2) = 2. A current 3 then drops to 1; a current inside the deleted run moves to
    // the sheet now at the position, or to the last sheet.
    count = std::min(count, NumSheets() - 1);
    if (count < 1)
        return;
    sheets_.erase(sheets_.begin() + (position - 1), sheets_.begin() + (position - 1 + count));
    if (current_ >= position + count)
        current_ -= count;
    else if (current_ >= position)
        current_ = std::min(position, NumSheets());
}

// Orders each corner pair and raises anything below 1 to 1.
void Workbook::SetSelection(const Selection& selection) {
    Selection s;
    s.Row1 = std::max(1, std::min(selection.Row1, selection.Row2));
    s.Row2 = std::max(1, std::max(selection.Row1, selection.Row2));
    s.Col1 = std::max(1, std::min(selection.Col1, selection.Col2));
    s.Col2 = std::max(1, std::max(selection.Col1, selection.Col2));
    Cur().Sel = s;
}

// Joins rows with CRLF and cells with tabs; an empty cell adds nothing, but its tab stays so the
// columns line up.
std::string Workbook::SelectionText(char decimalSeparator) const {
    const Sheet& sheet = Current();
    std::string text;
    for (int r = sheet.Sel.Row1; r <= sheet.Sel.Row2; ++r) {
        if (r > sheet.Sel.Row1)
            text += "\r\n";
        for (int c = sheet.Sel.Col1; c <= sheet.Sel.Col2; ++c) {
            if (c > sheet.Sel.Col1)
                text += '\t';
            if (const Cell* cell = sheet.CellAt(r, c))
                text += cell->Shown(decimalSeparator);
        }
    }
    return text;
}
