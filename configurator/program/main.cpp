// Vironde, the configurator of the classic data logger.
#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "configurator/translation.h"
#include "platform/output_file.h"
#include "platform/ui/application_title.h"
#include "platform/ui/enter_keys.h"
#include "platform/ui/handler_guard.h"
#include "platform/ui/qt_ui.h"
#include "platform/ui/toolkit_translation.h"

#include <memory>

int main(int argc, char** argv)
{
    IgnoreFileSizeLimitSignal();
    GuardedApplication app(argc, argv);
    InstallEnterKeys(app);
    InstallToolkitTranslation(app);
    QApplication::setApplicationName("Vironde");
    SetApplicationTitle("Vireon");
    QtUi ui;
    Ui::Install(&ui);

    // The fixed forms live until the program ends. A "/freeaccess" argument is not honoured: a
    // forgotten password is reset by deleting the Security group of the settings file.
    std::optional<LanguageList> lines = vironde::LoadConfiguratorTranslation();
    std::unique_ptr<vironde::TFormDlgComm> progress;
    std::unique_ptr<vironde::TFormProgLog> progLog;
    std::unique_ptr<vironde::TFormMain> mainWindow;
    const bool created = guarded([&] {
        progress = std::make_unique<vironde::TFormDlgComm>();
        progLog = std::make_unique<vironde::TFormProgLog>(lines ? &*lines : nullptr);
        mainWindow = std::make_unique<vironde::TFormMain>(*progress, *progLog, lines);
    });
    if (!created)
        return 1;
    mainWindow->show();
    const int result = app.exec();
    mainWindow.reset();
    progLog.reset();
    progress.reset();
    Ui::Install(nullptr);
    return result;
}
