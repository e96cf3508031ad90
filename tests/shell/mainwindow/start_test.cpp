/*
 * Tests what the main window does when shown: built-in captions and defaults without a translation
 * or settings, replacement from CP1252 translation files, reading stored settings, the preferences
 * file and an older ini, handling the command-line argument, reporting bad input, and the window
 * names the X window system sees. Most tests start through ShellTest, so the exact content of the
 * fakes' log pins down which services start-up called.
 */
#include "shell_fakes.h"

#include "main/frame/language.h"
#include "main/shell/version.h"
#include "platform/app_paths.h"
#include "platform/cp1252.h"
#include "platform/settings_store.h"
#include "platform/ui/poll_timer.h"
#include "temp_home.h"
#include "x_window_names.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Literals in this file are UTF-8, so they go through fromUtf8 before being compared with Qt
// strings.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QString MenuTitle(TFormMain& window, const char* name) {
    QMenu* menu = window.findChild<QMenu*>(name);
    return menu ? menu->title() : QString("<none>");
}

using StartTest = ShellTest;

TEST_F(StartTest, WithoutTranslationOrSettingsTheBuiltInTextsAndDefaultsHold) {
    auto window = Start();
    EXPECT_FALSE(g_LanguageLoaded);
    EXPECT_EQ(window->windowTitle().toStdString(), "Plotmira " + ProgramVersionText());
    EXPECT_EQ(MenuTitle(*window, "Arquivo1"), U("&Arquivo"));
    EXPECT_EQ(MenuTitle(*window, "ItemConfiguracoes"), U("&Configurações"));
    EXPECT_EQ(Action(*window, "SpeedButtonOpen")->toolTip(), U("Abrir Arquivo"));
    // Without a translation, the message table equals the built-in one entry for entry.
    EXPECT_EQ(window->Messages, BuiltinMessages());
    EXPECT_TRUE(window->AutoComm);
    // These actions stay hidden by default; the stored-settings test below shows them once
    // settings are written.
    EXPECT_FALSE(Action(*window, "SButtonPlayComm")->isVisible());
    EXPECT_FALSE(Action(*window, "DumpOpc")->isVisible());
    EXPECT_FALSE(window->MostraAlarmes);
    EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->GraphColor, 16777215);
    // The main timer and the acquisition thread both start at 1000 ms.
    EXPECT_TRUE(window->TimerMain()->isActive());
    EXPECT_EQ(window->TimerMain()->interval(), 1000);
    ASSERT_NE(window->ThreadMain, nullptr);
    ASSERT_NE(window->ThreadHist, nullptr);
    EXPECT_EQ(window->ThreadMain->GetInterval(), 1000);
    ASSERT_NE(window->Registry, nullptr);
    EXPECT_EQ(window->Registry->CurrentPath(), "\\Software\\Kelvane\\Plotmira");
    // Every pen item starts hidden and disabled; index 7 is checked by name to pin the list's
    // order.
    for (QAction* pen : window->PenMenuItems)
        EXPECT_FALSE(pen->isVisible() || pen->isEnabled());
    EXPECT_EQ(window->PenMenuItems[7]->objectName(), "pena81");
    // With no argument, start-up only creates the device lists and then loads the comm settings.
    EXPECT_EQ(log, (EventLog{"lists.create", "load.comm"}));
}

TEST_F(StartTest, AnAccentedCp1252TranslationReplacesCaptionsHintsAndMessages) {
    // Installed under the name the window reads from the per-user folder.
    Install("accented.trl", "Language.trl");
    auto window = Start();
    EXPECT_TRUE(g_LanguageLoaded);
    EXPECT_EQ(MenuTitle(*window, "Arquivo1"), U("&Arquivo Ç"));
    // A translated line can drop the & mnemonic that the built-in text has.
    EXPECT_EQ(MenuTitle(*window, "ItemConfiguracoes"), U("Configurações"));
    EXPECT_EQ(Action(*window, "ItemDeviceConfigure")->text(), U("Configurações"));
    EXPECT_EQ(Action(*window, "SpeedButtonOpen")->toolTip(), U("Abrir arquivo…"));
    EXPECT_EQ(Action(*window, "Relatrios1")->text(), U("Relatório €"));
    EXPECT_EQ(Action(*window, "GuiaRpido1")->text(), U("L370"));
    EXPECT_FALSE(Action(*window, "ItemImport")->isVisible());
    // Messages hold CP1252 bytes, so expected texts are converted from UTF-8 before comparing.
    EXPECT_EQ(window->Messages[30], Cp1252::FromUtf8("Erro de comunicação – código "));
    EXPECT_EQ(window->Messages[88], Cp1252::FromUtf8("ComunicaçãoAutomática"));
    // Message 51 is the same registry path the first test reads from Registry->CurrentPath.
    EXPECT_EQ(window->Messages[51], "\\Software\\Kelvane\\Plotmira");
}

TEST_F(StartTest, AShortTranslationKeepsTheBuiltInTextOfEveryLineItLacks) {
    Install("short.trl", "Language.trl");
    auto window = Start();
    EXPECT_TRUE(g_LanguageLoaded);
    EXPECT_EQ(MenuTitle(*window, "Arquivo1"), U("Arquivo é"));
    // The file supplies only some lines, such as this menu title and ItemOpen; the rest keep their
    // built-in texts.
    EXPECT_EQ(Action(*window, "ItemOpen")->text(), U("Linha 1"));
    EXPECT_EQ(Action(*window, "GuiaRpido1")->text(), U("Guia Rápido"));
    EXPECT_EQ(Action(*window, "SpeedButtonOpen")->toolTip(), U("Abrir Arquivo"));
    EXPECT_EQ(window->Messages[1], BuiltinMessages()[1]);
    EXPECT_EQ(window->Messages[88], "AutoComm");
}

TEST_F(StartTest, StoredSettingsAndPreferencesFileAreRead) {
    {
        SettingsStore store;
        // Keys are created, written and closed, and the store is destroyed before start, so the
        // window reads the values fresh.
        ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Preferences", true));
        store.WriteBool("AutoComm", false);
        store.WriteInteger("Graph", 0x123456);
        store.CloseKey();
        ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Debug", true));
        store.WriteBool("Enabled", true);
    }
    // The preferences file uses CRLF line ends and sections; Maximized and MostraAlarmes are both
    // set.
    WriteUserFile(AppPaths::WritableFile(AppProgram::Plotmira, "Preferencias.ini"),
                  "[Tela]\r\nMaximized=1\r\n[Tabela]\r\nMostraAlarmes=1\r\n");
    auto window = Start();
    EXPECT_FALSE(window->AutoComm);
    EXPECT_EQ(window->GraphColor, 0x123456);
    EXPECT_TRUE(Action(*window, "SButtonPlayComm")->isVisible());
    EXPECT_TRUE(Action(*window, "SButtonStopComm")->isVisible());
    EXPECT_TRUE(Action(*window, "DumpOpc")->isVisible());
    EXPECT_TRUE(Action(*window, "DumpOpc")->isEnabled());
    EXPECT_TRUE(window->MostraAlarmes);
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

TEST_F(StartTest, AnOlderIniIsMigratedOnceEvenWithBadNumbers) {
    // The older ini sits in the home folder itself; its Timeout uses a decimal comma, Parity is
    // not a number and the label holds a non-ASCII byte.
    WriteUserFile(home.path().toStdString() + "/Plotmira.ini",
                  "[Preferencias]\r\nAutoComm=0\r\n[Debug]\r\nEnabled=1\r\n"
                  "[Communication]\r\nTimeout=1,5\r\nParity=par\r\nLabel1=Caldeira \xE7\r\n");
    auto window = Start();
    EXPECT_FALSE(window->AutoComm);
    EXPECT_TRUE(window->DebugEnabled);
    EXPECT_TRUE(Action(*window, "SButtonPlayComm")->isVisible());
    SettingsStore store;
    ASSERT_TRUE(store.OpenKey("\\Software\\Kelvane\\Plotmira\\Settings\\Communication", false));
    // "1,5" is read as 1.5 and stored as 150; the non-numeric parity becomes 0, and neither
    // produces a message.
    EXPECT_EQ(store.ReadInteger("Timeout"), 150);
    EXPECT_EQ(store.ReadInteger("Parity"), 0);
    // The label's byte is stored unchanged.
    EXPECT_EQ(store.ReadString("Label1"), "Caldeira \xE7");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(StartTest, CommandLineOpensMonitoringThenStoredFileAndSkipsCommSettings) {
    FakeGraph* graph = nullptr;
    // Built by hand so that a monitoring child exists before show() handles the command line.
    auto window = std::make_unique<TFormMain>(ShellServices{&link, &monitor, &files, &devices});
    graph = new FakeGraph("?");
    AddChild(*window, graph);
    window->CommandLineArgument = "/dados/a.mon.hst";
    window->show();
    // A name carrying both .mon and .hst is loaded as monitoring, then opened as a recording, and
    // load.comm never appears.
    EXPECT_EQ(log, (EventLog{"lists.create", "load.mon /dados/a.mon.hst", "open.hst /dados/a.mon.hst"}));
    // The existing graph is activated once after loading.
    EXPECT_EQ(graph->activations, 1);
    // Confirmed so the graph closes without a question when the window is destroyed.
    graph->confirmed = true;
}

TEST_F(StartTest, AMonitoringFileThatDoesNotLoadIsReported) {
    monitor.monitorFileLoads = false;
    auto window = Start("/dados/Forno.MON");
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], U("Arquivo /dados/Forno.MON não existe!"));
    EXPECT_EQ(log, (EventLog{"lists.create", "load.mon /dados/Forno.MON"}));
}

// A monitoring file named on the command line that does not load is named as the user named it,
// whatever code page could hold the name: one that is not there, and one that is a folder.
TEST_F(StartTest, AMonitoringFileNamedOnTheCommandLineIsNamedWhole) {
    const QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // Folders with a .mon name exist but cannot be read as files, which selects the second
    // message.
    std::filesystem::create_directory(folder + "Папка.mon");
    std::filesystem::create_directory(folder + "フォルダ.mon");
    const struct {
        std::string argument;
        const char* message;
    } cases[] = {
        {folder + "Нет.mon", "Arquivo %1 não existe!"},
        {folder + "データ.mon", "Arquivo %1 não existe!"},
        {folder + "Medição.mon", "Arquivo %1 não existe!"},
        {folder + "Папка.mon", "Não foi possível ler o arquivo %1"},
        {folder + "フォルダ.mon", "Não foi possível ler o arquivo %1"},
    };
    monitor.monitorFileLoads = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        ui.Clear();
        auto window = Start(c.argument);
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        // Each case starts its own window on a cleared UI, and the path must come back unchanged
        // in the only message, whatever script it uses.
        EXPECT_EQ(ui.MessageTexts()[0], U(c.message).arg(QString::fromStdString(c.argument)));
    }
}

// A recording named on the command line that cannot be read, under any name.
TEST_F(StartTest, WithoutServicesARecordingThatCannotBeReadIsNamedWhole) {
    const QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    std::filesystem::create_directory(folder + "Отчёт.hst");
    for (const std::string& argument : {folder + "Запись.hst", folder + "Отчёт.hst", folder + "データ.hst",
                                        folder + "Medição.hst"}) {
        SCOPED_TRACE(argument);
        ui.Clear();
        // Built without services, so the window's own file handling reads the argument.
        auto window = std::make_unique<TFormMain>();
        window->CommandLineArgument = argument;
        window->show();
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_TRUE(ui.MessageTexts()[0].endsWith(QString::fromStdString(argument)))
            << ui.MessageTexts()[0].toStdString();
        // A recording that fails to open leaves no file window counted.
        EXPECT_EQ(window->FileWindowCount, 0);
    }
}

TEST_F(StartTest, WithoutServicesAHistoryFileThatIsNotThereIsNamedInAMessage) {
    auto window = std::make_unique<TFormMain>();
    window->CommandLineArgument = "registro.hst";
    window->show();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("registro.hst")) << ui.MessageTexts()[0].toStdString();
    EXPECT_EQ(window->FileWindowCount, 0);
}

TEST_F(StartTest, ABadAcquisitionIntervalIsShownAndTheProgramGoesOn) {
    // "1x0" fails integer parsing: the error is shown once and the interval keeps its 1000
    // default.
    monitor.intervalText = "1x0";
    auto window = Start();
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].icon, Ui::Icon::Error);
    EXPECT_TRUE(ui.Calls()[0].text.contains("'1x0' is not a valid integer value"));
    EXPECT_EQ(window->ThreadMain->GetInterval(), 1000);
    EXPECT_TRUE(window->isVisible());
}

// On X the window system shows the main window's caption as the program sets it: the application's
// title "Plotmira Kelvane" is the plain boxes' caption and is appended to no window's.
TEST(PlotmiraProgram, WindowTitlesOnXAreTheCaptionsAsSet) {
    // Runs the built program under a temporary home and collects the names its windows get on X.
    TempHome home;
    const QString title = QString::fromStdString("Plotmira " + ProgramVersionText());
    const QStringList names = XWindowNamesOf(QStringLiteral(PLOTMIRA_BIN_DIR) + "/Plotmira", title);
    EXPECT_TRUE(names.contains(title)) << names.join(" | ").toStdString();
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(QString::fromUtf8(" — "))) << name.toStdString();
}

}  // namespace
