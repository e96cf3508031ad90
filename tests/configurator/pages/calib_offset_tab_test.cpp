// The "Calibração" page against a simulated logger: opened by the key chord, stepped by its buttons,
// with the live values of Timer1's tick.

#include "classic_logger_image.h"
#include "configurator/forms/calib_offset_tab.h"
#include "configurator/live_tabs.h"
#include "devsim_process.h"
#include "platform/port_catalog.h"
#include "scripted_ui_scope.h"
#include "tests/configurator/logger_on_devsim.h"
#include "temp_home.h"
#include "tests/configurator/recorded_progress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace vironde;
namespace R = LoggerReg;

// Modbus address of the simulated logger and the COM number assigned to its pseudo-terminal.
constexpr int Slave = 9;
constexpr int Com = 19;

// Builds the simulated logger's register map: two channels, raw live values 412 and 1234, and a
// calibration block whose word 8 is channel 1's offset and word 20 (8 + 12) is channel 2's, as the
// offset edits below show.
std::string LoggerMap()
{
    ClassicLoggerImage image;
    image.SetChannel(0, 1, 1, "FORNO", "");
    image.SetChannel(1, 1, 18, "PRESSAO", "bar");
    image.SetRegister(R::LiveValues + 0, 412);
    image.SetRegister(R::LiveValues + 1, 1234);
    std::vector<uint16_t> words(76, 0);
    // -3 is stored as its 16-bit two's-complement word and is read back signed.
    words[8] = static_cast<uint16_t>(-3);
    words[8 + 12] = 17;
    image.SetCalibration(words);
    return image.RegisterMapText();
}

TEST(CalibrationPage, KeyChordThenAClickOnUp)
{
    TempHome home;
    ScriptedUiScope ui;
    DevsimProcess sim(DevsimProcess::Options().slave(Slave, LoggerMap()));
    RtuMaster master;
    ASSERT_TRUE(OpenOnDevsim(master, sim, Com, Slave));
    LoggerConfig config;
    config.Channels[0] = {};
    config.Channels[0].Active = true;
    config.Channels[0].InputType = 1;
    config.Channels[0].Tag = "FORNO";
    // Status 0x01 selects the read-error text shown in channel 1's status combo.
    config.Channels[0].Status = 0x01;
    config.Channels[1].Active = true;
    config.Channels[1].InputType = 18;
    // One decimal place turns the raw 1234 into '123.4'; channel 1 has none, so 412 shows as it
    // is.
    config.Channels[1].DecimalPosition = 1;
    config.Channels[1].Tag = "PRESSAO";
    config.Channels[1].Unit = "bar";
    config.Channels[1].Filter = 4;
    const StringTable texts;
    RecordedProgress progress;
    OffsetCalibration offsets(master, config, texts, progress);
    LiveTabs live(master, config, texts);
    TCalibOffsetTab page(offsets, config, texts);
    int applies = 0;
    // Counts how often the page enables the apply action; one click must raise it exactly once.
    page.OnApplyEnabled = [&applies] { ++applies; };

    ASSERT_TRUE(page.OpenByKeyChord());
    page.Fill();
    page.ShowLiveValues(live.CalibrationTick());
    EXPECT_EQ(page.EditOfsCh[0]->text(), "-3");
    EXPECT_EQ(page.EditOfsCh[1]->text(), "17");
    EXPECT_EQ(page.edValCalib[0]->text(), "412");
    EXPECT_EQ(page.edValCalib[1]->text(), "123.4");
    // The third channel is inactive, so its value shows '----' and its up button is disabled.
    EXPECT_EQ(page.edValCalib[2]->text(), "----");
    EXPECT_EQ(page.edUnitCalib[0]->text(), "°C");
    EXPECT_EQ(page.edUnitCalib[1]->text(), "bar");
    EXPECT_EQ(page.EditFiltCalibCh[1]->text(), "4");
    EXPECT_EQ(page.ComboStatusCalibCh[0]->currentText(), "Erro na leitura do canal: verifique as ligações");
    EXPECT_TRUE(page.btnChUp[0]->isEnabled());
    EXPECT_FALSE(page.btnChUp[2]->isEnabled());

    page.resize(page.sizeHint());
    page.show();
    // A picture of the page is saved only when the shots directory variable is set.
    if (qEnvironmentVariableIsSet("PLOTMIRA_SHOTS_DIR")) {
        page.grab().save(qEnvironmentVariable("PLOTMIRA_SHOTS_DIR") + "/calibracao.png");
    }

    // Clears the simulator's request log so that the count below covers only the click.
    sim.clearLog();
    QTest::mouseClick(page.btnChUp[0], Qt::LeftButton);
    EXPECT_EQ(page.EditOfsCh[0]->text(), "-2");
    // The new offset of -2 reaches word 8 of the logger's calibration block, not only the edit.
    EXPECT_EQ(static_cast<int16_t>(sim.calibration(Slave, 8)), -2);
    EXPECT_EQ(applies, 1);
    // One send and its read-back: the release sent nothing of its own.
    EXPECT_EQ(sim.requests().size(), 2u);
}

}  // namespace
