// The value cells of the table window's .xls export are numbers on any desktop, while the window
// and the report show the values as the desktop has them.

#include "main/views/forms/frozen_table_view.h"
#include "main/views/forms/workbook_view.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "tests/shell/table_windows/table_harness.h"
#include "xls_read_back.h"

#include <QAbstractItemModel>

#include <clocale>
#include <cstring>

namespace {

using XlsCellsTest = TableHarness;

TEST_F(XlsCellsTest, ValueCellsAreNumbersAndTheWindowAndReportShowTheDesktopsTexts) {
    const bool comma = std::strcmp(DESKTOP_LOCALE, "C") != 0;
    ASSERT_EQ(NumberText::SystemDecimalSeparator(), comma ? ',' : '.');
    ASSERT_STREQ(std::localeconv()->decimal_point, comma ? "," : ".")
        << DESKTOP_LOCALE " is not installed (Debian's locales-all, in scripts/packages)";

    auto main = StartWithFilter();
    CDevice r = table_fixtures::Recording(2, 3);
    r.Decimals[0] = 2;
    r.Values[0] = {12.5f, -9999.0f, 0.25f};
    r.Values[1] = {-3.0f, 1234.5f, 7.0f};
    FileChartWindow* chart = OpenThroughMenu(*main, WriteFile("Medição.hst", r, GenerationCurrent));
    ASSERT_NE(chart, nullptr);
    TFormList* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    const QString xls = folder.filePath("tabela.xls");
    ui.AnswerSaveFile(Ui::FileAnswer{xls, 1});
    main->ExpXLSClick();

    const auto lines = ReadXlsBack(xls.toStdString());
    for (const char* line : {"number|1|3|12.5", "text|2|3|????", "number|3|3|0.25", "number|1|4|-3.0",
                             "number|2|4|1234.5", "number|3|4|7.0", "text|1|1|10/03/2024", "frozen|3|0"})
        EXPECT_TRUE(HasLine(lines, line)) << line;

    // The window shows the sheet's texts: the printed value on a "." desktop, the number with ","
    // on the other; the report prints the texts the rows keep.
    const QAbstractItemModel* cells = table->BookData()->Table()->model();
    EXPECT_EQ(cells->index(1, 3).data().toString(), comma ? "12,5" : "12.50");
    EXPECT_EQ(cells->index(2, 3).data().toString(), "????");
    EXPECT_EQ(cells->index(1, 4).data().toString(), comma ? "-3" : "-3.0");
    const auto sheet = table->SheetOf(chart->windowTitle().toStdString());
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->Rows[0].Values, (std::vector<std::string>{comma ? "12,50" : "12.50", comma ? "-3,0" : "-3.0"}));
    EXPECT_EQ(sheet->Rows[1].Values[0], "????");
}

}  // namespace
