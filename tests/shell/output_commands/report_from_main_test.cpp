/*
 * Opens two recordings through the menu, then adds a list-kind child whose fake table names the
 * first chart window's caption as its source and holds one sheet under that caption. It makes that
 * child active and replaces the report display with a callback that writes the document to a PDF
 * and notes its Picture2 path. It then runs the report command. The checks are that no message
 * appears, that the picture is 800 by 600, and that the PDF text carries the sheet's row, channel
 * and page count.
 */
#include "main/shell/forms/output_commands.h"
#include "main/views/forms/freport.h"
#include "main/views/forms/report_renderer.h"
#include "tests/views/chart_windows/chart_window_harness.h"
#include "tests/views/report/pdf_text.h"
#include "tests/views/report/report_fakes.h"

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// A widget that is both an MdiChild and a FakeTable, so the main window can host it while the test
// fills its sheets directly; Kind answers List.
class TableChild : public QWidget, public MdiChild, public FakeTable {
public:
    ChildKind Kind() const override { return ChildKind::List; }
};

using ReportFromMainTest = ChartWindowTest;

TEST_F(ReportFromMainTest, TheReportDescribesTheTablesChartWindowWithItsOwnPicture) {
    auto main = StartWithFileWindows();
    FileChartWindow* first = OpenThroughMenu(*main, WriteFile("first.hst", RecordingOf({{1, 2, 3}}), GenerationCurrent));
    FileChartWindow* second = OpenThroughMenu(*main, WriteFile("second.hst", RecordingOf({{7, 8}}), GenerationCurrent));
    ASSERT_TRUE(first && second);
    const std::string caption = first->windowTitle().toLocal8Bit().toStdString();

    // The source and the sheet key are both the first window's caption, not the second's, so the
    // report is expected to describe the first recording.
    auto* table = new TableChild;
    table->source = caption;
    table->sheets[caption] = {{"CH1"}, {{"10/03/2024 12:00:00.0", {"1.0"}}}};
    main->mdiArea()->addSubWindow(table)->show();
    // The frame just added is the last in subWindowList, so activating it puts the table in front,
    // as the next assertion checks.
    main->mdiArea()->setActiveSubWindow(main->mdiArea()->subWindowList().back());
    ASSERT_EQ(main->ActiveChildWidget(), table);

    QString pdf;
    std::string picture;
    // The form's output writes the document to a PDF under the temporary home and keeps the first
    // page's Picture2 path, or an empty string when there is none; Button1Click then produces the
    // report.
    main->Output().SetReportShower([&](TFormReport& form) {
        form.SetOutput([&](const ReportDocument& document, const QString& title) {
            pdf = home.path() + "/main-report.pdf";
            std::string error;
            ASSERT_TRUE(WriteReportPdf(document, pdf, title, error)) << error;
            picture = document.Pages.front().Find("Picture2") ? document.Pages.front().Find("Picture2")->PicturePath : "";
        });
        form.Button1Click();
    });
    // If neither callback ran, pdf stays empty and the next assertion stops the test.
    main->Output().Relatrios1Click();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ui.MessageTexts().empty());
    // An empty picture path loads a null QImage whose size cannot equal 800 by 600.
    EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(800, 600));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("10/03/2024 12:00:00")) << text.toStdString();  // the first acquisition
    EXPECT_TRUE(text.contains("CH1"));
    EXPECT_TRUE(text.contains("1 of 1"));
}

}  // namespace
