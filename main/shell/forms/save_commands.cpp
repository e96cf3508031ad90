/*
 * Save and Save As look at the active MDI child and send it to one of two branches; each branch
 * asks for a file name through the Ui save dialog and then writes the file. Save does the routing.
 * A live graph child goes through the replaceable LiveBranch callable. A chart window that holds a
 * recording goes to SaveFileBranch. Any other child, or none, gets a message. The constructor
 * points LiveBranch at SaveLiveBranch, so replacing it changes only the live graph case.
 */
#include "main/shell/forms/save_commands.h"

#include "main/history/save_recording.h"
#include "main/monitor/monitor_window.h"
#include "main/shell/file_command_names.h"
#include "main/shell/forms/shell_ui.h"
#include "main/shell/forms/umain.h"
#include "main/views/forms/file_chart_window.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

SaveCommands::SaveCommands(TFormMain& main) : main_(main) {
    // The lambda captures this, so the default branch is valid only while this object lives.
    LiveBranch = [this](QWidget* window, bool saveAs) { SaveLiveBranch(window, saveAs); };
}

// Each branch reports a file it could not write.
void SaveCommands::ItemSaveClick() { Save(false); }

void SaveCommands::ItemSaveAsClick() { Save(true); }

void SaveCommands::Save(bool saveAs) {
    const UserJob job;
    QWidget* activeWidget = main_.ActiveChildWidget();
    MdiChild* active = main_.ActiveChild();
    // Live graph children are recognised by kind before the cast, so they never reach the
    // recording check below.
    if (active && active->Kind() == ChildKind::Graph) {
        LiveBranch(activeWidget, saveAs);
        return;
    }
    auto* window = dynamic_cast<FileChartWindow*>(activeWidget);
    // Save As serves the two newer generations only.
    if (!window || !window->Recording() || (saveAs && window->Kind() == ChildKind::FileOld)) {
        ShowMessageText(main_.Messages[4]);
        return;
    }
    SaveFileBranch(*window, saveAs);
}

void SaveCommands::SaveLiveBranch(QWidget* liveWindow, bool saveAs) {
    auto* window = dynamic_cast<MonitorWindow*>(liveWindow);
    if (!window)
        return;
    Ui::FileRequest request;
    request.caption = Cp1252::ToQString(main_.Messages[saveAs ? 42 : 41]);
    request.filter = Cp1252::ToQString(main_.Messages[2]);
    // The proposed name is taken out of widget text and put back through the same PathText
    // conversions that are used for the answer.
    request.fileName = PathText::ToWidget(ProposedMonitorName(PathText::FromWidget(LiveWindowName(*window))));
    request.defaultExt = QStringLiteral("mon");
    request.completion = Ui::Completion::UnlessContained;
    const auto answer = Ui::Get().SaveFile(request);
    // A cancelled dialog gives an empty answer, and nothing is saved.
    if (!answer)
        return;
    main_.SaveMonitorFile(PathText::FromWidget(answer->path));
}

void SaveCommands::SaveFileBranch(FileChartWindow& window, bool saveAs) {
    Ui::FileRequest request;
    request.caption = Cp1252::ToQString(main_.Messages[saveAs ? 42 : 41]);
    request.filter = Cp1252::ToQString(main_.Messages[3]);
    const std::string caption = PathText::FromWidget(window.windowTitle());
    // The proposed .hst name comes from the window title, which is the caption of the recording's
    // window.
    request.fileName = QString::fromLocal8Bit(ProposedSaveName(caption).c_str());
    request.defaultExt = QStringLiteral("hst");
    request.completion = Ui::Completion::UnlessContained;
    const auto answer = Ui::Get().SaveFile(request);
    if (!answer)
        return;
    const std::string path = PathText::FromWidget(answer->path);
    // The saver shows its own failure.
    SaveFileWindow(path, *window.Recording(), window.Policy().Generation);
}
