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
};
}  // namespace

TEST(ValueCell, TextOrNumberBySeparatorAndTranslation) {
    const Case cases[] = {
        {1.234f, 2, false, '.', "1.23", std::nullopt},  // separator ".": a text cell
        {1.234f, 2, false, ',', "1,23", 1.23},          // another separator: a number cell with its text
        {1.234f, 2, true, ',', "1.23", std::nullopt},   // a translation: always text
        {1.234f, 2, true, '.', "1.23", std::nullopt},
        {-9999.0f, 2, false, ',', "????", std::nullopt},
        {-9999.0f, 1, true, '.', "????", std::nullopt},
        {1.234f, 0, false, ',', "1", 1.0},
        {1.2344f, 7, false, '.', "1.234", std::nullopt},  // more than 3 decimals print 3
        {-2.5f, 1, false, ',', "-2,5", -2.5},
    };
    for (const Case& c : cases) {
        const ValueCell cell = MakeValueCell(c.value, c.decimals, c.translation, c.separator);
        EXPECT_EQ(cell.Text, c.text) << c.value << " " << c.decimals << " " << c.separator;
        EXPECT_EQ(cell.Number.has_value(), c.number.has_value()) << c.text;
        if (cell.Number && c.number) {
            EXPECT_DOUBLE_EQ(*cell.Number, *c.number);
        }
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
