/*
 * Checks the names proposed when a recording is exported or saved from its caption, the monitor
 * file name made from a title, the extension added to a chosen name, and the column heading of an
 * export. The heading's tag columns and its rule depend on the pens the device has.
 */
#include "main/device/device.h"
#include "main/history/export_heading.h"
#include "main/history/history_texts.h"
#include "main/shell/file_command_names.h"

#include <gtest/gtest.h>

TEST(FileCommandNames, ProposedAndTakenNames) {
    struct Case {
        const char* caption;
        const char* exportName;
        const char* saveName;
    };
    const Case cases[] = {
        {"/d/Teste.hst", "/d/Teste.txt", "/d/Teste.hst"},
        {"/d/a.hst (2)", "/d/a.hst.txt", "/d/a.hst (2)"},  // the last four characters go wherever ".hst" stands
        {"Coleta  3", "Coleta  3.txt", "Coleta  3.hst"},
        {"/d/x?y*.hst", "/d/x?y*.txt", "/d/x_y_.hst"},  // only the file's own name is mended
        {"/d/Запись.hst", "/d/Запись.txt", "/d/Запись.hst"},
        {"/d/a.hst (Ж)", "/d/a.hst.txt", "/d/a.hst (Ж)"},  // four characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedExportName(c.caption, ".txt"), c.exportName);
        // The save name replaces '?' and '*' only in the file's own name, keeps the folder part as
        // given, and adds ".hst" to a caption that does not end in it, as "Coleta  3" shows.
        EXPECT_EQ(ProposedSaveName(c.caption), c.saveName);
    }
    EXPECT_EQ(ProposedMonitorName("Forno/2 <A>"), "Forno_2 _A_.mon");
    EXPECT_EQ(ProposedExportName("/d/Teste.hst", ".xls"), "/d/Teste.xls");
    EXPECT_EQ(WithExtension("/d/saida", ".xls"), "/d/saida.xls");
    // A name that already carries ".xls", even before another suffix, is left as given.
    EXPECT_EQ(WithExtension("/d/saida.xls.bak", ".xls"), "/d/saida.xls.bak");
}

TEST(ExportHeadingOfTheFileMenu, TagsFilledToNineCharactersAndTheTitleLineUncut) {
    CDevice r(DEV_ID{});
    r.Tags[0] = "T1";
    r.Tags[1] = "Temperatura1";
    const ExportHeading h = ComposeExportHeading(r, GenerationCurrent, false, g_HistoryTexts.ColumnTemplate);
    // A short tag is padded to nine characters, a longer one such as "Temperatura1" is kept whole,
    // and six nine-blank columns end the line.
    EXPECT_EQ(h.Columns, " N#  Data       Hora        T1       Temperatura1" + std::string(6 * 9, ' '));
    EXPECT_EQ(h.Rule, ExportRule10);
    for (int k = 0; k < 20; ++k)
        r.Tags[static_cast<std::size_t>(k)] = std::string(15, 'x');
    // A sample count at index 12 selects the 16-pen layout: 16 columns of 15 characters follow the
    // 28 characters of " N#  Data       Hora        ".
    r.SampleCounts[12] = 1;  // the 16-pen layout
    const ExportHeading wide = ComposeExportHeading(r, GenerationCurrent, false, g_HistoryTexts.ColumnTemplate);
    EXPECT_EQ(wide.Columns.size(), 28u + 16u * 15u);  // more than 199 characters, kept whole
    EXPECT_EQ(wide.Rule, ExportRule16);
}
