#include "main/views/table_fill.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
struct Case {
    float value;
    int decimals;
    bool translation;
    char separator;
    const char* text;
    std::optional<double> number;
    bool showsText;
};
}  // namespace

// Every value is a number in the workbook, whatever the separator and the translation; the sheet
// shows the printed text where the desktop's separator is "." or a translation is loaded.
TEST(ValueCell, ANumberShownAsTextOrAsNumberBySeparatorAndTranslation) {
    const Case cases[] = {
        {1.234f, 2, false, '.', "1.23", 1.23, true},   // separator "."
        {1.234f, 2, false, ',', "1,23", 1.23, false},  // another separator: shown as a number, text with ","
        {1.234f, 2, true, ',', "1.23", 1.23, true},    // a translation: the printed text
        {1.234f, 2, true, '.', "1.23", 1.23, true},
        {-9999.0f, 2, false, ',', "????", std::nullopt, true},
        {-9999.0f, 1, true, '.', "????", std::nullopt, true},
        {-9999.0f, 1, false, '.', "????", std::nullopt, true},
        {1.234f, 0, false, ',', "1", 1.0, false},
        {12.5f, 2, false, '.', "12.50", 12.5, true},
        {1.2344f, 7, false, '.', "1.234", 1.234, true},  // more than 3 decimals print 3
        {-2.5f, 1, false, ',', "-2,5", -2.5, false},
    };
    for (const Case& c : cases) {
        const ValueCell cell = MakeValueCell(c.value, c.decimals, c.translation, c.separator);
        EXPECT_EQ(cell.Text, c.text) << c.value << " " << c.decimals << " " << c.separator;
        EXPECT_EQ(cell.Number.has_value(), c.number.has_value()) << c.text;
        if (cell.Number && c.number) {
            EXPECT_DOUBLE_EQ(*cell.Number, *c.number);
        }
        EXPECT_EQ(cell.ShowsText, c.showsText) << c.text;  // "????" is text, and shown as such
    }
}

TEST(AlarmCell, StatesBecomeMinusOneZeroOneOrEmpty) {
    EXPECT_EQ(AlarmCellNumber(-1.0f), -1.0);
    EXPECT_EQ(AlarmCellNumber(0.0f), 0.0);
    EXPECT_EQ(AlarmCellNumber(1.0f), 1.0);
    EXPECT_EQ(AlarmCellNumber(2.0f), 0.0);
    EXPECT_EQ(AlarmCellNumber(0.6f), 1.0);
    EXPECT_FALSE(AlarmCellNumber(-9999.0f).has_value());
}

TEST(SheetName, PartAfterTheLastSlashOrBackslash) {
    EXPECT_EQ(SheetNameOf("/home/u/dados/forno.hst"), "forno.hst");
    EXPECT_EQ(SheetNameOf("C:\\dados\\forno.hst"), "forno.hst");
    EXPECT_EQ(SheetNameOf("Coleta  2"), "Coleta  2");
}
