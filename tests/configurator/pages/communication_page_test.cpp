// The "Comunicação" page: filled from the link, and its network read against a simulated logger.

#include "classic_logger_image.h"
#include "configurator/forms/communication_page.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "platform/ui/radio_group.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/logger_on_devsim.h"
#include "tests/configurator/recorded_progress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vironde;
namespace R = LoggerReg;

// The simulated logger answers at 11, while the master is first opened at address 1, so the read
// can reach the logger only through the page's address choice.
constexpr int Slave = 11;
constexpr int Com = 21;

TEST(CommunicationPage, FilledFromTheLinkAndReadingAnotherAddress)
{
    TempHome home;
    ScriptedUiScope ui;
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetChannel(0, 1, 18, "VAZAO", "m3/h");
    DevsimProcess sim(DevsimProcess::Options().slave(Slave, image.RegisterMapText()));
    RtuMaster master;
    ASSERT_TRUE(OpenOnDevsim(master, sim, Com, 1));
    // Link values that Fill must show: baud 9600 selected, two stop bits as radio index 1, and
    // address 1 in the search edit.
    master.Link.CommBaud = 9600;
    master.Link.CommParity = 0;
    master.Link.CommStopBits = 2;
    LoggerConfig config;
    config.Firmware = 210;
    FirmwareView firmware;
    const StringTable texts;
    RecordedProgress progress;
    int reads = 0, saves = 0;
    TCommunicationPage::Host host;
    // The host callbacks only count calls; a successful read calls each of them exactly once.
    host.ShowReadConfiguration = [&reads] { ++reads; };
    host.SaveSettings = [&saves] { ++saves; };
    TCommunicationPage page(master, config, firmware, texts, progress, host);
    page.Fill();

    EXPECT_EQ(page.ComboHostPort->currentText(), "COM" + QString::number(Com));
    EXPECT_EQ(page.ComboNetBaud->count(), 5);
    EXPECT_EQ(page.ComboNetBaud->currentText(), "9600");
    EXPECT_FALSE(page.RadioGroupParidade->isEnabled());
    EXPECT_EQ(page.RadioGroupStopBit->ItemIndex(), 1);
    EXPECT_EQ(page.EditSearchAddr->text(), "1");

    page.resize(page.sizeHint());
    page.show();
    if (qEnvironmentVariableIsSet("PLOTMIRA_SHOTS_DIR"))
        page.grab().save(qEnvironmentVariable("PLOTMIRA_SHOTS_DIR") + "/comunicacao.png");

    // Address 11 at 57600: the read reaches the logger, decodes and stores the link.
    page.SelectAddress(Slave - 1);
    // The address list is zero-based (index Slave - 1 picks address 11), and the baud items for
    // firmware 230 are loaded so that 57600 is there to select.
    page.SetBaudItems(BaudItemsFor(230));
    page.SelectBaud("57600");
    QTest::mouseClick(page.ButtonNetRead, Qt::LeftButton);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(saves, 1);
    // The read stores the address and baud it succeeded with into the master's link and decodes
    // the logger's configuration, so the tag comes from the simulated image.
    EXPECT_EQ(master.Link.CommAddress, Slave);
    EXPECT_EQ(master.Link.CommBaud, 57600);
    EXPECT_EQ(config.Channels[0].Tag, "VAZAO");
    EXPECT_EQ(page.EditSearchBaud->text(), "57600");
    // The read button is enabled again once the read has finished.
    EXPECT_TRUE(page.ButtonNetRead->isEnabled());
    EXPECT_TRUE(ui.Calls().empty());
}

// A port that appears after the list was filled (an adapter plugged in) is listed the next time the
// list drops down, and the port chosen stays chosen.
TEST(CommunicationPage, TheHostPortListIsFilledAgainAtEachDropDown)
{
    TempHome home;
    ScriptedUiScope ui;
    // A bare simulated slave, since this test needs only the port to open and no register content.
    DevsimProcess sim(DevsimProcess::Options().slave(1));
    RtuMaster master;
    ASSERT_TRUE(OpenOnDevsim(master, sim, Com, 1));
    LoggerConfig config;
    FirmwareView firmware;
    const StringTable texts;
    RecordedProgress progress;
    TCommunicationPage page(master, config, firmware, texts, progress, {});
    page.Fill();
    const QString chosen = "COM" + QString::number(Com);
    ASSERT_EQ(page.ComboHostPort->currentText(), chosen);

    // A second simulator supplies a real pseudo-terminal for the plugged port, which is assigned
    // to COM22 after the list was already filled.
    DevsimProcess plugged(DevsimProcess::Options().slave(1));
    ASSERT_TRUE(plugged.running()) << plugged.error();
    ASSERT_TRUE(PortCatalog().assign(Com + 1, plugged.ptyPath()));
    const QString added = "COM" + QString::number(Com + 1);
    // The port is not listed yet, because the catalog change alone does not refill the list.
    EXPECT_EQ(page.ComboHostPort->findText(added), -1);
    page.show();
    // Opening and closing the drop-down is what refills the list.
    page.ComboHostPort->showPopup();
    page.ComboHostPort->hidePopup();
    EXPECT_NE(page.ComboHostPort->findText(added), -1);
    // Refilling keeps COM21 selected.
    EXPECT_EQ(page.ComboHostPort->currentText(), chosen);
    EXPECT_TRUE(ui.Calls().empty());
}

}  // namespace
