// The help contents of the program's main window open the help file.

#include "main/device/cancel_flag.h"
#include "main/shell/forms/logger_tools.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "platform/cp1252.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QAction>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window as the program builds it, with its own services and the logger tools.
class MenuCommands : public ::testing::Test {
protected:
    TempHome home;
    ScriptedUiScope ui;
    std::unique_ptr<TFormMain> window = std::make_unique<TFormMain>();
    TFormProgress progress{g_CancelFlag, window.get()};
    LoggerTools tools{*window, window->Link(), window->Comm(), progress};
};

TEST_F(MenuCommands, HelpContentsOpensTheHelpFileAndSaysSoWhenItIsMissing) {
    window->findChild<QAction*>("SpeedButtonHelp")->trigger();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("Plotmir.chm")) << ui.MessageTexts()[0].toStdString();
}

}  // namespace
