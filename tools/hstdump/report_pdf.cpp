/*
 * Makes the report PDF for a recording without showing a window. It starts a Qt application, opens
 * the recording in a chart window through a standalone host and builds that window's preset table.
 * It then assembles the report from the dialog's texts, the window and the sheet, lays it out and
 * writes the PDF. Notices and errors go to stderr with an "hstdump: " prefix.
 */
#include "tools/hstdump/report_pdf.h"

#include "main/views/forms/file_chart_report_source.h"
#include "main/views/forms/file_chart_table.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/file_windows.h"
#include "main/views/forms/report_renderer.h"
#include "main/views/forms/standalone_file_host.h"
#include "main/views/report_assembly.h"
#include "platform/cp1252.h"
#include "tools/hstdump/preset_table.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>
#include <memory>

namespace {

// Texts in UTF-8: a path as the file system names it, an exception's text.
void Tell(const std::string& text) { std::cerr << "hstdump: " << text << "\n"; }

// The texts the report dialog shows when it opens: the saved ones, else its own title.
ReportTypedTexts DialogTexts() {
    // The default title stands unless saved texts are read; a read that throws is reported, and
    // the default is kept.
    ReportTypedTexts typed;
    typed.Title = ReportDefaultTitle;
    try {
        if (std::optional<ReportTypedTexts> saved = ReadReportSettings(ReportIniPath()))
            typed = *saved;
    } catch (const std::exception& e) {
        Tell(ReportIniPath() + ": " + e.what());
    }
    return typed;
}

}  // namespace

int WriteReportPdfOf(const std::string& path, HistoryGeneration generation, const std::string& out, int& argc,
                     char** argv) {
    // This must come before the QApplication constructor, which chooses the platform plug-in; a
    // platform the user already set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StandaloneFileHost host;
    const std::unique_ptr<FileChartWindow> window(NewFileWindow(generation, host));
    if (!window->OpenFile(path)) {
        std::cerr << "hstdump: " << path << ": the recording could not be opened in a chart window\n";
        return 1;
    }
    Workbook book;
    FileChartTable chart(*window);
    const SheetRows rows = BuildPresetTable(book, chart);

    // The temporary folder holds the picture file during assembly and is removed when it goes out
    // of scope; if it could not be made, an empty path is passed instead.
    const QTemporaryDir pictures;
    ReportAssemblyHooks hooks;
    hooks.Loadable = ReportPictureLoadable;
    hooks.Notice = Tell;
    FileChartReportSource source(*window);
    const ReportData data =
        AssembleReport(DialogTexts(), source, ReportSheet{rows.Heads, rows.Rows},
                       pictures.isValid() ? pictures.filePath("PictureTemp.bmp").toStdString() : std::string(), hooks);
    // On failure, `error` receives the writer's reason; the title is converted from code page 1252
    // for the PDF.
    if (std::string error;
        !WriteReportPdf(LayOutReport(data), QString::fromLocal8Bit(out.c_str()), Cp1252::ToQString(data.Title), error)) {
        std::cerr << "hstdump: " << out << ": the PDF could not be written: " << error << "\n";
        return 1;
    }
    return 0;
}
