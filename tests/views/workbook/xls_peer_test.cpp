// Our .xls files read back by an independent reader, Debian's python3-xlrd.
#include "main/views/workbook.h"
#include "main/views/xls_writer.h"

#include "xls_read_back.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>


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

namespace {

// A path of `length` characters (UTF-16 units) ending in the file's name: folders of `folder`.
std::string PathOf(qsizetype length, const QString& folder, const QString& file) {
    QString path = "/";
    while (path.size() + folder.size() + 1 + file.size() <= length)
        path += folder + "/";
    path += QString(length - path.size() - file.size(), 'x') + file;
    EXPECT_EQ(path.size(), length);
    return path.toStdString();
}

std::string WrittenAndReadBack(const Workbook& book, std::vector<std::string>& lines) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("book.xls").toStdString();
    std::string error;
    EXPECT_TRUE(WriteXlsFile(book, path, error)) << error;
    lines = ReadXlsBack(path);
    return path;
}

}  // namespace

// A1 holds the chart window's whole caption, whatever its length: a caption past a label cell's 255
// characters, in Latin-1 or not, is read back whole, up to a cell's 32767 characters. So is any
// other text of the sheet (a tag, a heading in a translation); the short texts stay as they were.
TEST(XlsPeer, TextsOfAnyLengthAreReadBackWhole) {
    const std::string latin = PathOf(311, QString::fromUtf8("Ensaios de medição 2024"), QString::fromUtf8("Medição do forno.hst"));
    const std::string cyrillic = PathOf(311, QString::fromUtf8("Запись"), QString::fromUtf8("Печь 記録.hst"));
    const std::string beyond = PathOf(5000, QString::fromUtf8("Папка с данными"), QString::fromUtf8("Запись.hst"));
    const std::string longLatin = PathOf(9000, QString::fromUtf8("pasta"), QString::fromUtf8("forno.hst"));
    const std::string tag = std::string(300, 'T') + "°C";
    const std::string tooLong = PathOf(40000, QString::fromUtf8("dados"), QString::fromUtf8("fim.hst"));
    Workbook book;
    book.SetText(1, 1, latin);
    book.SetText(1, 2, "Data");
    book.SetText(1, 4, tag);
    book.SetText(2, 1, cyrillic);
    book.SetText(2, 4, tag);  // the same text twice
    book.SetText(3, 1, beyond);
    book.SetText(4, 1, longLatin);
    book.SetText(5, 1, tooLong);
    book.InsertSheets(2, 1);
    book.SetSheet(2);
    book.SetText(1, 1, beyond);
    book.SetText(2, 2, "10/03/2024");

    std::vector<std::string> lines;
    WrittenAndReadBack(book, lines);
    EXPECT_TRUE(HasLine(lines, "text|0|0|" + latin));
    EXPECT_TRUE(HasLine(lines, "text|0|1|Data"));
    EXPECT_TRUE(HasLine(lines, "text|0|3|" + tag));
    EXPECT_TRUE(HasLine(lines, "text|1|0|" + cyrillic));
    EXPECT_TRUE(HasLine(lines, "text|1|3|" + tag));
    EXPECT_TRUE(HasLine(lines, "text|2|0|" + beyond));
    EXPECT_TRUE(HasLine(lines, "text|3|0|" + longLatin));
    EXPECT_TRUE(HasLine(lines, "text|4|0|" + tooLong.substr(0, 32767)));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "text|0|0|" + beyond), 1);
    EXPECT_TRUE(HasLine(lines, "text|1|1|10/03/2024"));
}

// The shared strings run over several records: a string that ends where its record ends, a header
// that no longer fits and goes to the next record, characters of two bytes split where one byte of
// the record is left, and a surrogate pair the record's end would part, kept whole in the next.
TEST(XlsPeer, SharedStringsReadBackAcrossRecordBoundaries) {
    // The table's record holds 8224 bytes; its own fields take 8, each string 3 before its characters.
    const std::vector<std::vector<std::string>> books = {
        {
            std::string(8224 - 8 - 3, 'a'),              // ends where the first record ends
            QString(4110, QChar(0x0416)).toStdString(),  // 3 + 8220 bytes: one byte left over
            std::string(301, 'b'),                       // in the next record with the one after it
            QString(5000, QChar(0x8A18)).toStdString(),  // split where one byte is left
            std::string(400, 'c'),
        },
        {
            std::string(608, 'a'),  // the next string's 3801st unit, the record's last, starts a pair
            QString::fromUtf8("𠮷").repeated(3000).toStdString(),
        },
    };
    for (const auto& texts : books) {
        Workbook book;
        for (std::size_t i = 0; i < texts.size(); ++i)
            book.SetText(static_cast<int>(i) + 1, 1, texts[i]);
        std::vector<std::string> lines;
        WrittenAndReadBack(book, lines);
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_TRUE(HasLine(lines, "text|" + std::to_string(i) + "|0|" + texts[i])) << i;
    }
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
