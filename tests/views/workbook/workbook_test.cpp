/*
 * Checks the in-memory Workbook (1-based cells, column widths, sheet insertion and deletion around
 * the current sheet, selection copy) and XlsSheetNames, which makes the sheet names valid for the
 * written file while the workbook keeps its own names.
 */
#include "main/views/workbook.h"
#include "main/views/xls_writer.h"

#include <gtest/gtest.h>

TEST(Workbook, CellsSettingsAndReset) {
    Workbook book;
    EXPECT_EQ(book.NumSheets(), 1);
    book.SetText(1, 1, "caption");
    book.SetNumber(2, 4, 1.5);
    book.SetColumnWidth(1, 0);
    book.SetColumnHeading(2, " ");
    EXPECT_EQ(book.Text(1, 1), "caption");
    // A number cell reads back as its text.
    EXPECT_EQ(book.Text(2, 4), "1.5");
    EXPECT_EQ(book.Text(3, 3), "");
    EXPECT_EQ(book.Current().ColumnWidth(1), 0);
    EXPECT_EQ(book.Current().ColumnWidth(9), Workbook::DefaultColumnWidth);
    EXPECT_EQ(book.Current().LastRow(), 2);
    EXPECT_EQ(book.Current().LastCol(), 4);
    // Rows and columns start at 1, so row 0 throws.
    EXPECT_THROW(book.SetText(0, 1, "x"), std::out_of_range);
    book.SetSheetName(1, "named");
    // Reset clears cells and widths but keeps the sheet names.
    book.Reset();
    EXPECT_EQ(book.Text(1, 1), "");
    EXPECT_EQ(book.Current().ColumnWidth(1), Workbook::DefaultColumnWidth);
    EXPECT_EQ(book.SheetName(1), "named");
}

TEST(Workbook, InsertAndDeleteKeepTheCurrentSheet) {
    Workbook book;
    // Inserting two sheets at position 2 gives Sheet1..Sheet3.
    book.InsertSheets(2, 2);  // Sheet1 Sheet2 Sheet3
    ASSERT_EQ(book.NumSheets(), 3);
    EXPECT_EQ(book.SheetName(3), "Sheet3");
    book.SetSheet(3);
    book.SetText(1, 1, "three");
    // Deleting a sheet before the current one moves the current index from 3 to 2, so the same
    // sheet stays current.
    book.DeleteSheets(1, 1);
    EXPECT_EQ(book.CurrentSheet(), 2);
    EXPECT_EQ(book.Text(1, 1), "three");
    book.DeleteSheets(2, 1);
    EXPECT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.CurrentSheet(), 1);
    // Deleting the only sheet is refused.
    book.DeleteSheets(1, 1);  // the last sheet stays
    EXPECT_EQ(book.NumSheets(), 1);
    // Inserting before the current sheet shifts it to index 2.
    book.InsertSheets(1, 1);  // before the current one
    EXPECT_EQ(book.CurrentSheet(), 2);
}

TEST(Workbook, SelectionCopiesAsTabSeparatedLines) {
    Workbook book;
    book.SetText(2, 2, "10/03/2024");
    book.SetNumber(2, 3, 1.25);
    book.SetText(3, 3, "????");
    book.SetNumber(3, 2, 0.5, "0.50");  // a number that shows its own text
    // Cells are joined by tabs and rows by CRLF. The plain number 1.25 takes the given separator,
    // while a number with its own text keeps "0.50".
    book.SetSelection({3, 3, 2, 2});  // corners in any order
    EXPECT_EQ(book.SelectionText(','), "10/03/2024\t1,25\r\n0.50\t????");
    EXPECT_EQ(book.Text(3, 2), "0.50");
    EXPECT_EQ(book.Current().CellAt(3, 2)->Number, 0.5);
}

TEST(XlsSheetNames, MadeValidOnlyInTheFile) {
    Workbook book;
    book.InsertSheets(2, 4);
    // Characters a file sheet name cannot hold become underscores.
    book.SetSheetName(1, "C:/dados/forno[1]?.hst");
    book.SetSheetName(2, std::string(40, 'a'));
    // Cut to 31 characters, this name matches the previous one apart from case, so it is shortened
    // to 27 and given " (2)", again 31 in all.
    book.SetSheetName(3, std::string(40, 'A'));
    // An empty name becomes "Sheet".
    book.SetSheetName(4, "");
    book.SetSheetName(5, "ok");
    const auto names = XlsSheetNames(book);
    EXPECT_EQ(names[0], "C__dados_forno_1__.hst");
    EXPECT_EQ(names[1], std::string(31, 'a'));
    EXPECT_EQ(names[2], std::string(27, 'A') + " (2)");
    EXPECT_EQ(names[3], "Sheet");
    EXPECT_EQ(names[4], "ok");
    EXPECT_EQ(book.SheetName(1), "C:/dados/forno[1]?.hst");
}

// Names outside cp1252 stay as named: two Cyrillic names of one length are two names, a name
// unique only without regard to case is made unique, a long one keeps its first 31 characters.
TEST(XlsSheetNames, NamesOutsideCp1252StayAsNamed) {
    Workbook book;
    book.InsertSheets(2, 3);
    book.SetSheetName(1, "Запись.hst");
    book.SetSheetName(2, "Данные.hst");
    // Unique only with case taken into account, this name is still made unique.
    book.SetSheetName(3, "ЗАПИСЬ.hst");
    // Forty-one characters are cut to 31, keeping the Cyrillic first letter whole.
    book.SetSheetName(4, "Ж" + std::string(40, 'x'));
    const auto names = XlsSheetNames(book);
    EXPECT_EQ(names[0], "Запись.hst");
    EXPECT_EQ(names[1], "Данные.hst");
    EXPECT_EQ(names[2], "ЗАПИСЬ.hst (2)");
    EXPECT_EQ(names[3], "Ж" + std::string(30, 'x'));
}
