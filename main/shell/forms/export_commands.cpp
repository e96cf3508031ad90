/*
 * Runs the File menu's text export, export of the selection and import. An export builds a heading
 * from the active chart window's recording into the global g_ExportHeading and proposes a name
 * from the window's title. It then asks for a path and has the user confirm a name that cp1252
 * cannot hold. Finally it writes either the whole recording or only the chart's bottom-axis range.
 * Import only shows a message after a file is chosen.
 */
#include "main/shell/forms/export_commands.h"

#include "main/history/export_heading.h"
#include "main/history/history_texts.h"
#include "main/history/save_recording.h"
#include "main/shell/file_command_names.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/file_chart_window.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

ExportHeading g_ExportHeading;

void ExportCommands::ItemExportClick() { Export(false); }

void ExportCommands::ItemExpSelClick() { Export(true); }

void ExportCommands::Export(bool range) {
    const UserJob job;
    Ui::FileRequest request;
    request.caption = Cp1252::ToQString(main_.Messages[43]);
    request.filter = Cp1252::ToQString(main_.Messages[44]);
    // Without any file window the command does nothing, not even show a message.
    if (main_.FileWindowCount == 0)
        return;
    MdiChild* active = main_.ActiveChild();
    auto* window = dynamic_cast<FileChartWindow*>(main_.ActiveChildWidget());
    if (!window || !window->Recording()) {
        // Export says so for anything but a table; Export Selection only for a table.
        const bool table = active && IsTable(active->Kind());
        // Example: Export on a table window, or Export Selection on a chart without a recording,
        // returns without a message.
        if (range ? table : !table)
            ShowMessageText(main_.Messages[4]);
        return;
    }
    const CDevice& recording = *window->Recording();
    const HistoryGeneration generation = window->Policy().Generation;
    // The global heading is rebuilt before the file dialog opens, so it is replaced even when the
    // user then cancels.
    g_ExportHeading = ComposeExportHeading(recording, generation, range, g_HistoryTexts.ColumnTemplate);
    const std::string caption = PathText::FromWidget(window->windowTitle());
    request.fileName = QString::fromLocal8Bit(ProposedExportName(caption, ".txt").c_str());
    request.defaultExt = QStringLiteral("txt");
    request.completion = Ui::Completion::UnlessContained;
    const auto answer = Ui::Get().SaveFile(request);
    if (!answer)
        return;
    const std::string path = PathText::FromWidget(answer->path);
    if (!ExportedNameAgreed(path))
        return;
    if (range) {
        // Only the span between the bottom axis's current minimum and maximum is written.
        const ChartAxes axes = window->Axes();
        ExportFileWindowTextRange(path, recording, generation, axes.Bottom.Min, axes.Bottom.Max, g_ExportHeading);
    } else {
        // The whole-recording export is given the system's decimal separator; the range export is
        // passed none.
        ExportFileWindowText(path, recording, generation, g_ExportHeading, NumberText::SystemDecimalSeparator());
    }
}

// The export names its own file in its header, a cp1252 text: a name cp1252 cannot hold is asked about
// here, showing the name the file will hold.
bool ExportCommands::ExportedNameAgreed(const std::string& path) const {
    // Example: a path holding a character outside cp1252 yields a different stored text, so the
    // user is asked; an identical one passes without a question.
    const std::string stored = ExportedPathText(path);
    if (stored == path)
        return true;
    const QString question =
        QString::fromUtf8("O nome \"%1\" possui caracteres que o arquivo texto não pode guardar; nele o arquivo "
                          "será chamado \"%2\". Exportar assim?")
            .arg(PathText::ToWidget(path), PathText::ToWidget(stored));
    // Any answer other than Yes cancels the export.
    return Ui::Get().Ask(Ui::Icon::Question, Cp1252::ToQString(main_.Messages[Msg::Attention]), question,
                         Ui::Buttons::YesNo) == Ui::Answer::Yes;
}

void ExportCommands::ItemImportClick() {
    Ui::FileRequest request;
    request.caption = QString::fromUtf8("Importar de");
    request.filter = QString::fromUtf8("Arquivo Texto (*.txt)|*.txt");
    // The chosen file is never read; only message 5 is shown.
    if (Ui::Get().OpenFile(request))
        ShowMessageText(main_.Messages[5]);
}
