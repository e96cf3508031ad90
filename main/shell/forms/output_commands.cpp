/*
 * Carries out the main window's print, printer set-up, copy, report, quick-guide and help
 * commands. Each command takes the active MDI child from the host callbacks and classifies it by
 * ChildKind. Charts go to image printing or the clipboard, and tables to memo text, sheet printing
 * or copying; other cases get a message table entry. The one QPrinter held here keeps the choices
 * from Setup and from earlier print dialogs for later prints. The dialogs, URL opener and report
 * display can be replaced so that tests can answer them.
 */
#include "main/shell/forms/output_commands.h"

#include "main/frame/child_window.h"
#include "main/frame/language.h"
#include "main/shell/forms/print_pages.h"
#include "main/views/forms/file_chart_report_source.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/freport.h"
#include "main/views/table_access.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/ui.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/user_job.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

// PrintToFile is offered whenever page numbers or the selection are offered; the range is preset
// to the selection when it is offered, and to all pages otherwise.
bool QtPrinterDialogs::Print(QPrinter& printer, const Options& options, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, options.pageNumbers);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, options.selection);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, options.pageNumbers || options.selection);
    dialog.setPrintRange(options.selection ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    UserJob::DialogOpens();
    return dialog.exec() == QDialog::Accepted;
}

void QtPrinterDialogs::Setup(QPrinter& printer, QWidget* parent) {
    // The print dialog without the choices of one print (range, selection): its printer list and
    // properties are the set-up, and its button confirms them instead of printing.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(
        Cp1252::ToQString(Translated(6, Cp1252::FromUtf8("Configurar Im&pressora"))).remove(QLatin1Char('&')));
    // setOptions replaces every option, so page range and selection are not offered here.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The buttons are relabelled with translated text; if the button box or a button is not found,
    // Qt's own label stays.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(Cp1252::ToQString(Translated(104, "&OK")));
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->setText(Cp1252::ToQString(Translated(105, "&Cancelar")));
    }
    // The result is ignored, because on confirmation the dialog has already written the choices
    // into printer.
    dialog.exec();
}

// A null dialogs pointer falls back to the Qt dialogs, and an empty opener to
// QDesktopServices::openUrl; reports are shown modally by default.
OutputCommands::OutputCommands(OutputCommandsHost host, std::unique_ptr<PrinterDialogs> dialogs, UrlOpener opener)
    : host_(std::move(host)),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtPrinterDialogs>()),
      opener_(opener ? std::move(opener) : UrlOpener(&QDesktopServices::openUrl)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      showReport_([](TFormReport& form) { form.exec(); }) {}

OutputCommands::~OutputCommands() = default;

void OutputCommands::ShowMessage(int index) const {
    // Looks the index up in the host's message table, so host_.messages must be set.
    Ui::Get().Message(Ui::Icon::None, QString(), Cp1252::ToQString((*host_.messages)[static_cast<std::size_t>(index)]));
}

namespace {
ChildKind KindOf(QWidget* window) {
    // A null window or one that is not an MdiChild counts as Other.
    auto* child = dynamic_cast<MdiChild*>(window);
    return child ? child->Kind() : ChildKind::Other;
}
}  // namespace

void OutputCommands::ItemPrintClick() {
    const UserJob job;
    QWidget* window = host_.activeChild();
    if (!window) {
        ShowMessage(8);
        return;
    }
    // Only std::exception is caught; a printer the painter cannot start on throws runtime_error
    // from the page printing code and ends here.
    try {
        const ChildKind kind = KindOf(window);
        auto* table = dynamic_cast<TableWindowAccess*>(window);
        if (kind == ChildKind::Graph || IsFileChart(kind)) {
            // The range is reset to all pages on every chart print, so a selection range left by a
            // sheet print does not carry over.
            printer_->setPrintRange(QPrinter::AllPages);
            if (dialogs_->Print(*printer_, {.pageNumbers = true}, host_.frame))
                PrintWindowImage(*window, *printer_);
        } else if (IsTable(kind) && table) {
            PrintTable(*table);
        } else {
            ShowMessage(7);
        }
    } catch (const std::exception&) {
        Ui::Get().Message(Ui::Icon::None, QString(), QStringLiteral("Erro ao Imprimir"));
    }
}

void OutputCommands::PrintTable(TableWindowAccess& table) {
    // With the memo focused, the memo's lines are printed as text under the document name taken
    // from message 6, instead of the sheet.
    if (table.MemoHasFocus()) {
        printer_->setPrintRange(QPrinter::AllPages);
        if (dialogs_->Print(*printer_, {.pageNumbers = true}, host_.frame))
            PrintTextLines(table.MemoLines(), Cp1252::ToQString((*host_.messages)[6]), *printer_);
        return;
    }
    // Only a ':' in the selection text turns on the range; a selection text such as "A1:C5" offers
    // and presets Selection without page numbers, while "B2" presets all pages with page numbers.
    const bool range = table.SelectionText().find(':') != std::string::npos;
    printer_->setPrintRange(range ? QPrinter::Selection : QPrinter::AllPages);
    PrinterDialogs::Options options;
    options.selection = range;
    options.pageNumbers = !range;
    // Whatever the choice, the whole used sheet is printed, in the orientation the printer has now.
    if (dialogs_->Print(*printer_, options, host_.frame))
        PrintSheet(table, *printer_);
}

void OutputCommands::ItemConfigPrinterClick() { dialogs_->Setup(*printer_, host_.frame); }

void OutputCommands::ItemCopyClick() {
    QWidget* window = host_.activeChild();
    if (!window) {
        ShowMessage(13);
        return;
    }
    const ChildKind kind = KindOf(window);
    auto* table = dynamic_cast<TableWindowAccess*>(window);
    // The clipboard gets the window as it is on screen, not the white-background image that
    // printing uses.
    if (kind == ChildKind::Graph || IsFileChart(kind))
        QApplication::clipboard()->setImage(window->grab().toImage());
    else if (IsTable(kind) && table)
        table->CopySelection();
    else
        ShowMessage(12);
}

void OutputCommands::Relatrios1Click() {
    // Without any file window the command does nothing at all, not even a message.
    if (host_.fileWindowCount() == 0)
        return;
    QWidget* window = host_.activeChild();
    const ChildKind kind = KindOf(window);
    if (IsFileChart(kind)) {
        ShowMessage(77);
        return;
    }
    auto* table = dynamic_cast<TableWindowAccess*>(window);
    if (!IsTable(kind) || !table)
        return;
    // One source is made for each stored-recording chart window, in window order; the list lambda
    // captures sources by reference, so showReport_ must finish with the form before this function
    // returns.
    std::vector<std::unique_ptr<FileChartReportSource>> sources;
    for (QWidget* child : host_.children())
        if (auto* chart = dynamic_cast<FileChartWindow*>(child))
            sources.push_back(std::make_unique<FileChartReportSource>(*chart));
    TFormReport form(table->SourceCaption(), table, [&sources] {
        std::vector<ReportSourceWindow*> list;
        for (const auto& source : sources)
            list.push_back(source.get());
        return list;
    }, host_.frame);
    showReport_(form);
}

void OutputCommands::GuiaRpido1Click() {
    // The loaded-language flag chooses which tutorial video is looked for.
    const char* video = g_LanguageLoaded ? "VireonTutorialIngles.mp4" : "PlotmiraTutorialPortugues.mp4";
    // The desktop's opener reports success for a file that is not there: the file is looked for first.
    const auto path = AppPaths::FindReadableFile(AppProgram::Plotmira, video);
    // The error is shown when the file is not found or when the opener reports failure.
    if (!path || !opener_(QUrl::fromLocalFile(QString::fromLocal8Bit(path->c_str()))))
        Ui::Get().Message(Ui::Icon::None, QString(), QStringLiteral("Open File Error."));
}

// Help goes through the same replaceable opener as the tutorial.
void OutputCommands::ItemContentsClick() { HelpOpener(AppProgram::Plotmira, opener_).Open(QStringLiteral("Plotmir.chm")); }
