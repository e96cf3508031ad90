#include "main/device/cancel_flag.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/uabout.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "platform/output_file.h"
#include "platform/ui/application_title.h"
#include "platform/ui/enter_keys.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/toolkit_translation.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

int main(int argc, char** argv) {
    IgnoreFileSizeLimitSignal();
    // Date and time texts use the fixed formats "dd/mm/yyyy" and "hh:nn:ss" of DelphiTime, never
    // the system's.
    GuardedApplication app(argc, argv);
    InstallEnterKeys(app);
    InstallToolkitTranslation(app);
    QApplication::setApplicationName("Plotmira");
    // The title of plain boxes; window titles stay as each window sets them.
    SetApplicationTitle("Plotmira Kelvane");
    QApplication::setApplicationVersion(PLOTMIRA_VERSION);
    QtUi ui;
    Ui::Install(&ui);

    // The fixed forms live until the program ends; the main window comes first.
    std::unique_ptr<TFormMain> mainWindow;
    std::unique_ptr<TFormAbout> about;
    std::unique_ptr<TFormProgress> progress;
    std::unique_ptr<LoggerTools> loggerTools;
    const bool created = guarded([&] {
        mainWindow = std::make_unique<TFormMain>();
        about = std::make_unique<TFormAbout>(mainWindow.get());
        progress = std::make_unique<TFormProgress>(g_CancelFlag, mainWindow.get());
        loggerTools = std::make_unique<LoggerTools>(*mainWindow, mainWindow->Link(), mainWindow->Comm(), *progress);
    });
    if (!created)
        return 1;
    mainWindow->show();
    const int result = app.exec();
    // A worker thread still stuck in a pass (an unreachable device) uses the main window's state:
    // end the process here rather than free that state under it. Settings are already written.
    if (mainWindow->WorkerThreadLetGo()) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    loggerTools.reset();
    progress.reset();
    about.reset();
    mainWindow.reset();
    Ui::Install(nullptr);
    return result;
}
