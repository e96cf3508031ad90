/*
 * Tests AppPaths against a temporary home and a temporary executable folder. SetUp sets the
 * executable folder and TearDown clears it again. The tests cover the per-program user folders
 * below the config folder, writable file paths inside them, the plugin folder beside the
 * executable, and the search order for read-only files: the user folder first, then the
 * executable's folder.
 */
#include "platform/app_paths.h"

#include "temp_home.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Creates or overwrites the file with one byte. Only the file's existence matters to the lookups
// tested here.
void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

class AppPathsTest : public ::testing::Test {
protected:
    void SetUp() override { AppPaths::SetExecutableFolder(exe_.path().toStdString()); }
    void TearDown() override { AppPaths::SetExecutableFolder(""); }

    std::string ExeFolder() const { return exe_.path().toStdString() + "/"; }

    TempHome home_;
    QTemporaryDir exe_;
};

TEST_F(AppPathsTest, EachProgramHasItsFolderBelowTheConfigFolder) {
    const std::string config = home_.configDir().toStdString();
    EXPECT_EQ(AppPaths::UserFolder(AppProgram::Plotmira), config + "/Kelvane/Plotmira/");
    EXPECT_EQ(AppPaths::UserFolder(AppProgram::Vironde), config + "/Kelvane/Vironde/");
    EXPECT_EQ(AppPaths::WritableFile(AppProgram::Plotmira, "Preferencias.ini"),
              config + "/Kelvane/Plotmira/Preferencias.ini");
    // After these path calls the program's folder exists on disk, so asking for the paths also
    // creates it.
    EXPECT_TRUE(QDir(home_.configDir() + "/Kelvane/Plotmira").exists());
    EXPECT_EQ(AppPaths::LocalAppDataFolder(), home_.dataDir().toStdString() + "/");
    EXPECT_EQ(AppPaths::PluginFolder(), ExeFolder() + "plugins/");
}

TEST_F(AppPathsTest, ReadOnlyFilesAreLookedUpInTheUserFolderFirstThenBesideTheExecutable) {
    EXPECT_EQ(AppPaths::FindReadableFile(AppProgram::Plotmira, "Language.trl"), std::nullopt);

    Touch(ExeFolder() + "Language.trl");
    EXPECT_EQ(AppPaths::FindReadableFile(AppProgram::Plotmira, "Language.trl"), ExeFolder() + "Language.trl");

    const std::string own = AppPaths::WritableFile(AppProgram::Plotmira, "Language.trl");
    Touch(own);
    EXPECT_EQ(AppPaths::FindReadableFile(AppProgram::Plotmira, "Language.trl"), own);

    // Each program has its own folder; a folder of the name does not count as the file.
    EXPECT_EQ(AppPaths::FindReadableFile(AppProgram::Vironde, "Language.trl"), ExeFolder() + "Language.trl");
    // mkpath makes a directory under the looked-up name in the second program's user folder. The
    // lookup must still give nullopt and not accept the directory as the file.
    QDir().mkpath(QString::fromStdString(AppPaths::UserFolder(AppProgram::Vironde) + "VIRQ.TRL"));
    EXPECT_EQ(AppPaths::FindReadableFile(AppProgram::Vironde, "VIRQ.TRL"), std::nullopt);
}

}  // namespace
