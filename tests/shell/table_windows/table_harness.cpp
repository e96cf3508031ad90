/*
 * Renders the active table window's report to a PDF in the test folder and returns that PDF's
 * text, by replacing the report's shower and output so the "Gerar Relatório" press writes the
 * file.
 */
#include "tests/shell/table_windows/table_harness.h"

#include "main/shell/forms/output_commands.h"
#include "main/views/forms/freport.h"
#include "main/views/forms/report_renderer.h"
#include "tests/views/report/pdf_text.h"

#include <QFile>

QString TableHarness::ReportText(TFormMain& main) {
    const QString pdf = folder.filePath("report.pdf");
    // Removed first, so a PDF left by an earlier call is never read when this call writes none.
    QFile::remove(pdf);
    bool written = false;
    main.Output().SetReportShower([&](TFormReport& form) {
        form.SetOutput([&](const ReportDocument& document, const QString& title) {
            std::string error;
            written = WriteReportPdf(document, pdf, title, error);
            EXPECT_TRUE(written) << error;
        });
        form.Button1Click();
    });
    main.Output().Relatrios1Click();
    return written ? PdfText(pdf) : QString();
}
