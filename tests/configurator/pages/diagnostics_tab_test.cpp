// The "Diagnóstico" page under Timer1's ticks against a simulated logger.

#include "classic_logger_image.h"
#include "configurator/forms/diagnostics_tab.h"
#include "devsim_process.h"
#include "platform/ui/radio_group.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"
#include "tests/configurator/logger_on_devsim.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace vironde;
namespace R = LoggerReg;

constexpr int Slave = 10;
constexpr int Com = 20;

TEST(DiagnosticsPage, TicksShowTheLoggerAndWriteTheFilter)
{
    TempHome home;
    ScriptedUiScope ui;
    ClassicLoggerImage image;
    image.SetRegister(R::Identity, R::ClassicIdentity);
    image.SetFirmware(230);
    image.SetSerial(12, 345);
    image.SetChannel(0, 1, 1, "FORNO");
    image.SetChannel(2, 1, 8, "ESTUFA");
    image.SetChannel(3, 1, 18, "PRESSAO", "bar");
    image.SetRegister(R::DecimalBits, 0x0080);  // channel 4: two decimals
    image.SetRegister(R::ChannelFlags, 0x0001); // channel 1: thermocouple tenths
    // Raw live values: 253 with channel 1's tenths flag shows '25.3', and 5012 with channel 4's
    // two decimals shows '50.12'.
    image.SetRegister(R::LiveValues + 0, 253);
    image.SetRegister(R::LiveValues + 2, 1234);
    image.SetRegister(R::LiveValues + 3, 5012);
    image.SetRegister(R::Alarms, 0x0002);
    image.SetRegister(R::ChannelStatus + 1, 0x1000);
    // Two channels share the word: the high byte holds channel 1's filter and the low byte channel
    // 2's, so 0x0102 shows 2 for channel 2.
    image.SetRegister(R::Filters, 0x0102);
    image.SetRegister(R::MainsFrequency, 60);
    image.SetMemorySize(65536);
    DevsimProcess sim(DevsimProcess::Options().slave(Slave, image.RegisterMapText()));
    RtuMaster master;
    ASSERT_TRUE(OpenOnDevsim(master, sim, Com, Slave));

    LoggerRegisters words;
    words.Words = image.Registers();
    LoggerConfig config;
    // The page's config is decoded from the same words the simulator serves, so Fill and the tick
    // agree on types, decimals and units.
    DecodeRegisterImage(words, config);
    const StringTable texts;
    LiveTabs live(master, config, texts);
    TDiagnosticsTab page(config, texts);
    page.Fill();
    // The log pointer is set only in the simulator and only after Fill, so the '1500' below can
    // only come from the tick's read.
    ASSERT_TRUE(sim.setRegisters(Slave, R::PointerHigh, {0}));
    ASSERT_TRUE(sim.setRegisters(Slave, R::PointerLow, {1500}));
    live.DiagnosticsTick(page);

    EXPECT_EQ(page.EditValCh[0]->text(), "25.3");
    // Channel 2 was never configured, so its value shows '----'.
    EXPECT_EQ(page.EditValCh[1]->text(), "----");
    EXPECT_EQ(page.EditValCh[2]->text(), "123.4");
    EXPECT_EQ(page.EditValCh[3]->text(), "50.12");
    EXPECT_EQ(page.EditUnitCh[0]->text(), "°C");
    EXPECT_EQ(page.EditUnitCh[3]->text(), "bar");
    EXPECT_EQ(page.EditFiltCh[1]->text(), "2");
    // Alarms word 0x0002 shows channel 1's high-alarm label and keeps its low-alarm label hidden.
    EXPECT_FALSE(page.LblHiCh[0]->isHidden());
    EXPECT_TRUE(page.LblLoCh[0]->isHidden());
    EXPECT_EQ(page.ComboStatusCh[2]->currentText(), QString::fromUtf8("Resistência do cabo PT100 muito alta: verifique as ligações"));
    EXPECT_EQ(page.EditLog->text(), "1500");
    // A mains frequency of 60 selects the second power radio item.
    EXPECT_EQ(page.RadioPower->ItemIndex(), 1);
    // Serial parts 12 and 345 show as the eight digits 00120345.
    EXPECT_EQ(page.EditSerial->text(), "00120345");

    page.resize(page.sizeHint());
    page.show();
    if (qEnvironmentVariableIsSet("PLOTMIRA_SHOTS_DIR"))
        page.grab().save(qEnvironmentVariable("PLOTMIRA_SHOTS_DIR") + "/diagnostico.png");

    // Channel 2's filter typed as 3 goes out with channel 1's 1 in the high byte; a cleared filter
    // shows "0" when left.
    page.EditFiltCh[1]->setText("3");
    page.EditFiltCh[0]->setText("1");
    live.DiagnosticsTick(page);
    // 259 is 0x0103: channel 1's 1 in the high byte and channel 2's 3 in the low byte, written by
    // the tick.
    EXPECT_EQ(sim.registers(Slave, R::Filters)[0], 259);
    page.EditFiltCh[4]->setFocus();
    page.EditFiltCh[4]->clear();
    // setText and clear do not emit editingFinished, so it is emitted by hand; the empty edit is
    // then filled with '0'.
    emit page.EditFiltCh[4]->editingFinished();
    EXPECT_EQ(page.EditFiltCh[4]->text(), "0");
    EXPECT_TRUE(ui.Calls().empty());
}

}  // namespace
