/*
 * Tests the launcher of the external configurator. The default path comes from the current folder
 * or from the program's own folder. A path the user chooses is stored in the settings in cp1252,
 * or is only used for the run when cp1252 cannot hold it. Execute's outcome depends on the link, a
 * running acquisition, a missing or non-executable file, and paths with blanks and percent signs.
 * Each test gets a temporary home, a scripted UI that answers the confirmation question, a link
 * that counts its closes, and an acquisition hand-over whose active state the test sets.
 */
#include "main/shell/configurator_launcher.h"
#include "main/shell/link_services.h"
#include "main/monitor/pass_hand_over.h"
#include "platform/settings_store.h"
#include "scripted_ui_scope.h"
#include "stub_configurator.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Starts open and counts each close, so a test can tell whether Execute closed the link; the TCP
// and status calls do nothing.
class CountingLink : public LinkServices {
public:
    bool IsOpen() override { return open; }
    void CloseCurrent() override {
        open = false;
        ++closes;
    }
    bool TcpChosen() override { return false; }
    void OpenTcp(const TcpLinkSettings&) override {}
    std::string StatusText() override { return {}; }

    bool open = true;
    int closes = 0;
};

class Launcher : public ::testing::Test {
protected:
    // Runs the launcher's first item (index 0) with the fixture's link and acquisition and default
    // texts.
    LaunchOutcome Execute(const ConfiguratorLauncher& launcher) {
        return launcher.Execute(0, link, acquisition, LauncherTexts{});
    }

    TempHome home;
    ScriptedUiScope ui;
    CountingLink link;
    PassHandOver acquisition;
};

}  // namespace

TEST_F(Launcher, DefaultPathAndStoredPathsWhateverTheirCase) {
    SettingsStore registry;
    ConfiguratorLauncher launcher("/opt/plotmira", "/usr/lib/plotmira/bin/");
    // With nothing stored, the one item is the default folder joined with the program's file name.
    launcher.LoadPaths(registry);
    ASSERT_EQ(launcher.Items().size(), 1u);
    EXPECT_EQ(launcher.Items()[0].Name, "Vireon");
    EXPECT_EQ(launcher.Items()[0].Path, "/opt/plotmira/Vironde");

    ASSERT_TRUE(registry.OpenKey(ConfiguratorRegistryKey(), true));
    // Written under a lower-case value name, which LoadPaths still finds and prefers to the
    // default.
    registry.WriteString("vireon", "/usr/local/bin/Vironde");
    registry.CloseKey();
    launcher.LoadPaths(registry);
    EXPECT_EQ(launcher.Items()[0].Path, "/usr/local/bin/Vironde");

    // The path chosen is held whole; the registry keeps it in cp1252 and gives it back whole.
    EXPECT_TRUE(launcher.ChoosePath(registry, 0, "/home/op/Configuração/Vironde"));
    // A fresh store and a launcher with another default folder read back what ChoosePath wrote, so
    // the stored path wins over the default.
    SettingsStore later;
    ConfiguratorLauncher restarted("/elsewhere", "");
    restarted.LoadPaths(later);
    EXPECT_EQ(restarted.Items()[0].Path, "/home/op/Configuração/Vironde");
    ASSERT_TRUE(later.OpenKey(ConfiguratorRegistryKey(), false));
    // The raw stored value holds the accented letters as single cp1252 bytes.
    EXPECT_EQ(later.ReadString("Vireon"), "/home/op/Configura\xE7\xE3o/Vironde");
    later.CloseKey();

    // A path cp1252 cannot hold is taken for this run and not stored: it would read back as another.
    EXPECT_FALSE(restarted.ChoosePath(later, 0, "/home/op/Программа/Vironde"));
    EXPECT_EQ(restarted.Items()[0].Path, "/home/op/Программа/Vironde");
    ASSERT_TRUE(later.OpenKey(ConfiguratorRegistryKey(), false));
    EXPECT_EQ(later.ReadString("Vireon"), "/home/op/Configura\xE7\xE3o/Vironde");
}

// A program started from a folder without the configurator finds the one installed beside it.
TEST_F(Launcher, TheDefaultIsTheCurrentFoldersConfiguratorElseTheOneBesideTheProgram) {
    const QString current = home.path() + QString::fromUtf8("/Medições"), bin = home.path() + "/bin";
    struct Case {
        const char* what;
        bool inCurrent, besideProgram;
        QString expected;
    };
    const Case cases[] = {
        {"in both", true, true, current + "/Vironde"},
        {"beside the program only", false, true, bin + "/Vironde"},
        {"in neither", false, false, current + "/Vironde"},
    };
    const QString report = home.path() + "/unused.txt";
    for (const Case& c : cases) {
        // Both folders are emptied each round, so a stub written for one case cannot decide the
        // next.
        QDir(current).removeRecursively();
        QDir(bin).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(current) && QDir().mkpath(bin));
        if (c.inCurrent)
            WriteStubProgram(current + "/Vironde", report);
        if (c.besideProgram)
            WriteStubProgram(bin + "/Vironde", report);
        // No LoadPaths is called: the constructor alone picks the default, with the program's
        // folder given with its trailing slash.
        const ConfiguratorLauncher launcher(current.toStdString(), (bin + "/").toStdString());
        EXPECT_EQ(QString::fromStdString(launcher.Items()[0].Path), c.expected) << c.what;
    }
}

// A folder whose name cp1252 cannot hold: the default is found and started under its real name,
// and a missing program is named as it is. Nothing is stored.
TEST_F(Launcher, TheDefaultInAFolderCp1252CannotHoldIsFoundAndStarted) {
    const QString folder = home.path() + QString::fromUtf8("/Программа"), report = home.path() + "/ran";
    ASSERT_TRUE(QDir().mkpath(folder));
    const ConfiguratorLauncher missing(folder.toStdString(), "");
    EXPECT_EQ(QString::fromStdString(missing.Items()[0].Path), folder + "/Vironde");
    // Yes to the confirmation question lets Execute go on to look for the file.
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Execute(missing), LaunchOutcome::FileMissing);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<QString>{QString::fromUtf8("Não foi encontrado o arquivo ") + folder + "/Vironde"});

    ui.Clear();
    WriteStubProgram(folder + "/Vironde", report);
    const ConfiguratorLauncher launcher(folder.toStdString(), "");
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::Started);
    EXPECT_TRUE(ui.MessageTexts().empty());
    // WaitForFile returns the stub's report: zero arguments, then the folder under its real,
    // non-cp1252 name.
    EXPECT_EQ(WaitForFile(report), "args=0\n" + folder + "\n");
    SettingsStore registry;
    // Finding and starting the default writes no settings key.
    EXPECT_FALSE(registry.OpenKey(ConfiguratorRegistryKey(), false));
}

TEST_F(Launcher, NoOrARunningAcquisitionLeaveTheLinkAsItWas) {
    ConfiguratorLauncher launcher(home.path().toStdString(), "");
    // Declined shows no message: the single message checked below is the refusal's.
    ui.AnswerQuestion(Ui::Answer::No);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::Declined);
    ui.AnswerQuestion(Ui::Answer::Yes);
    acquisition.SetActive(true);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::RefusedWhileAcquiring);
    // Neither outcome closes the link.
    EXPECT_TRUE(link.open);
    EXPECT_EQ(link.closes, 0);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Não é possível realizar Executar")));
}

TEST_F(Launcher, MissingProgramClosesTheLinkAndNamesThePathAsPlainText) {
    // The folder name holds printf-style markers; the message must show them literally.
    ConfiguratorLauncher launcher(home.path().toStdString() + "/100% %s %n", "");
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::FileMissing);
    // A missing file still costs one close of the link.
    EXPECT_EQ(link.closes, 1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Não foi encontrado o arquivo ") +
                                                      home.path() + "/100% %s %n/Vironde"});
}

TEST_F(Launcher, StartsTheProgramAtAPathWithBlanksAndPercentWithoutArguments) {
    const QString report = home.path() + "/started.txt";
    const QString folder = home.path() + "/Meus Programas 100%s";
    WriteStubProgram(folder + "/Vir onde %d", report);
    SettingsStore registry;
    ConfiguratorLauncher launcher("/nowhere", "");
    // The chosen path replaces the "/nowhere" default for this launcher.
    launcher.ChoosePath(registry, 0, (folder + "/Vir onde %d").toStdString());
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::Started);
    EXPECT_EQ(link.closes, 1);
    EXPECT_TRUE(ui.MessageTexts().empty());
    // The blanks and "%d" reach the system as one path, and no arguments are added.
    EXPECT_EQ(WaitForFile(report), "args=0\n" + folder + "\n");
}

TEST_F(Launcher, AStartTheSystemRefusesIsReported) {
    const QString path = home.path() + "/Vironde";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An existing file without execute permission makes the start fail, reported with its path
    // rather than as a missing file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // not executable
    ConfiguratorLauncher launcher(home.path().toStdString(), "");
    ui.AnswerQuestion(Ui::Answer::Yes);
    EXPECT_EQ(Execute(launcher), LaunchOutcome::StartFailed);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Não foi possível executar o arquivo ") + path});
}

TEST(LauncherTexts, OnlyTheFirstPlaceholderIsReplacedAndNothingElseIsInterpreted) {
    // Only the first "%s" takes the path, the path's own "%s" is not expanded again, and "%d",
    // "%%" and "%n" stay as written.
    EXPECT_EQ(SubstitutePlaceholder("Arquivo %s (%d%%) %s %n", "/a/%s b"), "Arquivo /a/%s b (%d%%) %s %n");
    // A text without a marker comes back unchanged.
    EXPECT_EQ(SubstitutePlaceholder("Sem marcador", "/x"), "Sem marcador");
}
