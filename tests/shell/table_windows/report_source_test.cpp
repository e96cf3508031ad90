// The data report describes the chart window its table window names: found by its caption, also
// an accented one, and with the rows of the view the window shows now; once its window is closed,
// the window of the sheet in view.

#include "main/shell/merge_join_commands.h"
#include "main/views/forms/urange.h"
#include "platform/cp1252.h"
#include "tests/shell/table_windows/table_harness.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {

// A source window of a merge or join as the commands hand it over: every series shown.
class ShownSource : public CombineChild {
public:
    ChildKind Kind() const override { return ChildKind::File; }
    std::string Name() const override { return "FormFile"; }
    bool SeriesShown(int series) const override { return series >= 0 && series < 20; }
    CDevice* Recording() const override { return nullptr; }
    void FormActivate() override {}
};

class ReportSourceTest : public TableHarness {
protected:
    // Opens the window a merge (mode 2) or join (mode 1) of the two recordings opens, under the
    // caption its command gives it.
    FileChartWindow* Combine(TFormMain& main, int16_t mode, const char* caption, CDevice& first, CDevice& second) {
        INCORP_GRAPH request;
        request.Mode = mode;
        request.Caption = Cp1252::FromUtf8(caption);
        request.Title = "Forno";
        request.Data1 = &first;
        request.Data2 = &second;
        request.Window1 = &shown;
        request.Window2 = &shown;
        main.OpenFileWindow({}, nullptr, 16, &request);
        return dynamic_cast<FileChartWindow*>(main.ActiveChildWidget());
    }

    ShownSource shown;
};

}  // namespace

TEST_F(ReportSourceTest, TheReportFindsItsWindowUnderAnAccentedCaption) {
    auto main = StartWithFilter();
    CDevice first = table_fixtures::Recording(2, 10);
    CDevice second = table_fixtures::Recording(2, 10);
    for (double& t : second.Times[0])
        t += 3600 * table_fixtures::Second;
    for (double& t : second.Times[1])
        t += 3600 * table_fixtures::Second;
    second.FirstTime += 3600 * table_fixtures::Second;
    second.LastTime += 3600 * table_fixtures::Second;

    struct Case {
        const char* caption;
        std::function<FileChartWindow*()> open;
        const char* lastRow;  // the last row's time stamp in the report
    };
    const Case cases[] = {
        {"Medição.hst", [&] { return Open(*main, "Medição.hst", GenerationCurrent); }, "10/03/2024 12:00:09.0"},
        {"Gráfico Sobreposição 1", [&] { return Combine(*main, MergeMode, "Gráfico Sobreposição 1", first, second); },
         "10/03/2024 12:00:09.0"},
        {"Gráfico Junção 1", [&] { return Combine(*main, JoinMode, "Gráfico Junção 1", first, second); },
         "10/03/2024 13:00:09.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        FileChartWindow* window = c.open();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->windowTitle().endsWith(QString::fromUtf8(c.caption)));
        TFormList* table = ShowTable(*main);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->SourceCaption(), window->windowTitle().toStdString());
        const QString text = ReportText(*main);
        EXPECT_TRUE(text.contains("TIMESTAMP")) << "no report";
        EXPECT_TRUE(text.contains(c.lastRow)) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Data Inicial: +10/03/2024 12:00:00"))) << text.toStdString();
        EXPECT_TRUE(ui.MessageTexts().empty());
        qobject_cast<QMdiSubWindow*>(table->parentWidget())->close();
    }
}

TEST_F(ReportSourceTest, ARangeFromTheZoomRangeDialogRefillsTheTableAndTheReport) {
    auto main = StartWithFilter();
    FileChartWindow* chart = Open(*main, "a.hst", GenerationCurrent, 2, 10);
    ASSERT_NE(chart, nullptr);
    TFormList* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    const std::string caption = chart->windowTitle().toStdString();
    EXPECT_TRUE(QRegularExpression("Numero de Registros: +10\\n").match(ReportText(*main)).hasMatch());

    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(chart->parentWidget()));
    TFormRange range;
    range.FormShow(chart);
    range.Field(3)->setText("12:00:04");
    range.ButtonOKClick(chart);
    filter.Presets.clear();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(table->parentWidget()));
    EXPECT_EQ(filter.Presets.size(), 1u);
    ASSERT_TRUE(table->SheetOf(caption).has_value());
    EXPECT_EQ(table->SheetOf(caption)->Rows.size(), 5u);
    const QString text = ReportText(*main);
    EXPECT_TRUE(QRegularExpression("Numero de Registros: +5\\n").match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains("12:00:05.0"));
}

// A chart window closed with its title-bar button (which activates it first) while its table
// stays open: the table and its report describe the window of the sheet in view, not the closed one.
TEST_F(ReportSourceTest, AClosedChartLeavesTheTableAndTheReportToTheSheetInView) {
    struct Case {
        const char* what;
        bool tableAfterSecond;  // the second window opens after the table was built: it has no sheet
        int closed;             // 0 or 1: which of the two windows is closed
    };
    const Case cases[] = {
        {"the first of two sheets closed", false, 0},
        {"the second of two sheets closed", false, 1},
        {"a window without a sheet closed", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto main = StartWithFilter();
        FileChartWindow* charts[2] = {Open(*main, "Estufa Açúcar.hst", GenerationCurrent), nullptr};
        TFormList* table = nullptr;
        if (c.tableAfterSecond)
            table = ShowTable(*main);
        charts[1] = Open(*main, "Secador Pé.hst", GenerationCurrent, 3, 6);
        if (!c.tableAfterSecond)
            table = ShowTable(*main);
        ASSERT_TRUE(charts[0] && charts[1] && table);
        QMdiSubWindow* closing = qobject_cast<QMdiSubWindow*>(charts[c.closed]->parentWidget());
        main->mdiArea()->setActiveSubWindow(closing);
        ASSERT_EQ(table->SourceCaption(), charts[c.closed]->windowTitle().toStdString());
        const QString kept = charts[1 - c.closed]->windowTitle();
        closing->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(main->FormListWindow, table);
        EXPECT_EQ(table->SourceCaption(), kept.toStdString());
        EXPECT_TRUE(table->MemoInfo()->toPlainText().contains(QString::fromUtf8("Nome do Arquivo:    ") + kept + "\n"))
            << table->MemoInfo()->toPlainText().toStdString();
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(table->parentWidget()));
        const QString text = ReportText(*main);
        EXPECT_TRUE(text.contains("TIMESTAMP")) << "no report";
        EXPECT_TRUE(QRegularExpression(kept.contains("Secador") ? "Numero de Registros: +6\\n" : "Numero de Registros: +10\\n")
                        .match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(ui.MessageTexts().empty());
        ui.Clear();
    }
}
