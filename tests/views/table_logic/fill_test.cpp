/*
 * Checks FillSheet, which writes one chart window's samples into sheet 1 of a workbook and records
 * the same rows for the report. Each test builds a recording with the fixtures and describes it as
 * an unzoomed or zoomed window. It runs that through Fill, then checks the outcome, the cells, the
 * SheetRows record and the messages caught by the scripted UI. FakeFilter records every preset
 * range it is offered and, unless scripted, answers with both ends cut to whole seconds, so its
 * answer decides which candidate rows survive. Oldest-table cases pass a null filter.
 */
#include "main/views/table_fill.h"
#include "main/views/workbook.h"
#include "tests/support/scripted_ui_scope.h"
#include "tests/views/table_logic/table_fixtures.h"

#include <gtest/gtest.h>

using namespace table_fixtures;

namespace {

// Bundles everything one FillSheet call produces, so a test can inspect the result after the call
// has returned.
struct Filled {
    FillOutcome outcome;
    Workbook book;
    SheetLayout layout;
    SheetRows rows;
};

// Fills sheet 1 of a fresh workbook. The layout and rows also start empty on each call, so no two
// cases share state.
Filled Fill(const SheetSource& source, const FillSettings& settings) {
    Filled f{};
    f.outcome = FillSheet(f.book, 1, source, settings, f.layout, f.rows);
    return f;
}

// The caption carries a directory, so the sheet name (the text after the last slash) differs from
// the key and from the A1 text.
const char* const kCaption = "/dados/forno.hst";

}  // namespace

// Two channels, ten samples a second apart, with the whole range kept by the filter.
TEST(FillSheet, UnzoomedWithTheWholeRangeGivesOneRowPerSample) {
    ScriptedUiScope ui;
    const CDevice r = Recording(2, 10);
    FakeFilter filter;
    const Filled f = Fill(Unzoomed(r, kCaption), Settings(&filter));
    ASSERT_EQ(f.outcome, FillOutcome::Filled);
    EXPECT_EQ(filter.Presets.size(), 1u);
    // Row 1 holds the headings and rows 2..11 the ten samples.
    EXPECT_EQ(f.book.Current().MaxRow, 11);
    EXPECT_EQ(f.book.Current().MaxCol, 5);  // 2 shown + 3
    EXPECT_EQ(f.book.Text(1, 1), kCaption);
    EXPECT_EQ(f.book.SheetName(1), "forno.hst");
    // Column 1 is hidden (width 0); the visible table starts at column 2 with date and time.
    EXPECT_EQ(f.book.Current().MinCol, 2);
    EXPECT_EQ(f.book.Current().TopLeftText, "#");
    EXPECT_EQ(f.book.Text(1, 2), "Data");
    EXPECT_EQ(f.book.Text(1, 3), "Hora");
    EXPECT_EQ(f.book.Text(1, 4), "T1");
    EXPECT_EQ(f.book.Text(1, 5), "T2");
    EXPECT_EQ(f.book.Text(1, 6), "Alm. 1");  // alarm headings whatever the preference says
    EXPECT_EQ(f.book.Text(2, 2), "10/03/2024");
    EXPECT_EQ(f.book.Text(3, 3), "12:00:01.0");
    // Row 11 is sample 9 and column 5 is channel 1, so the value is 1 * 100 + 9 / 10 = 100.9.
    EXPECT_EQ(f.book.Text(11, 5), "100.9");
    EXPECT_EQ(f.book.Current().ColumnWidth(1), 0);
    EXPECT_EQ(f.book.Current().ColumnWidth(2), 2560);
    ASSERT_EQ(f.rows.Rows.size(), 10u);
    EXPECT_EQ(f.rows.Caption, kCaption);
    EXPECT_EQ(f.rows.Heads, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(f.rows.Rows[9].TimeStamp, "10/03/2024 12:00:09.0");
    EXPECT_EQ(f.rows.Rows[9].Values, (std::vector<std::string>{"0.9", "100.9"}));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(FillSheet, HalfSecondSamplesKeepTheLastSecondOfThePresetRange) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 20, 0.5);  // 12:00:00.0 ... 12:00:09.5
    FakeFilter filter;
    SheetSource source = Unzoomed(r, kCaption);
    // Unzoomed cuts both ends to whole seconds (12:00:09.0). Raising them to the exact last sample
    // time checks that the filter's answer, cut back to 12:00:09, still keeps the 09.5 sample
    // within that last second.
    source.DataMax = source.AxisMax = r.Times[0].back();
    const Filled f = Fill(source, Settings(&filter));
    EXPECT_EQ(f.rows.Rows.size(), 20u);
    EXPECT_EQ(f.rows.Rows.back().TimeStamp, "10/03/2024 12:00:09.5");
}

TEST(FillSheet, ZoomedOnBothSidesStartsAtTheAxisMinimumAndTellsIt) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 10);
    FakeFilter filter;
    // Starts at 99 so the check below also proves the filter callback ran.
    std::size_t toldBeforeTheFilter = 99;
    // Counts the messages while the filter "dialog" is open; zero there shows that the
    // first-acquisition message comes only afterwards.
    filter.OnChoose = [&] { toldBeforeTheFilter = ui.MessageTexts().size(); };
    const Filled f = Fill(Zoomed(r, kCaption, 2.5, 6.5), Settings(&filter));
    EXPECT_EQ(toldBeforeTheFilter, 0u);  // the filter first, then where the rows start
    // Candidates 3..7 (7 is the first sample at or after 6.5); the filter, preset with the axis and
    // confirmed, gives whole seconds 2..6.
    ASSERT_EQ(f.rows.Rows.size(), 4u);
    // The filter's whole seconds 2..6 drop candidate 7, and its lower end lies before sample 3, so
    // the rows run from 03.0 to 06.0.
    EXPECT_EQ(f.rows.Rows.front().TimeStamp, "10/03/2024 12:00:03.0");
    EXPECT_EQ(f.rows.Rows.back().TimeStamp, "10/03/2024 12:00:06.0");
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // The message names the axis minimum (02.5), not the first row's time (03.0).
    EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Primeira Aquisição: 10/03/2024 12:00:02.5"));
    ASSERT_EQ(filter.Presets.size(), 1u);
    // The filter is preset with the axis minimum, not the data minimum.
    EXPECT_DOUBLE_EQ(filter.Presets[0].first, Start + 2.5 * Second);
}

TEST(FillSheet, OldestTableZoomedOnTheRightOnlyStopsBeforeTheAxisMaximum) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 10);
    // The oldest table has no filter, so the rows are the candidates themselves: with the axis
    // ending at 6.5 they are indexes 0..6.
    const Filled right = Fill(Zoomed(r, kCaption, 0, 6.5, true), Settings(nullptr, true));
    ASSERT_EQ(right.rows.Rows.size(), 7u);  // indexes 0..6, no message
    EXPECT_TRUE(ui.MessageTexts().empty());
    const Filled both = Fill(Zoomed(r, kCaption, 2.5, 6.5, true), Settings(nullptr, true));
    // With both ends moved, candidates run from 3 up to 7, the first sample at or after 6.5, and
    // the left edge draws a message.
    EXPECT_EQ(both.rows.Rows.size(), 5u);  // indexes 3..7
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    // An axis moved only on the left, up to the last sample's second, keeps all ten rows.
    const Filled left = Fill(Zoomed(r, kCaption, 2.5, 9, true), Settings(nullptr, true));
    EXPECT_EQ(left.rows.Rows.size(), 10u);
    // Column 6 is past the last channel column; the oldest table leaves it empty.
    EXPECT_EQ(both.book.Text(1, 6), "");  // no alarm headings in the oldest table
}

TEST(FillSheet, AnEmptyVisibleSpanFailsAndNamesTheWindow) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 10);
    FakeFilter filter;
    // Samples sit on whole seconds, so 2.2..2.8 holds none.
    const Filled f = Fill(Zoomed(r, kCaption, 2.2, 2.8), Settings(&filter));
    EXPECT_EQ(f.outcome, FillOutcome::NoSamples);
    // The filter is never asked when there is nothing to offer it.
    EXPECT_TRUE(filter.Presets.empty());
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Information);
    EXPECT_EQ(ui.Calls()[0].caption, QString::fromUtf8("Atenção"));
    EXPECT_EQ(ui.Calls()[0].text,
              QString::fromUtf8("/dados/forno.hst: O intervalo selecionado no gráfico não possui aquisições."));
}

// The sheet is keyed and named by the whole caption, and its copy in A1 is the caption whole too. A
// message names the window as its caption shows it.
TEST(FillSheet, TheCaptionKeysAndNamesTheSheetWhole) {
    // Each case gives a caption, the sheet name expected from it, and the A1 text expected from
    // it.
    const struct {
        const char* caption;
        const char* name;
        const char* a1;
    } cases[] = {
        {"/dados/Запись.hst", "Запись.hst", "/dados/Запись.hst"},
        {"/Данные/log.hst", "log.hst", "/Данные/log.hst"},
        {"/データ/記録.hst", "記録.hst", "/データ/記録.hst"},
        {"/dados/Medição.hst", "Medição.hst", "/dados/Medição.hst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // A fresh scope in each iteration restarts the message count at zero for the empty-zoom
        // check.
        ScriptedUiScope ui;
        const CDevice r = Recording(1, 10);
        FakeFilter filter;
        const Filled f = Fill(Unzoomed(r, c.caption), Settings(&filter));
        ASSERT_EQ(f.outcome, FillOutcome::Filled);
        EXPECT_EQ(f.book.Current().Key, c.caption);
        EXPECT_EQ(f.rows.Caption, c.caption);
        EXPECT_EQ(f.book.SheetName(1), c.name);
        EXPECT_EQ(f.book.Text(1, 1), c.a1);
        // This second fill is checked only for its message, which must begin with the caption as
        // given.
        const Filled empty = Fill(Zoomed(r, c.caption, 2.2, 2.8), Settings(&filter));
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8(c.caption) + ": ")) << ui.MessageTexts()[0].toStdString();
    }
}

TEST(FillSheet, TheFilterClosedWithoutOkLeavesTheHeadingRowOnly) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 10);
    FakeFilter filter;
    // Scripted with Answer left empty models the dialog closed without OK: the sheet still counts
    // as filled, but only the heading row is written.
    filter.Scripted = true;
    const Filled f = Fill(Unzoomed(r, kCaption), Settings(&filter));
    EXPECT_EQ(f.outcome, FillOutcome::Filled);
    EXPECT_EQ(f.book.Current().MaxRow, 1);
    EXPECT_TRUE(f.rows.Rows.empty());
    EXPECT_EQ(f.book.Text(1, 4), "T1");
}

TEST(FillSheet, RowLimitWarnsAtAnyDrop) {
    struct Case {
        int samples;
        bool oldest;
        std::size_t rows;
        bool warned;
    };
    // The newer table caps at 16380 rows and the oldest at 16383. A recording of exactly the cap
    // draws no warning; one sample more does.
    for (const Case c : {Case{16380, false, 16380, false}, Case{16381, false, 16380, true},
                         Case{20000, false, 16380, true}, Case{16383, true, 16383, false},
                         Case{20000, true, 16383, true}}) {
        ScriptedUiScope ui;
        const CDevice r = Recording(1, c.samples);
        FakeFilter filter;
        // Oldest cases pass no filter, so every candidate up to the cap becomes a row.
        const Filled f = Fill(Unzoomed(r, kCaption, c.oldest), Settings(c.oldest ? nullptr : &filter, c.oldest));
        EXPECT_EQ(f.rows.Rows.size(), c.rows) << c.samples;
        EXPECT_EQ(f.book.Current().MaxRow, static_cast<int>(c.rows) + 1);
        ASSERT_EQ(ui.MessageTexts().size(), c.warned ? 1u : 0u) << c.samples;
        if (c.warned) {
            EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Warning);
            EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Não é possível apresentar")));
        }
        // 16383 rows are indexes 0..16382; sample 16382 lies 4 h 33 min 2 s after 12:00:00, hence
        // 16:33:02.
        if (c.warned && c.oldest) {  // names the axis minimum and the last row's time (candidate 16382)
            EXPECT_TRUE(ui.MessageTexts()[0].endsWith(QString::fromUtf8(
                "\n\nPrimeira Aquisição: 10/03/2024 12:00:00.0\nÚltima Aquisição: 10/03/2024 16:33:02.0")))
                << ui.MessageTexts()[0].toStdString();
        }
    }
}

TEST(FillSheet, AlarmCellsAndAShorterChannel) {
    ScriptedUiScope ui;
    CDevice r = Recording(3, 4);
    // Channel 0's states for samples 0..3; the -9999 entry stands for a missing state.
    r.States[0] = {-1.0f, 2.0f, -9999.0f, 1.0f};
    // With no alarm array, slot 2's alarm cells stay text.
    r.States[2].clear();  // no alarm array
    // Channel 1 keeps only samples 0 and 1, so sample 2 has no value there.
    r.Values[1].resize(2);  // shorter than the reference channel
    r.SampleCounts[1] = 2;
    SheetSource source = Unzoomed(r, kCaption);
    FakeFilter filter;
    FillSettings settings = Settings(&filter);
    settings.Alarms = true;
    const Filled f = Fill(source, settings);
    EXPECT_EQ(f.book.Current().MaxCol, 3 + 3 + 3);
    // Alarm column of slot s: ShownCount (3) + 4 + s.
    EXPECT_EQ(f.book.Current().CellAt(2, 7)->Number, -1.0);
    // A state of 2 becomes 0 in the alarm cell.
    EXPECT_EQ(f.book.Current().CellAt(3, 7)->Number, 0.0);
    EXPECT_EQ(f.book.Current().CellAt(4, 7)->Type, Workbook::Cell::Kind::Text);
    EXPECT_EQ(f.book.Current().CellAt(5, 7)->Number, 1.0);
    EXPECT_EQ(f.book.Current().CellAt(2, 9)->Type, Workbook::Cell::Kind::Text);
    // Row 4 is sample 2 and column 5 is channel 1, past its shortened end.
    EXPECT_EQ(f.book.Text(4, 5), "????");
    EXPECT_EQ(f.rows.Rows[2].Values[1], "????");
}

TEST(FillSheet, AFailureMidwayKeepsTheRowsAndSaysTheSheetIsCutShort) {
    ScriptedUiScope ui;
    const CDevice r = Recording(1, 10);
    FakeFilter filter;
    // Choose records the preset and then throws, so the failure comes midway through the fill.
    filter.Throw = true;
    const Filled f = Fill(Unzoomed(r, kCaption), Settings(&filter));
    EXPECT_EQ(f.outcome, FillOutcome::CutShort);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("incompleta"));
    // The message carries the exception's text unchanged.
    EXPECT_TRUE(ui.MessageTexts()[0].contains(QString::fromUtf8("(falha ao ler /tmp/Запись.hst).")));
    EXPECT_EQ(f.book.Text(1, 1), kCaption);
}

TEST(FillSheet, ValuesAreNumberCellsShownAsTheDesktopAndTranslationHadThem) {
    struct Case {
        char separator;
        bool translation;
        const char* shown;   // what the sheet, its copy and print show of 0.10
        const char* report;  // the row record the report prints
    };
    for (const Case c : {Case{',', false, "0,1", "0,10"}, Case{'.', false, "0.10", "0.10"},
                         Case{',', true, "0.10", "0.10"}, Case{'.', true, "0.10", "0.10"}}) {
        ScriptedUiScope ui;
        CDevice r = Recording(1, 3);
        // Sample 1 of channel 0 is 0 + 1 / 10 = 0.1, printed with two decimals; sample 2 is
        // replaced by the missing-value marker.
        r.Decimals[0] = 2;
        r.Values[0][2] = -9999.0f;
        FakeFilter filter;
        FillSettings settings = Settings(&filter);
        settings.DecimalSeparator = c.separator;
        settings.TranslationLoaded = c.translation;
        Filled f = Fill(Unzoomed(r, kCaption), settings);
        // Row 3 is sample 1 and column 4 is channel 0.
        const Workbook::Cell* cell = f.book.Current().CellAt(3, 4);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Type, Workbook::Cell::Kind::Number) << c.separator << c.translation;
        EXPECT_DOUBLE_EQ(cell->Number, 0.1);
        // Only a comma separator without a translation shows the stored number itself ("0,1");
        // every other case shows the printed text "0.10".
        EXPECT_EQ(cell->Shown(c.separator), c.shown);
        f.book.SetSelection({3, 4, 3, 4});
        EXPECT_EQ(f.book.SelectionText(c.separator), c.shown);
        // The report's record always keeps the printed text, whatever the separator.
        EXPECT_EQ(f.rows.Rows[1].Values[0], c.report);
        // A missing value stays the text "????".
        EXPECT_EQ(f.book.Current().CellAt(4, 4)->Type, Workbook::Cell::Kind::Text);
        EXPECT_EQ(f.book.Text(4, 4), "????");
        EXPECT_EQ(f.rows.Rows[2].Values[0], "????");
    }
}
