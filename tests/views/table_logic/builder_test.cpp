#include "main/views/table_builder.h"
#include "main/views/table_rows.h"
#include "main/views/workbook.h"
#include "tests/support/scripted_ui_scope.h"
#include "tests/views/table_logic/table_fixtures.h"

#include <gtest/gtest.h>

using namespace table_fixtures;

namespace {
const QString kMixed = QString::fromUtf8(
    "Os arquivos abertos são de versões diferentes. Nem todas as tabelas de dados podem ser apresentadas na mesma "
    "janela.");
}

TEST(SheetBuilder, TwoNewerWindowsAndAnOldestOneGetSheetsInOrder) {
    ScriptedUiScope ui;
    FakeFilter filter;
    SheetBuilder builder(Settings(&filter));
    FakeChart a(Recording(1, 5), "/d/a.hst"), old(Recording(1, 5), "/d/o.hst", true), b(Recording(2, 3), "/d/b.hst");
    Workbook book;
    SheetRowStore store;
    TableChart* source = builder.Activate(book, store, {&a, &old, &b}, "/d/b.hst");
    EXPECT_EQ(source, &b);
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), "a.hst");
    EXPECT_EQ(book.SheetName(2), "b.hst");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{kMixed});  // once per activation
    // Rows per sheet, found by the caption in A1.
    ASSERT_NE(store.ForSheet("/d/a.hst"), nullptr);
    EXPECT_EQ(store.ForSheet("/d/a.hst")->Rows.size(), 5u);
    EXPECT_EQ(store.ForSheet("/d/b.hst")->Rows.size(), 3u);
    EXPECT_EQ(store.ForSheet("/d/b.hst")->Heads, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(store.ForSheet("/d/o.hst"), nullptr);

    // Nothing changed: activation does nothing.
    ui.Clear();
    filter.Presets.clear();
    EXPECT_EQ(builder.Activate(book, store, {&a, &old, &b}, "/d/b.hst"), nullptr);
    EXPECT_TRUE(filter.Presets.empty());
    EXPECT_TRUE(ui.MessageTexts().empty());

    // One window zoomed: both sheets are refilled, the filter asked twice, the marks cleared.
    a.ZoomTo(1, 3);
    old.ViewChanged = true;
    builder.Activate(book, store, {&a, &old, &b}, "/d/a.hst");
    EXPECT_EQ(filter.Presets.size(), 2u);
    EXPECT_FALSE(a.ViewChanged);
    EXPECT_TRUE(old.ViewChanged);  // another table's mark
    EXPECT_EQ(store.ForSheet("/d/a.hst")->Rows.size(), 3u);
}

TEST(SheetBuilder, AFailedFillDeletesItsOwnSheetAndIsAskedAgainOnlyOnceItsViewChanged) {
    ScriptedUiScope ui;
    FakeFilter filter;
    SheetBuilder builder(Settings(&filter));
    FakeChart a(Recording(1, 10), "/d/a.hst"), b(Recording(1, 10), "/d/b.hst");
    a.View = Zoomed(a.Device, a.Name, 2.2, 2.8);  // no sample in view
    Workbook book;
    SheetRowStore store;
    builder.Activate(book, store, {&a, &b}, "/d/a.hst");
    ASSERT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.SheetName(1), "b.hst");
    EXPECT_EQ(book.Text(1, 1), "/d/b.hst");
    EXPECT_EQ(store.Captions(), std::vector<std::string>{"/d/b.hst"});
    EXPECT_EQ(filter.Presets.size(), 1u);  // b's
    EXPECT_EQ(ui.MessageTexts().size(), 1u);  // a has no samples in view

    // Later activations neither ask the filter nor tell it again; b keeps its sheet.
    filter.Presets.clear();
    ui.Clear();
    builder.Activate(book, store, {&a, &b}, "/d/a.hst");
    builder.Activate(book, store, {&a, &b}, "/d/b.hst");
    EXPECT_TRUE(filter.Presets.empty());
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.SheetName(1), "b.hst");

    // Its view changed onto samples: every sheet is filled once more and a has its own again.
    a.ZoomTo(2, 5);
    builder.Activate(book, store, {&a, &b}, "/d/a.hst");
    EXPECT_EQ(filter.Presets.size(), 2u);
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), "a.hst");
    ASSERT_EQ(ui.MessageTexts().size(), 1u);  // only the zoomed view's first acquisition
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Primeira Aquisição: ")));
}

TEST(SheetBuilder, TheOnlyWindowFailingLeavesOneEmptySheet) {
    ScriptedUiScope ui;
    FakeFilter filter;
    SheetBuilder builder(Settings(&filter));
    FakeChart a(Recording(1, 10), "/d/a.hst");
    Workbook book;
    SheetRowStore store;
    builder.Activate(book, store, {&a}, "/d/a.hst");
    ASSERT_NE(store.ForSheet("/d/a.hst"), nullptr);
    a.ZoomTo(2.2, 2.8);
    builder.Activate(book, store, {&a}, "/d/a.hst");
    EXPECT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.Text(1, 1), "");
    EXPECT_TRUE(store.Empty());
}

TEST(SheetBuilder, TheOldestTableTakesOnlyOldestWindows) {
    ScriptedUiScope ui;
    SheetBuilder builder(Settings(nullptr, true));
    FakeChart newer(Recording(1, 5), "/d/n.hst"), o1(Recording(1, 4), "/d/o1.hst", true),
        o2(Recording(1, 6), "/d/o2.hst", true);
    Workbook book;
    SheetRowStore store;
    builder.Activate(book, store, {&newer, &o1, &o2}, "/d/o1.hst");
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), "o1.hst");
    EXPECT_EQ(book.SheetName(2), "o2.hst");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{kMixed});
    EXPECT_EQ(store.ForSheet("/d/o2.hst")->Rows.size(), 6u);
}

TEST(SheetBuilder, AWindowOpenedBesideOneWithoutSamplesTakesTheEmptySheetAndANewTableTriesAgain) {
    ScriptedUiScope ui;
    FakeFilter filter;
    SheetBuilder builder(Settings(&filter));
    FakeChart a(Recording(1, 10), "/d/a.hst"), b(Recording(1, 10), "/d/b.hst");
    a.View = Zoomed(a.Device, a.Name, 2.2, 2.8);
    Workbook book;
    SheetRowStore store;
    builder.Activate(book, store, {&a}, "/d/a.hst");
    EXPECT_EQ(book.Text(1, 1), "");
    ui.Clear();
    builder.Activate(book, store, {&a, &b}, "/d/a.hst");
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.Text(1, 1), "/d/b.hst");
    EXPECT_EQ(filter.Presets.size(), 1u);

    // A table opened afresh fills every window once more, and says so.
    SheetBuilder fresh(Settings(&filter));
    Workbook freshBook;
    fresh.Activate(freshBook, store, {&a, &b}, "/d/a.hst");
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(freshBook.SheetName(1), "b.hst");
}

TEST(SheetBuilder, AWindowOpenedLaterIsFilledAloneAndItsSheetIsInView) {
    ScriptedUiScope ui;
    FakeFilter filter;
    SheetBuilder builder(Settings(&filter));
    FakeChart x(Recording(2, 10), "/d/x.hst"), y(Recording(3, 4), "/d/y.hst");
    Workbook book;
    SheetRowStore store;
    builder.Activate(book, store, {&x}, "/d/x.hst");
    filter.Presets.clear();

    // y opened and active (first in the order): only its date filter is asked, and its sheet, the
    // first, is the one in view beside the memo describing it; x keeps its rows.
    EXPECT_EQ(builder.Activate(book, store, {&y, &x}, "/d/y.hst"), &y);
    ASSERT_EQ(filter.Presets.size(), 1u);
    EXPECT_NEAR(filter.Presets[0].second - filter.Presets[0].first, 3 * Second, Second / 10);  // y's range
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), "y.hst");
    EXPECT_EQ(book.SheetName(2), "x.hst");
    EXPECT_EQ(book.CurrentSheet(), 1);
    EXPECT_EQ(book.Current().MaxRow, 5);
    EXPECT_EQ(store.ForSheet("/d/x.hst")->Rows.size(), 10u);

    // A zoom asks every window again; the sheet in view is the described window's.
    filter.Presets.clear();
    y.ZoomTo(1, 2);
    EXPECT_EQ(builder.Activate(book, store, {&x, &y}, "/d/x.hst"), &x);
    EXPECT_EQ(filter.Presets.size(), 2u);
    EXPECT_EQ(SheetCaption(book, book.CurrentSheet()), "/d/x.hst");
}
