#include "main/shell/configurator_launcher.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/link_services.h"
#include "main/monitor/pass_hand_over.h"
#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "stub_configurator.h"
#include "temp_home.h"
#include "write_protect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

TEST(TFormCfg, ShowsTheDefaultPathStoresAChosenOneAndStaysOpenOnNo) {
    TempHome home;
    ScriptedUiScope ui;
    NoLinkServices link;
    PassHandOver acquisition;
    TFormCfg form(link, acquisition);
    EXPECT_EQ(form.edConfigurator->text(), QDir::currentPath() + "/Vironde");
    EXPECT_TRUE(form.edConfigurator->isReadOnly());
    EXPECT_TRUE(form.Image1->pixmap().isNull());  // no picture installed: no error either

    ui.AnswerOpenFile(Ui::FileAnswer{home.path() + "/bin/Vironde", 1});
    form.SpeedButton1->click();
    EXPECT_EQ(form.edConfigurator->text(), home.path() + "/bin/Vironde");
    SettingsStore registry;
    ASSERT_TRUE(registry.OpenKey(ConfiguratorRegistryKey(), false));
    EXPECT_EQ(registry.ReadString("Vireon"), (home.path() + "/bin/Vironde").toStdString());
    registry.CloseKey();

    // A settings file that cannot be written: the path is taken for this run, and the user told.
    ui.Clear();
    {
        WriteProtect lock(home.configDir() + "/Kelvane/Plotmira.conf");
        ASSERT_FALSE(lock.Writable());
        ui.AnswerOpenFile(Ui::FileAnswer{home.path() + "/outro/Vironde", 1});
        form.SpeedButton1->click();
    }
    EXPECT_EQ(form.edConfigurator->text(), home.path() + "/outro/Vironde");
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Erro ao salvar configurações !")});
    EXPECT_EQ(ui.Calls().back().icon, Ui::Icon::Warning);
    EXPECT_EQ(ui.Calls().back().caption, QString::fromUtf8("Atenção"));
    ASSERT_TRUE(registry.OpenKey(ConfiguratorRegistryKey(), false));
    EXPECT_EQ(registry.ReadString("Vireon"), (home.path() + "/bin/Vironde").toStdString());
    ui.Clear();

    form.show();
    ui.AnswerQuestion(Ui::Answer::No);
    form.BitBtnExecutar->click();
    EXPECT_TRUE(form.isVisible());
    ui.AnswerQuestion(Ui::Answer::Yes);
    form.BitBtnExecutar->click();  // the program is missing: the message, then the dialog closes
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

// A program path that the settings cannot keep is used while the program runs, with a word that
// says it is not remembered: kept, it would read back as another path and find no program.
TEST(TFormCfg, AChosenPathTheSettingsCannotKeepIsStartedButNotRemembered) {
    TempHome home;
    ScriptedUiScope ui;
    NoLinkServices link;
    PassHandOver acquisition;
    TFormCfg form(link, acquisition);
    for (const char* folder : {"/Программа", "/設定ツール"}) {
        SCOPED_TRACE(folder);
        ui.Clear();
        const QString chosen = home.path() + QString::fromUtf8(folder) + "/Vironde", report = home.path() + "/ran";
        QFile::remove(report);
        WriteStubProgram(chosen, report);
        ui.AnswerOpenFile(Ui::FileAnswer{chosen, 1});
        form.SpeedButton1->click();
        EXPECT_EQ(form.edConfigurator->text(), chosen);
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<QString>{QString::fromUtf8("O configurador \"%1\" é usado enquanto o programa estiver "
                                                         "aberto, mas não será lembrado: as configurações não podem "
                                                         "guardar o seu nome.")
                                           .arg(chosen)});
        SettingsStore registry;
        EXPECT_FALSE(registry.OpenKey(ConfiguratorRegistryKey(), false) && registry.ReadString("Vireon"));

        ui.Clear();
        form.show();
        ui.AnswerQuestion(Ui::Answer::Yes);
        form.BitBtnExecutar->click();
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_EQ(WaitForFile(report), "args=0\n" + QFileInfo(chosen).path() + "\n");
    }
}

namespace {
// The dialog as a program whose current folder is `folder` makes it.
std::unique_ptr<TFormCfg> MadeIn(const QString& folder, LinkServices& link, const PassHandOver& acquisition) {
    const QString previous = QDir::currentPath();
    EXPECT_TRUE(QDir::setCurrent(folder));
    auto form = std::make_unique<TFormCfg>(link, acquisition);
    QDir::setCurrent(previous);
    return form;
}
}  // namespace

// The default path is the current folder's, shown and tested as it is on disk, accents included.
TEST(TFormCfg, DefaultPathInAFolderWithAccents) {
    TempHome home;
    ScriptedUiScope ui;
    const QString folder = home.path() + QString::fromUtf8("/Configurações");
    ASSERT_TRUE(QDir().mkpath(folder));
    NoLinkServices link;
    PassHandOver acquisition;
    const auto form = MadeIn(folder, link, acquisition);
    EXPECT_EQ(form->edConfigurator->text(), folder + "/Vironde");
}

// Started from a folder without the configurator, the dialog offers the one installed beside the
// program, and Executar starts it.
TEST(TFormCfg, FromAFolderWithoutTheConfiguratorTheOneBesideTheProgramStarts) {
    TempHome home;
    ScriptedUiScope ui;
    const QString bin = home.path() + "/bin", elsewhere = home.path() + "/Documentos", report = home.path() + "/ran";
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(elsewhere));
    WriteStubProgram(bin + "/Vironde", report);
    AppPaths::SetExecutableFolder(bin.toStdString() + "/");
    NoLinkServices link;
    PassHandOver acquisition;
    const auto form = MadeIn(elsewhere, link, acquisition);
    AppPaths::SetExecutableFolder("");
    EXPECT_EQ(form->edConfigurator->text(), bin + "/Vironde");

    form->show();
    ui.AnswerQuestion(Ui::Answer::Yes);
    form->BitBtnExecutar->click();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(form->isVisible());
    const QString ran = WaitForFile(report);
    ASSERT_FALSE(ran.isEmpty());
    EXPECT_EQ(ran, "args=0\n" + bin + "\n");  // it runs in its own folder
}

// Started from a folder whose name cp1252 cannot hold, the dialog shows the configurator there under
// its real name and Executar starts it, storing nothing.
TEST(TFormCfg, TheDefaultInAFolderCp1252CannotHoldIsShownAndStarted) {
    TempHome home;
    ScriptedUiScope ui;
    const QString folder = home.path() + QString::fromUtf8("/Программа"), report = home.path() + "/ran";
    WriteStubProgram(folder + "/Vironde", report);
    NoLinkServices link;
    PassHandOver acquisition;
    const auto form = MadeIn(folder, link, acquisition);
    EXPECT_EQ(form->edConfigurator->text(), folder + "/Vironde");

    form->show();
    ui.AnswerQuestion(Ui::Answer::Yes);
    form->BitBtnExecutar->click();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(WaitForFile(report), "args=0\n" + folder + "\n");
    SettingsStore registry;
    EXPECT_FALSE(registry.OpenKey(ConfiguratorRegistryKey(), false));
}
