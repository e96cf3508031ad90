/*
 * Checks how a help reference of the form file.chm::topic path is opened beside the executable,
 * which here is a temporary folder. The topic page under a folder named after the help file is
 * opened when it exists, else the help file, else a message names the missing file. Opener records
 * the local paths it is given instead of launching anything.
 */
#include "platform/ui/help_opener.h"

#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HelpOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { AppPaths::SetExecutableFolder(exe_.path().toStdString()); }
    void TearDown() override { AppPaths::SetExecutableFolder(""); }

    void Install(const QString& relativePath) {
        const QString path = exe_.path() + "/" + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // An empty file is enough; only its existence counts.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    HelpOpener Opener() {
        return HelpOpener(AppProgram::Plotmira, [this](const QUrl& url) {
            opened_.push_back(url.toLocalFile());
            return true;
        });
    }

    TempHome home_;
    QTemporaryDir exe_;
    ScriptedUiScope ui_;
    std::vector<QString> opened_;
};

TEST_F(HelpOpenerTest, WithoutHelpInstalledAMessageSaysSo) {
    EXPECT_FALSE(Opener().Open("Plotmir.chm::html/pltm1oab.htm"));
    EXPECT_TRUE(opened_.empty());
    ASSERT_EQ(ui_.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui_.MessageTexts()[0].contains("Plotmir.chm"));
}

TEST_F(HelpOpenerTest, OpensTheTopicPageWhenInstalledElseTheHelpFile) {
    Install("Plotmir.chm");
    EXPECT_TRUE(Opener().Open("Plotmir.chm::html/pltm1oab.htm"));
    Install("Plotmir/html/pltm1oab.htm");
    EXPECT_TRUE(Opener().Open("Plotmir.chm::/html/pltm1oab.htm"));
    // A topic path that climbs out with .. opens no page outside and falls back to the help file.
    EXPECT_TRUE(Opener().Open("Plotmir.chm::html/../../secret.htm"));
    EXPECT_EQ(opened_, (std::vector<QString>{exe_.path() + "/Plotmir.chm", exe_.path() + "/Plotmir/html/pltm1oab.htm",
                                             exe_.path() + "/Plotmir.chm"}));
    EXPECT_TRUE(ui_.Calls().empty());
}

}  // namespace
