/*
 * Checks that pipe-separated description and pattern pairs become Qt name filters, with the
 * patterns joined by spaces in parentheses.
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

TEST(FileFilter, VclFiltersBecomeQtNameFilters) {
    // A description that already names its pattern is kept unchanged.
    EXPECT_EQ(VclFilterToNameFilters("Monitoração Plotmira (*.mon)|*.mon"),
              QStringList{"Monitoração Plotmira (*.mon)"});
    EXPECT_EQ(VclFilterToNameFilters("Históricos|*.hst;*.HST|Todos (*.*)|*.*"),
              (QStringList{"Históricos (*.hst *.HST)", "Todos (*.*)"}));
    EXPECT_EQ(VclFilterToNameFilters(""), QStringList{});
}
