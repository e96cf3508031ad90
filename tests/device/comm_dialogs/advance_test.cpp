/*
 * Drives the advanced communication settings dialog through the CommDialogsTest fixture: OK's
 * checks of timeout and interval, what OK stores in the preferences INI file, how showing fills
 * the fields, the parity and stop-bit radio groups, and the refilling of empty fields. The
 * interval read and write are bound to the fixture's interval member, so a test sees what OK
 * stores without a running acquisition thread. ChooseTcp sets the port combo, index 0 for Modbus
 * TCP and 1 for serial, then runs its change handler, since several results depend on which link
 * is chosen.
 */
#include "comm_dialogs_fixture.h"

#include "main/device/advanced_settings.h"
#include "platform/ini_file.h"
#include "platform/ui/radio_group.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

class AdvanceDialog : public CommDialogsTest {
protected:
    void SetUp() override
    {
        CommDialogsTest::SetUp();
        // The dialog reads and writes the interval through these two lambdas, which use the
        // interval member below.
        Advance().SetIntervalAccess([this] { return interval; }, [this](int ms) { interval = ms; });
    }

    void ChooseTcp(bool tcp)
    {
        Configure().ComboPort->setCurrentIndex(tcp ? 0 : 1);
        Configure().ComboPortChange();
    }

    // Overwrites the whole preferences file with the given text.
    static void WritePreferences(const std::string& text) { std::ofstream(PreferencesIniPath()) << text; }

    int interval = 1000;
};

TEST_F(AdvanceDialog, OkRefusesATimeoutBeyondSixteenBitsAndAZeroIntervalAndKeepsEverything)
{
    g_TimeoutMs = 150;
    struct Case {
        const char* timeout;
        const char* interval;
        const char* message;
    };
    const Case cases[] = {
        {"40000", "1000", "'40000' não é um timeout válido: use de 0 a 32767 ms."},
        {"150", "0", "'0' não é um intervalo de aquisições válido: use 1 ms ou mais."},
        {"15a", "1000", "'15a' is not a valid integer value."},
        {"4\xC3\xA7", "1000", "'4\xC3\xA7' is not a valid integer value."},  // pasted: quoted as typed
    };
    // Each refused case shows exactly one message and leaves the result Rejected, the timeout at
    // 150, the interval at 1000 and the port at 502, although the port typed, 1502, is valid.
    for (const Case& c : cases) {
        ui.Clear();
        Advance().setResult(QDialog::Rejected);
        Advance().EditTimeout->setText(c.timeout);
        Advance().EditIntervalo->setText(c.interval);
        Advance().EditPortaModBusTCP->setText("1502");
        Advance().ButtonOKClick();
        EXPECT_EQ(Advance().result(), QDialog::Rejected) << c.timeout;
        EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{c.message});
        EXPECT_EQ(g_TimeoutMs.load(), 150);
        EXPECT_EQ(interval, 1000);
        EXPECT_EQ(Advance().TcpPort, "502");
    }

    // 32767 is the highest timeout accepted, and with it OK stores the timeout, the interval and
    // the port together.
    Advance().EditTimeout->setText("32767");
    Advance().EditIntervalo->setText("250");
    Advance().ButtonOKClick();
    EXPECT_EQ(Advance().result(), QDialog::Accepted);
    EXPECT_EQ(g_TimeoutMs.load(), 32767);
    EXPECT_EQ(interval, 250);
    EXPECT_EQ(Advance().TcpPort, "1502");
}

TEST_F(AdvanceDialog, OkStoresThePortAndOnlyOverModbusTcpTheTimeout)
{
    // A new profile: the file is made, so the port is still there after a restart.
    ChooseTcp(false);
    Advance().EditTimeout->setText("200");
    Advance().EditPortaModBusTCP->setText("1502");
    Advance().ButtonOKClick();
    EXPECT_EQ(IniFile(PreferencesIniPath()).ReadString("ModbusTCP", "Porta", "-"), "1502");
    Advance().TcpPort = "502";
    Advance().ReadPreferences();
    EXPECT_EQ(Advance().TcpPort, "1502");

    WritePreferences("[Tela]\r\nMaximized=0\r\n");  // a file without the section gets it
    Advance().ButtonOKClick();
    EXPECT_EQ(IniFile(PreferencesIniPath()).ReadString("ModbusTCP", "Porta", "-"), "1502");
    EXPECT_EQ(IniFile(PreferencesIniPath()).ReadString("Tela", "Maximized", "-"), "0");

    // A serial OK keeps the TimeOut already in the file, 4000, instead of writing the typed 200.
    WritePreferences("[ModbusTCP]\r\nTimeOut=4000\r\n");
    ChooseTcp(false);
    Advance().EditTimeout->setText("200");
    Advance().ButtonOKClick();
    IniFile ini(PreferencesIniPath());
    EXPECT_EQ(ini.ReadString("ModbusTCP", "Porta", "-"), "1502");
    EXPECT_EQ(ini.ReadString("ModbusTCP", "TimeOut", "-"), "4000");

    ChooseTcp(true);
    Advance().EditTimeout->setText("2500");
    Advance().ButtonOKClick();
    EXPECT_EQ(IniFile(PreferencesIniPath()).ReadString("ModbusTCP", "TimeOut", "-"), "2500");
}

TEST_F(AdvanceDialog, ShowingFillsTheFieldsFromTheLinkTheThreadAndTheIniFile)
{
    g_TimeoutMs = 150;
    interval = 2000;
    // An empty Porta entry falls back to 502, while the Modbus TCP timeout comes from the file.
    WritePreferences("[ModbusTCP]\r\nPorta=\r\nTimeOut=5000\r\n");
    ChooseTcp(true);
    Advance().FormShow();
    EXPECT_EQ(Advance().EditTimeout->text(), "5000");
    EXPECT_EQ(Advance().EditIntervalo->text(), "2000");
    EXPECT_EQ(Advance().EditPortaModBusTCP->text(), "502");  // "Porta" empty
    EXPECT_EQ(Advance().TcpPort, "502");

    ChooseTcp(false);
    // Over serial the timeout shown is the link's own 150, not the file's 5000.
    Advance().FormShow();
    EXPECT_EQ(Advance().EditTimeout->text(), "150");
}

TEST_F(AdvanceDialog, ParityAndStopBitsApplyWhenClickedAndStayAfterCancel)
{
    Advance().show();
    auto parityButtons = Advance().RadioGroupParity->findChildren<QRadioButton*>();
    auto stopButtons = Advance().RadioGroupStop->findChildren<QRadioButton*>();
    ASSERT_EQ(parityButtons.size(), 3);
    ASSERT_EQ(stopButtons.size(), 2);
    g_StopBits = 1;
    // The clicks take effect at once, and Cancel does not undo them.
    parityButtons[2]->click();
    stopButtons[0]->click();
    Advance().ButtonCancelClick();
    EXPECT_EQ(g_Parity.load(), 2);
    EXPECT_EQ(g_StopBits.load(), 0);

    // Setting the index from code runs no click handler, so the parity stays 2.
    Advance().SetParityItemIndex(1);  // from code: no click handler
    EXPECT_EQ(g_Parity.load(), 2);
}

TEST_F(AdvanceDialog, EmptyFieldsAreRefilledWhenLeftAndOnlyDigitsCanBeTyped)
{
    // Leaving an empty timeout refills it with 150 over serial and 3000 over Modbus TCP; the
    // interval refills with 1000 and the port with 502.
    ChooseTcp(false);
    Advance().EditTimeout->clear();
    Advance().EditTimeoutExit();
    EXPECT_EQ(Advance().EditTimeout->text(), "150");
    ChooseTcp(true);
    Advance().EditTimeout->clear();
    Advance().EditTimeoutExit();
    EXPECT_EQ(Advance().EditTimeout->text(), "3000");
    Advance().EditIntervalo->clear();
    Advance().EditIntervaloExit();
    EXPECT_EQ(Advance().EditIntervalo->text(), "1000");
    Advance().EditPortaModBusTCP->clear();
    Advance().EditPortaModBusTCPExit();
    EXPECT_EQ(Advance().EditPortaModBusTCP->text(), "502");

    Advance().show();
    Advance().EditIntervalo->clear();
    // Only the digits of "1a2-3." are typed, giving "123", and the backspace leaves "12".
    QTest::keyClicks(Advance().EditIntervalo, "1a2-3.");
    QTest::keyClick(Advance().EditIntervalo, Qt::Key_Backspace);
    EXPECT_EQ(Advance().EditIntervalo->text(), "12");
}

}  // namespace
