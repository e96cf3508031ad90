/*
 * Coordinates the main window's table windows (TFormList, and TFormListOld for the oldest
 * generation) with the chart windows of stored recordings. The main window's FormListWindow and
 * FormListOldWindow pointers hold at most one table each. This class sets them when it creates a
 * table and clears them in TableWindowClosed. A table and a chart are matched by ChartCaption,
 * which the table keeps as its source caption. When a chart is activated or closed, the table of
 * its generation is notified. The Table command saves a chart picture before it shows or creates a
 * table.
 */
#include "main/shell/forms/table_commands.h"

#include "main/frame/program_files.h"
#include "main/shell/file_command_names.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/file_chart_plot.h"
#include "main/views/forms/file_chart_table.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/telafiltrotabela.h"
#include "main/views/forms/ulist.h"
#include "main/views/forms/ulistold.h"
#include "main/views/xls_writer.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/output_file.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <qcustomplot.h>

namespace {
// The MDI frame is the widget's parent; the result is null for a null window or for one not hosted
// in a subwindow.
QMdiSubWindow* FrameOf(QWidget* window) { return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr; }
}  // namespace

TableCommands::TableCommands(TFormMain& main)
    : main_(main), formFiltro_(std::make_unique<TFormFiltro>(&main)), filter_(formFiltro_.get()) {}

TableCommands::~TableCommands() = default;

void TableCommands::SetFilter(DateFilter* filter) { filter_ = filter ? filter : formFiltro_.get(); }

TFormList* TableCommands::ListWindow() const { return dynamic_cast<TFormList*>(main_.FormListWindow); }
TFormList* TableCommands::ListOldWindow() const { return dynamic_cast<TFormList*>(main_.FormListOldWindow); }

std::vector<QWidget*> TableCommands::ChildWindows() const {
    std::vector<QWidget*> children;
    // Returns the widgets inside the frames, not the frames, in the main window's index order.
    for (QMdiSubWindow* frame : main_.ChildrenInIndexOrder())
        children.push_back(frame->widget());
    return children;
}

SheetRowStore& TableCommands::Amostras() { return main_.Amostras; }
bool TableCommands::MostraAlarmes() const { return main_.MostraAlarmes; }
DateFilter& TableCommands::Filter() { return *filter_; }

// Either pointer may name this window, so both are checked; neither is left pointing at the closed
// window.
void TableCommands::TableWindowClosed(TFormList& window) {
    if (main_.FormListWindow == &window)
        main_.FormListWindow = nullptr;
    if (main_.FormListOldWindow == &window)
        main_.FormListOldWindow = nullptr;
}

void TableCommands::ChartWindowActivated(FileChartWindow& window) {
    const bool oldest = window.Kind() == ChildKind::FileOld;
    // Only the table of the chart's own generation is updated; when that table is not open,
    // nothing happens.
    if (TFormList* table = oldest ? ListOldWindow() : ListWindow())
        table->SetSourceCaption(ChartCaption(window));
}

void TableCommands::ChartWindowClosing(FileChartWindow& window) {
    const bool oldest = window.Kind() == ChildKind::FileOld;
    TFormList* table = oldest ? ListOldWindow() : ListWindow();
    if (!table)
        return;
    // The table is looked up again below rather than reusing table, so a window that is no longer
    // registered after the removal is not touched.
    table->RemoveSheet(ChartCaption(window));
    // A table window still open afterwards is minimised.
    if (TFormList* still = oldest ? ListOldWindow() : ListWindow())
        if (QMdiSubWindow* frame = FrameOf(still))
            frame->showMinimized();
}

bool TableCommands::SaveChartPicture(FileChartWindow& window) {
    QCustomPlot* plot = window.ChartFile()->Plot();
    // The picture goes to a fixed file name in the program's writable folder, so each call
    // overwrites the previous one.
    const std::string path = AppPaths::WritableFile(AppProgram::Plotmira, "PictureTemp.bmp");
    // The legend shows only while the image is saved. Afterwards it is hidden and the plot
    // redrawn, so the screen shows no legend.
    plot->legend->setVisible(true);
    const bool saved = plot->saveBmp(QString::fromLocal8Bit(path.c_str()), 800, 600);
    plot->legend->setVisible(false);
    plot->replot();
    // A failed write is reported here, so callers only need to stop.
    if (!saved)
        Ui::Get().Error(QString(), QString::fromUtf8("Não foi possível gravar o arquivo ") +
                                       QString::fromLocal8Bit(path.c_str()));
    return saved;
}

void TableCommands::ShowTable(TFormList& table, const std::string& caption) {
    table.SetSourceCaption(caption);
    // The window's activation builds its sheets; it runs here only when no activation comes.
    QMdiSubWindow* frame = FrameOf(&table);
    // Activating a different frame starts the table's own activation. When the frame is already
    // active or missing, FormActivate is called directly instead.
    if (frame && main_.mdiArea()->activeSubWindow() != frame) {
        frame->show();
        main_.mdiArea()->setActiveSubWindow(frame);
    } else {
        if (frame)
            frame->show();
        table.FormActivate();
    }
    // The source sheet is shown last, once either path has built the sheets.
    table.ShowSourceSheet();
}

void TableCommands::ItemListClick() {
    const UserJob job;
    // With no file chart windows open there is nothing to put in a table.
    if (main_.FileWindowCount == 0) {
        ShowMessageText(main_.Messages[10]);
        return;
    }
    MdiChild* active = main_.ActiveChild();
    auto* chart = dynamic_cast<FileChartWindow*>(main_.ActiveChildWidget());
    if (!chart) {
        // When a table window is active the command does nothing; any other child, or no child,
        // gets a message.
        if (!active || !IsTable(active->Kind()))
            ShowMessageText(main_.Messages[4]);
        return;
    }
    // The picture must be written before any table shows; a failure, already reported, ends the
    // command.
    if (!SaveChartPicture(*chart))
        return;
    const bool oldest = chart->Kind() == ChildKind::FileOld;
    const std::string caption = ChartCaption(*chart);
    // While any table window is registered, no new one is created; the existing table of this
    // chart's generation is reused.
    if (main_.FormListWindow || main_.FormListOldWindow) {
        if (TFormList* table = oldest ? ListOldWindow() : ListWindow())
            ShowTable(*table, caption);
        return;
    }
    TFormList* table = oldest ? new TFormListOld(*this, caption) : new TFormList(*this, caption);
    (oldest ? main_.FormListOldWindow : main_.FormListWindow) = table;
    QMdiSubWindow* frame = main_.mdiArea()->addSubWindow(table);
    // Closing the frame deletes it together with the table it holds, which is why
    // TableWindowClosed has to clear the pointer.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->resize(table->size());
    table->show();
    main_.mdiArea()->setActiveSubWindow(frame);
}

void TableCommands::ItemGraphicClick() {
    if (main_.FileWindowCount == 0) {
        ShowMessageText(main_.Messages[10]);
        return;
    }
    // Graphic works only from a table window. It brings forward the first chart, in index order,
    // whose caption equals the table's source caption, and does nothing when none matches.
    auto* table = dynamic_cast<TFormList*>(main_.ActiveChildWidget());
    if (!table)
        return;
    for (QMdiSubWindow* frame : main_.ChildrenInIndexOrder()) {
        auto* chart = dynamic_cast<FileChartWindow*>(frame->widget());
        if (chart && ChartCaption(*chart) == table->SourceCaption()) {
            BringForward(*chart);
            return;
        }
    }
}

void TableCommands::BringFirstFileWindowForward() {
    const MdiChild* active = main_.ActiveChild();
    // This acts only when a table window is the active child; otherwise the active window is left
    // as it is.
    if (main_.FileWindowCount == 0 || !active || !IsTable(active->Kind()))
        return;
    for (QMdiSubWindow* frame : main_.ChildrenInIndexOrder())
        if (auto* chart = dynamic_cast<FileChartWindow*>(frame->widget())) {
            BringForward(*chart);
            return;
        }
}

void TableCommands::BringForward(FileChartWindow& chart) {
    // The stored preference is applied first, so the isMinimized test below sees the state it
    // produced.
    chart.ApplyWindowState(PrefsIniPath());
    if (QMdiSubWindow* frame = FrameOf(&chart)) {
        // Without a stored preference the state is left alone, but a window brought forward is
        // never left minimised.
        if (frame->isMinimized())
            frame->showNormal();
        frame->show();
        // Activating the frame raises it in the MDI area.
        main_.mdiArea()->setActiveSubWindow(frame);
    }
}

void TableCommands::ExpXLSClick() {
    const UserJob job;
    Ui::FileRequest request;
    request.caption = Cp1252::ToQString(main_.Messages[43]);
    request.filter = Cp1252::ToQString(main_.Messages[76]);
    // The captions are filled before this check; with no file windows the command returns without
    // opening a dialog.
    if (main_.FileWindowCount == 0)
        return;
    MdiChild* active = main_.ActiveChild();
    // Only an active table window is exported; its workbook is written to the chosen path.
    if (auto* table = dynamic_cast<TFormList*>(main_.ActiveChildWidget())) {
        request.fileName = PathText::ToWidget(ProposedExportName(table->InfoCaption, ".xls"));
        request.defaultExt = QStringLiteral("xls");
        request.completion = Ui::Completion::UnlessContained;
        const auto answer = Ui::Get().SaveFile(request);
        if (!answer)
            return;
        const std::string path = PathText::FromWidget(answer->path);
        std::string error;
        // WriteXlsFile fills error when it fails, and that text is put into the error box.
        if (!WriteXlsFile(table->Book(), path, error))
            Ui::Get().Error(QString(), QString::fromUtf8(CannotWriteText(path, error)));
        return;
    }
    // An active chart window gets a message instead; any other child gets nothing.
    if (active && IsFileChart(active->Kind()))
        ShowMessageText(main_.Messages[77]);
}
