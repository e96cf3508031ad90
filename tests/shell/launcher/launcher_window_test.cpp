#include "main/shell/configurator_launcher.h"
#include "main/shell/forms/ucfg.h"
#include "main/shell/link_services.h"
#include "main/monitor/pass_hand_over.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "write_protect.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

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

// The default path is the current folder's, shown and tested as it is on disk, accents included.
TEST(TFormCfg, DefaultPathInAFolderWithAccents) {
    TempHome home;
    ScriptedUiScope ui;
    const QString folder = home.path() + QString::fromUtf8("/Configurações");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    NoLinkServices link;
    PassHandOver acquisition;
    TFormCfg form(link, acquisition);
    QDir::setCurrent(previous);
    EXPECT_EQ(form.edConfigurator->text(), folder + "/Vironde");
}
