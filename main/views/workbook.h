#pragma once

#include <string>
#include <vector>

// The workbook of a table window: sheets of text and number cells, with the settings the window
// gives each sheet (extent, first shown column, fixed columns, corner text, column headings and
// widths, sheet name and selection mark) and a cell selection. Rows, columns and sheets count
// from 1. Texts are UTF-8, so a cell holds a file's name as the user named it; a sheet's name is the
// name of the file it comes from, and a sheet may carry a key that tells it from every other (never
// shown). Column widths are
// in 1/256 of the width of a character, the unit of the .xls format.
class Workbook {
public:
    struct Cell {
        enum class Kind { Empty, Text, Number };
        Kind Type = Kind::Empty;
        // A text cell's text; for a number cell the text it shows, or empty when it shows its
        // number in the general format.
        std::string Text;
        double Number = 0;  // a number cell's value

        // What the sheet shows of the cell (a number in the general format with the separator).
        std::string Shown(char decimalSeparator) const;
    };

    struct Selection {
        int Row1 = 1, Col1 = 1, Row2 = 1, Col2 = 1;
    };

    static constexpr int DefaultColumnWidth = 2048;

    struct Sheet {
        std::string Name;
        std::string Key;  // what the sheet was filled from; emptied with the sheet's cells
        bool Selected = false;
        int MaxRow = 1, MaxCol = 1, MinCol = 1;
        int FixedCol = 1, FixedCols = 0;
        std::string TopLeftText;
        std::vector<std::vector<Cell>> Rows;  // Rows[r - 1][c - 1]; shorter rows are empty beyond
        std::vector<std::string> Headings;    // column headings, Headings[c - 1]
        std::vector<int> Widths;              // Widths[c - 1]; DefaultColumnWidth beyond
        Selection Sel;

        const Cell* CellAt(int row, int col) const;
        int ColumnWidth(int col) const;
        std::string ColumnHeading(int col) const;
        // The last row and column that hold a cell (0 when none).
        int LastRow() const;
        int LastCol() const;
    };

    // A new workbook has one empty sheet, "Sheet1", current.
    Workbook();

    int NumSheets() const { return static_cast<int>(sheets_.size()); }
    int CurrentSheet() const { return current_; }
    // Makes a sheet current; out of range is ignored.
    void SetSheet(int sheet);

    const Sheet& SheetAt(int sheet) const;
    const Sheet& Current() const { return SheetAt(current_); }

    // Settings of the current sheet.
    void SetMaxRow(int rows);
    void SetMaxCol(int cols);
    void SetMinCol(int col);
    void SetFixedCol(int col);
    void SetFixedCols(int count);
    void SetTopLeftText(const std::string& text);
    // A number cell; `shown`, when not empty, is the text the sheet shows for it.
    void SetNumber(int row, int col, double value, const std::string& shown = {});
    void SetText(int row, int col, const std::string& text);
    // What the current sheet shows of a cell ('.' in numbers); empty for an empty cell.
    std::string Text(int row, int col) const;
    void SetColumnHeading(int col, const std::string& text);
    void SetColumnWidth(int col, int width);
    // Empties the current sheet: cells, headings, widths, extent, corner text and key (name,
    // selection mark and fixed columns stay).
    void Reset();
    void SetKey(const std::string& key);

    std::string SheetName(int sheet) const;
    void SetSheetName(int sheet, const std::string& name);
    bool SheetSelected(int sheet) const;
    void SetSheetSelected(int sheet, bool selected);

    // Inserts `count` empty sheets before `position` (NumSheets() + 1 appends); they are named
    // "Sheet<n>" with the lowest free numbers. The current sheet stays the same sheet.
    void InsertSheets(int position, int count);
    // Removes sheets position .. position + count - 1; the last sheet is never removed. The current
    // sheet stays when it remains, else the sheet now at its place (or the last one) is current.
    void DeleteSheets(int position, int count);

    // The selection of the current sheet (corners in any order) and its tab-separated text: one
    // line per row (CR LF between lines), cells of a row separated by a tab, each as the sheet
    // shows it (numbers in the general format with `decimalSeparator`).
    void SetSelection(const Selection& selection);
    std::string SelectionText(char decimalSeparator) const;

private:
    Sheet& Cur() { return sheets_[static_cast<std::size_t>(current_ - 1)]; }
    Cell& CellRef(int row, int col);
    std::string FreeSheetName() const;

    std::vector<Sheet> sheets_;
    int current_ = 1;
};

// A column's letters: "A" .. "Z", "AA" ...
std::string ColumnName(int col);
