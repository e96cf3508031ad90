// The program Vironde as started: the password-off switch is not honoured, and closing the window
// stores the link settings.

#include "configurator/forms/udlgcomm.h"
#include "configurator/forms/umain.h"
#include "configurator/forms/uproglog.h"
#include "configurator/settings.h"
#include "platform/port_catalog.h"
#include "platform/settings_store.h"
#include "temp_home.h"
#include "x_window_names.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace vironde;

// The key under the configurator's settings that holds the Enable value.
const std::string Security = std::string(ConfiguratorSettings::Key) + "\\Security";

// Gives no value when the key cannot be opened, so an absent key is told apart from any stored
// integer.
std::optional<int> Stored(const std::string& key, const char* name)
{
    SettingsStore store;
    if (!store.OpenKey(key, false))
        return std::nullopt;
    return store.ReadInteger(name);
}

TEST(VirondeProgram, FreeAccessArgumentChangesNothing)
{
    // The switch is tried alone, after another argument and in capitals. None of these may change
    // the stored Enable.
    for (const QStringList& arguments : {QStringList{"/freeaccess"}, QStringList{"x", "/freeaccess"}, QStringList{"/FREEACCESS"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        TempHome home;
        {
            SettingsStore store;
            ASSERT_TRUE(store.OpenKey(Security, true));
            // Enable is stored as true first, so the check after the run shows whether the program
            // changed it.
            store.WriteBool("Enable", true);
            store.CloseKey();
        }
        QProcess program;
        program.start(QStringLiteral(PLOTMIRA_BIN_DIR) + "/Vironde", arguments);
        ASSERT_TRUE(program.waitForStarted(10000));
        // The program does not exit by itself. The wait only gives it time to start and read its
        // settings before it is killed.
        program.waitForFinished(1500);  // it runs until closed
        program.kill();
        program.waitForFinished(5000);
        EXPECT_EQ(Stored(Security, "Enable"), 1);
    }
}

TEST(VirondeProgram, ClosingTheWindowStoresTheLink)
{
    TempHome home;
    TFormDlgComm progress;
    TFormProgLog progLog(nullptr);
    TFormMain window(progress, progLog, std::nullopt);
    // By the checks below, the fields are port 4, baud 19200, address 7, parity 1 and stop bit 0.
    window.Master().Link = {4, 19200, 7, 1, 0};
    window.close();
    const std::string communication = std::string(ConfiguratorSettings::Key) + "\\Communication";
    EXPECT_EQ(Stored(communication, "Port"), 4);
    EXPECT_EQ(Stored(communication, "Baud"), 19200);
    EXPECT_EQ(Stored(communication, "Address"), 7);
    EXPECT_EQ(Stored(communication, "Parity"), 1);
    EXPECT_EQ(Stored(communication, "StopBit"), 0);
    // Closing also stores Enable as 0 under the Security key.
    EXPECT_EQ(Stored(Security, "Enable"), 0);
}

// On X the window system shows the window's caption as the program sets it, nothing appended.
TEST(VirondeProgram, WindowTitlesOnXAreTheCaptionsAsSet)
{
    TempHome home;
    ASSERT_TRUE(PortCatalog().assign(1, "/nonexistent/tty"));  // no logger: one box, then "Comunicação"
    const QStringList names = XWindowNamesOf(QStringLiteral(PLOTMIRA_BIN_DIR) + "/Vironde", "Configurador Vireon");
    EXPECT_TRUE(names.contains("Configurador Vireon V1.46")) << names.join(" | ").toStdString();
    // Every window name is checked, not just the main window's, so any name with " — " in it
    // fails.
    for (const QString& name : names)
        EXPECT_FALSE(name.contains(QString::fromUtf8(" — "))) << name.toStdString();
}

}  // namespace
