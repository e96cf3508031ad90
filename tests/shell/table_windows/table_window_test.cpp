/*
 * Drives the table window through the main window's commands and checks the workbook, tab bar,
 * memo, per-sheet rows and date-filter questions it produces. Each test starts a main window with
 * the harness's fake filter, opens chart windows over freshly written recordings, then triggers
 * ItemList, activates frames through the MDI area or closes them. Each range question the table
 * asks is recorded in filter.Presets, so its count shows how many builds ran. Closed frames are
 * deleted later, so tests flush DeferredDelete events before checking FormListWindow or the sample
 * store.
 */
#include "main/shell/forms/output_commands.h"
#include "main/shell/forms/table_commands.h"
#include "main/views/forms/freport.h"
#include "main/views/forms/frozen_table_view.h"
#include "main/views/forms/ulist.h"
#include "main/views/forms/workbook_view.h"
#include "main/views/table_rows.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "tests/shell/table_windows/table_harness.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>

namespace {

class TableWindowTest : public TableHarness {
protected:
    // Each child widget sits inside a QMdiSubWindow, and activating or closing acts on that frame
    // rather than on the widget.
    static QMdiSubWindow* Frame(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    // Goes through the MDI area rather than calling FormActivate, so the main window's own
    // activation handling runs.
    static void Activate(TFormMain& main, QWidget* w) { main.mdiArea()->setActiveSubWindow(Frame(w)); }
};

// Expected once when the table is built over windows of the oldest and newer generations together.
const QString kMixed = QString::fromUtf8(
    "Os arquivos abertos são de versões diferentes. Nem todas as tabelas de dados podem ser apresentadas na mesma "
    "janela.");

}  // namespace

TEST_F(TableWindowTest, TableCommandOpensTheWindowWithASheetMemoAndPicture) {
    auto main = StartWithFilter();
    FileChartWindow* chart = Open(*main, "forno.hst", GenerationCurrent);
    ASSERT_NE(chart, nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(main->ActiveChildWidget(), table);
    EXPECT_EQ(table->Kind(), ChildKind::List);
    // One build asks the filter for its range once.
    EXPECT_EQ(filter.Presets.size(), 1u);
    Workbook& book = table->Book();
    ASSERT_EQ(book.NumSheets(), 1);
    EXPECT_EQ(book.SheetName(1), "forno.hst");
    // MaxRow 11: one heading row plus the ten samples of the default recording.
    EXPECT_EQ(book.Current().MaxRow, 11);
    EXPECT_EQ(table->BookData()->Tabs()->tabText(0), "forno.hst");
    EXPECT_TRUE(table->MemoInfo()->toPlainText().startsWith(QString::fromUtf8("Título: Forno\nNome do Arquivo:    ")));
    EXPECT_EQ(table->InfoCaption, table->SourceCaption());
    const SheetRows* rows = main->Amostras.ForSheet(table->SourceCaption());
    ASSERT_NE(rows, nullptr);
    // Ten rows against MaxRow 11: the stored rows leave out the heading.
    EXPECT_EQ(rows->Rows.size(), 10u);
    EXPECT_EQ(rows->Heads, (std::vector<std::string>{"T1", "T2"}));
    // The build also writes a bitmap into the application's writable folder.
    EXPECT_TRUE(QFileInfo::exists(
        QString::fromStdString(AppPaths::WritableFile(AppProgram::Plotmira, "PictureTemp.bmp"))));

    // Table again from a second chart window reuses the window, which takes its caption.
    FileChartWindow* second = Open(*main, "secador.hst", GenerationV181);
    ASSERT_NE(second, nullptr);
    Trigger(*main, "ItemList");
    EXPECT_EQ(main->FormListWindow, table);
    // A sheet per chart window, in the order of the main window's children (the active one first).
    ASSERT_EQ(book.NumSheets(), 2);
    EXPECT_EQ(book.SheetName(1), "secador.hst");
    EXPECT_EQ(book.SheetName(2), "forno.hst");
    EXPECT_EQ(table->SourceCaption(), second->windowTitle().toStdString());
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(TableWindowTest, TableOnASecondRecordingAsksItsRangeOnceAndShowsItsOwnRows) {
    auto main = StartWithFilter();
    FileChartWindow* first = Open(*main, "forno.hst", GenerationCurrent, 2, 10);
    ASSERT_NE(first, nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    FileChartWindow* second = Open(*main, "secador.hst", GenerationCurrent, 3, 4);
    ASSERT_NE(second, nullptr);
    filter.Presets.clear();
    ASSERT_EQ(ShowTable(*main), table);
    // One date filter, preset with the second recording's range.
    ASSERT_EQ(filter.Presets.size(), 1u);
    // The preset spans the first to the last sample: four one-second samples span 3 seconds,
    // checked to a tenth of a second.
    EXPECT_NEAR(filter.Presets[0].second - filter.Presets[0].first, 3 * table_fixtures::Second,
                table_fixtures::Second / 10);
    // The memo and the sheet in view both describe it.
    const std::string caption = second->windowTitle().toStdString();
    EXPECT_EQ(table->InfoCaption, caption);
    Workbook& book = table->Book();
    EXPECT_EQ(SheetCaption(book, book.CurrentSheet()), caption);
    // MaxRow 5: the heading plus the four samples.
    EXPECT_EQ(book.Current().MaxRow, 5);
    // T1 sits in column 4, so with three channels the third head, T3, lands in column 6 of the
    // heading row.
    EXPECT_EQ(book.Text(1, 6), "T3");
    // Tabs count from 0, sheets from 1.
    EXPECT_EQ(table->BookData()->Tabs()->currentIndex(), book.CurrentSheet() - 1);

    // Table on the first recording again: nothing changed, nothing asked; its own sheet and memo.
    filter.Presets.clear();
    Activate(*main, first);
    ASSERT_EQ(ShowTable(*main), table);
    // No preset: the first recording's sheet is shown again without a rebuild.
    EXPECT_TRUE(filter.Presets.empty());
    EXPECT_EQ(table->InfoCaption, first->windowTitle().toStdString());
    EXPECT_EQ(SheetCaption(book, book.CurrentSheet()), table->InfoCaption);
    EXPECT_EQ(book.Current().MaxRow, 11);
}

TEST_F(TableWindowTest, ZoomingAChartRefillsOnTheNextActivationAndOldestWindowsGetNoSheet) {
    auto main = StartWithFilter();
    FileChartWindow* a = Open(*main, "a.hst", GenerationCurrent);
    FileChartWindow* old = Open(*main, "o.hst", GenerationOldest);
    FileChartWindow* b = Open(*main, "b.hst", GenerationCurrent);
    ASSERT_TRUE(a && old && b);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    // Three chart windows but two sheets: the oldest-generation window gets none.
    EXPECT_EQ(table->Book().NumSheets(), 2);
    const auto messages = ui.MessageTexts();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kMixed), 1);

    filter.Presets.clear();
    Activate(*main, a);
    a->ZoomIn();
    EXPECT_EQ(table->SourceCaption(), a->windowTitle().toStdString());  // activation hands the caption over
    Activate(*main, table);
    // The count covers every range question asked across the zoom and the two activations since
    // clearing.
    EXPECT_EQ(filter.Presets.size(), 2u);
    // The refill consumed the zoom's view-changed flag.
    EXPECT_FALSE(a->GetViewChanged());
    EXPECT_EQ(table->InfoCaption, a->windowTitle().toStdString());

    // Graphic brings the chart window the table describes forward.
    Trigger(*main, "ItemGraphic");
    EXPECT_EQ(main->ActiveChildWidget(), a);
}

TEST_F(TableWindowTest, ClosingChartWindowsDropsTheirSheetsAndTheLastClosesTheTable) {
    auto main = StartWithFilter();
    FileChartWindow* a = Open(*main, "a.hst", GenerationCurrent);
    FileChartWindow* b = Open(*main, "b.hst", GenerationCurrent);
    ASSERT_TRUE(a && b);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    const std::string captionA = a->windowTitle().toStdString();
    Frame(a)->close();
    // Closing one of several chart windows minimizes the table instead of closing it.
    EXPECT_TRUE(Frame(table)->isMinimized());
    EXPECT_EQ(table->Book().NumSheets(), 1);
    EXPECT_EQ(table->Book().SheetName(1), "b.hst");
    // The closed window's rows leave the sample store with its sheet.
    EXPECT_EQ(main->Amostras.ForSheet(captionA), nullptr);
    Frame(b)->close();
    // The frames are deleted later; flushing DeferredDelete lets the table's own closing finish
    // before FormListWindow is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->FormListWindow, nullptr);
    EXPECT_TRUE(main->Amostras.Empty());
    EXPECT_EQ(OpenWindowCount(*main), 0);
}

TEST_F(TableWindowTest, TheOldestGenerationHasItsOwnTableWithoutFilter) {
    auto main = StartWithFilter();
    FileChartWindow* old = Open(*main, "o.hst", GenerationOldest, 16, 5);
    ASSERT_NE(old, nullptr);
    Trigger(*main, "ItemList");
    // The oldest generation's table is held apart, in FormListOldWindow, and is built without
    // asking the filter.
    auto* table = dynamic_cast<TFormList*>(main->FormListOldWindow);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Kind(), ChildKind::ListOld);
    EXPECT_TRUE(filter.Presets.empty());
    // MaxRow 6: the heading plus five samples.
    EXPECT_EQ(table->Book().Current().MaxRow, 6);
    // The full memo with all sixteen channels.
    const QStringList lines = table->MemoInfo()->toPlainText().split('\n');
    EXPECT_TRUE(lines.last().startsWith("16   ")) << lines.last().toStdString();

    // Table on a newer window while only the oldest table exists: nothing more.
    FileChartWindow* newer = Open(*main, "n.hst", GenerationCurrent);
    ASSERT_NE(newer, nullptr);
    Trigger(*main, "ItemList");
    // While only the oldest table exists, the command builds no table for the newer window.
    EXPECT_EQ(main->FormListWindow, nullptr);
}

TEST_F(TableWindowTest, TheFilterClosedWithoutOkLeavesTheHeadingRow) {
    auto main = StartWithFilter();
    filter.Scripted = true;  // closed: no pair
    ASSERT_NE(Open(*main, "a.hst", GenerationCurrent), nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    // With no pair from the filter only the heading row is written, T1 still in column 4.
    EXPECT_EQ(table->Book().Current().MaxRow, 1);
    EXPECT_EQ(table->Book().Text(1, 4), "T1");
}

TEST_F(TableWindowTest, TheFilterDialogReactivatingTheTableDoesNotStartASecondBuild) {
    auto main = StartWithFilter();
    FileChartWindow* chart = Open(*main, "a.hst", GenerationCurrent);
    ASSERT_NE(chart, nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    chart->ZoomIn();
    filter.Presets.clear();
    filter.OnChoose = [&] { table->FormActivate(); };  // the dialog's closing activates the table again
    table->FormActivate();
    // One preset although FormActivate re-entered during the question: the nested activation
    // starts no second build.
    EXPECT_EQ(filter.Presets.size(), 1u);
    EXPECT_FALSE(chart->GetViewChanged());
}

TEST_F(TableWindowTest, TheReportAndCopyCommandsTakeTheSheetOfTheDescribedWindow) {
    auto main = StartWithFilter();
    FileChartWindow* a = Open(*main, "a.hst", GenerationCurrent, 2, 10);
    FileChartWindow* b = Open(*main, "b.hst", GenerationCurrent, 3, 4);
    ASSERT_TRUE(a && b);
    Trigger(*main, "ItemList");  // b is active: the table describes b
    auto* table = dynamic_cast<TFormList*>(main->FormListWindow);
    ASSERT_NE(table, nullptr);
    std::string reported;
    // The shower is replaced so the report form is not shown; only the caption it was given is
    // kept.
    main->Output().SetReportShower([&](TFormReport& form) { reported = form.SourceCaption; });
    main->Output().Relatrios1Click();
    EXPECT_EQ(reported, b->windowTitle().toStdString());
    // b's own rows and heads, though a's sheet was filled after it.
    const auto sheet = table->SheetOf(reported);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->Heads, (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(sheet->Rows.size(), 4u);

    table->Book().SetSheet(1);
    // Row 1, column 2 to row 2, column 4, written as B1:D2.
    table->Book().SetSelection({1, 2, 2, 4});
    EXPECT_EQ(table->SelectionText(), "B1:D2");
    main->Output().ItemCopyClick();
    // The copy joins cells with tabs and rows with CRLF, with no line break after the last row:
    // the heading's Data, Hora and T1, then the first sample.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Data\tHora\tT1\r\n10/03/2024\t12:00:00.0\t0.0");
}

TEST_F(TableWindowTest, ClosingAWindowLeavesATableWhoseOnlySheetIsAnotherWindowsOpen) {
    auto main = StartWithFilter();
    FileChartWindow* a = Open(*main, "a.hst", GenerationCurrent);
    ASSERT_NE(a, nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    // b opens after the table was built: it has no sheet yet.
    FileChartWindow* b = Open(*main, "b.hst", GenerationCurrent);
    ASSERT_NE(b, nullptr);
    // b has no sheet, so its closing leaves a's sheet and rows in place.
    Frame(b)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->FormListWindow, table);
    EXPECT_EQ(table->Book().SheetName(1), "a.hst");
    EXPECT_NE(main->Amostras.ForSheet(a->windowTitle().toStdString()), nullptr);
    // The table is still minimized, as after any chart window's closing that leaves it open.
    EXPECT_TRUE(Frame(table)->isMinimized());
    // Its own window's closing closes it.
    Frame(a)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->FormListWindow, nullptr);
}

TEST_F(TableWindowTest, AChartZoomedOntoNoSampleIsToldOnceAndNotAtEveryActivation) {
    auto main = StartWithFilter();
    FileChartWindow* a = Open(*main, "a.hst", GenerationCurrent);
    FileChartWindow* b = Open(*main, "b.hst", GenerationCurrent);
    ASSERT_TRUE(a && b);
    using table_fixtures::Second;
    // The dragged span lies between 0.2 and 0.8 seconds past sample 2, so with one-second samples
    // it holds none.
    a->ZoomToDrag(SampleTime(2) + 0.2 * Second, SampleTime(2) + 0.8 * Second, 0, 100);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    // The empty range is reported once, when the table is built.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(filter.Presets.size(), 1u);
    ui.Clear();
    filter.Presets.clear();
    // Two rounds of switching away and back must neither repeat the message nor ask the filter
    // again.
    for (int i = 0; i < 2; ++i) {
        Activate(*main, a);
        Activate(*main, table);
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(filter.Presets.empty());
    // a keeps no sheet while its view holds no sample.
    EXPECT_EQ(table->Book().NumSheets(), 1);
    // Zoomed back onto its samples it has its sheet again.
    Activate(*main, a);
    a->Zoom100();
    Activate(*main, table);
    // After Zoom100 the next activation builds a's sheet again.
    EXPECT_EQ(table->Book().NumSheets(), 2);
}

TEST_F(TableWindowTest, TheDateAndTimeColumnsStayInViewWhenTheSheetScrollsSideways) {
    auto main = StartWithFilter();
    ASSERT_NE(Open(*main, "a.hst", GenerationCurrent, 16, 10), nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    // Made narrow so sixteen value columns overflow and the sheet gets a horizontal scroll range.
    Frame(table)->resize(420, 320);
    // Events are processed so the resize is laid out before the scroll bar is read.
    QCoreApplication::processEvents();
    FrozenTableView* sheet = table->BookData()->Table();
    ASSERT_GT(sheet->horizontalScrollBar()->maximum(), 0);
    // Scrolled fully right, so any column not frozen at the left has moved out of the main view.
    sheet->horizontalScrollBar()->setValue(sheet->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();

    // The view under a point of the sheet, and the column it shows there.
    auto columnAt = [sheet](const QPoint& point) {
        QWidget* under = sheet->childAt(point);
        while (under && !qobject_cast<QTableView*>(under))
            under = under->parentWidget();
        auto* view = qobject_cast<QTableView*>(under);
        return view ? view->indexAt(view->viewport()->mapFrom(sheet, point)).column() : -1;
    };
    // The x where the first column starts: past the vertical header and the frame.
    const int left = sheet->verticalHeader()->width() + sheet->frameWidth();
    // A y two pixels into the row below the first one, below the horizontal header.
    const int y = sheet->horizontalHeader()->height() + sheet->frameWidth() + sheet->rowHeight(0) + 2;
    // After scrolling, the date and time columns still answer at the left edge, so they come from
    // the frozen view.
    EXPECT_EQ(columnAt({left + 4, y}), 1);  // the date
    EXPECT_EQ(columnAt({left + sheet->columnWidth(1) + 4, y}), 2);  // the time
    // Past the two frozen columns, the point lands on the scrolled value columns, well beyond
    // column 3.
    EXPECT_GT(columnAt({left + sheet->columnWidth(1) + sheet->columnWidth(2) + 4, y}), 3);  // scrolled values
    // Row 1, column 1 of the frozen view's model holds the first sample's date.
    EXPECT_EQ(sheet->FrozenView()->model()->index(1, 1).data().toString(), "10/03/2024");
}
