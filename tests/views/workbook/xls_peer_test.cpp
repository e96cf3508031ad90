// Our .xls files read back by an independent reader, Debian's python3-xlrd.
#include "main/views/workbook.h"
#include "main/views/xls_writer.h"

#include "xls_read_back.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>


TEST(XlsPeer, TwoSheetsWithTextNumberCellsAndWidths) {
    Workbook book;
    book.SetText(1, 1, "/dados/forno.hst");
    book.SetText(1, 2, "Data");
    book.SetText(1, 4, "Temperatura °C");
    book.SetText(2, 2, "10/03/2024");
    book.SetNumber(2, 4, 1.23);
    book.SetText(3, 4, "????");
    book.SetNumber(3, 5, -1);
    book.SetText(4, 4, "€ 5");  // a cp1252 character outside Latin-1
    book.SetText(3, 1, "/dados/Запись/記録.hst");  // outside cp1252
    book.SetColumnWidth(1, 0);
    book.SetColumnWidth(2, 2560);
    book.SetFixedCol(2);
    book.SetFixedCols(2);
    book.SetSheetName(1, "forno.hst");
    book.InsertSheets(2, 1);
    book.SetSheet(2);
    book.SetText(1, 1, "segunda");
    book.SetSheetName(2, "forno.hst");  // the same name: made unique in the file

    QTemporaryDir dir;
    const std::string path = dir.filePath("book.xls").toStdString();
    std::string error;
    ASSERT_TRUE(WriteXlsFile(book, path, error)) << error;
    const auto lines = ReadXlsBack(path);
    EXPECT_TRUE(HasLine(lines, "sheet|forno.hst|4|5"));
    EXPECT_TRUE(HasLine(lines, "sheet|forno.hst (2)|1|1"));
    EXPECT_TRUE(HasLine(lines, "frozen|3|0"));  // columns A to C stay in view
    EXPECT_TRUE(HasLine(lines, "text|0|0|/dados/forno.hst"));
    EXPECT_TRUE(HasLine(lines, "text|0|3|Temperatura °C"));
    EXPECT_TRUE(HasLine(lines, "text|1|1|10/03/2024"));
    EXPECT_TRUE(HasLine(lines, "number|1|3|1.23"));
    EXPECT_TRUE(HasLine(lines, "text|2|3|????"));
    EXPECT_TRUE(HasLine(lines, "number|2|4|-1.0"));
    EXPECT_TRUE(HasLine(lines, "text|3|3|€ 5"));
    EXPECT_TRUE(HasLine(lines, "text|2|0|/dados/Запись/記録.hst"));
    EXPECT_TRUE(HasLine(lines, "width|0|0|1"));
    EXPECT_TRUE(HasLine(lines, "width|1|2560|0"));
    EXPECT_TRUE(HasLine(lines, "text|0|0|segunda"));
}

// Sheet names are stored as the user named the files: outside Latin-1 as UTF-16.
TEST(XlsPeer, SheetNamesOutsideCp1252) {
    Workbook book;
    book.SetSheetName(1, "Запись.hst");
    book.InsertSheets(2, 2);
    book.SetSheetName(2, "Данные.hst");
    book.SetSheetName(3, "Medição.hst");
    QTemporaryDir dir;
    const std::string path = dir.filePath("book.xls").toStdString();
    std::string error;
    ASSERT_TRUE(WriteXlsFile(book, path, error)) << error;
    const auto lines = ReadXlsBack(path);
    EXPECT_TRUE(HasLine(lines, "sheet|Запись.hst|0|0"));
    EXPECT_TRUE(HasLine(lines, "sheet|Данные.hst|0|0"));
    EXPECT_TRUE(HasLine(lines, "sheet|Medição.hst|0|0"));
}

TEST(XlsPeer, ALargeSheetNeedsMoreFatSectorsThanTheHeaderHolds) {
    // 60000 x 7 number cells: about 7.6 MB, more than the 109 FAT sectors of the header can map
    // (7.1 MB), so the file needs a DIFAT sector.
    Workbook book;
    for (int r = 1; r <= 60000; ++r)
        for (int c = 1; c <= 7; ++c)
            book.SetNumber(r, c, r + c / 10.0);
    QTemporaryDir dir;
    const std::string path = dir.filePath("large.xls").toStdString();
    std::string error;
    ASSERT_TRUE(WriteXlsFile(book, path, error)) << error;
    const auto lines = ReadXlsBack(path);
    EXPECT_TRUE(HasLine(lines, "sheet|Sheet1|60000|7"));
    EXPECT_TRUE(HasLine(lines, "number|59999|6|60000.7"));
}

TEST(XlsPeer, AFileThatCannotBeWrittenSaysWhy) {
    Workbook book;
    std::string error;
    EXPECT_FALSE(WriteXlsFile(book, "/nonexistent-folder/x.xls", error));
    EXPECT_FALSE(error.empty());
}
