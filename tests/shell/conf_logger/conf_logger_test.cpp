// Choosing a classic logger for pen 1 and answering Yes: pens 1, 2 and 3 take the logger's enabled
// channels 0, 2 and 5 with their tags, units and decimal places (type 18 with field 2, type 8, type 3
// which leaves the field as it was), pens 4 to 8 the none entry, the empty title the logger's title;
// the progress dialog shown for the reads is hidden at the end.

#include "devsim_process.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <memory>

namespace {

constexpr int Slave = 4;

// Channel words 17-24 (bit 7 enabled, bits 0-4 the input type): 0, 2 and 5 enabled; channel 1 has
// a tag but is off. Tags from 84 and units from 116, four registers a channel; register 152 holds
// two bits of decimals a channel (channel 0: 2, channel 5: 1); the title at 76.
const char* const kLoggerMap = R"(model Vireon
17 0x92 0x12 0x88 0 0 0x83 0 0
text 76 Forno Linha 2
text 84 Zona1
text 88 Desl
text 92 Zona3
text 104 Pressao
text 116 C
text 124 %
text 136 bar
152 0x0402
)";

class ConfLogger : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.running()) << sim.error();
        main = std::make_unique<TFormMain>();
        progress = std::make_unique<TFormProgress>(g_CancelFlag, main.get());
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.SetCell(1, 1, std::to_string(Slave));
        configure.SetCell(2, 1, "Vireon");
        configure.SetCell(3, 1, "Logger");
        configure.UpdateDeviceList();
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
    }
    void TearDown() override {
        if (auto* window = static_cast<TFormGraph*>(main->LastFormGraph))
            window->SetCloseConfirmed(true);
        main->close();
        progress.reset();
        main.reset();
        CloseTcpLink();
    }

    TFormConfMonitor& dialog() { return main->MonitorWindows().FormConfMonitor(); }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::TestPlugin("ClassicLogger"), "Vireon.so"}}};
    DevsimProcess sim{DevsimProcess::Options().tcpOnly().slave(Slave, kLoggerMap)};
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TFormProgress> progress;
};

TEST_F(ConfLogger, Pen1OnAClassicLoggerFillsThePensFromItsEnabledChannels) {
    dialog().Row(2).Dec->setText("3");  // a type without decimal places leaves this
    ui.AnswerQuestion(Ui::Answer::Yes);
    QComboBox* first = dialog().Row(0).DevName;
    first->setCurrentIndex(first->findText("Logger"));

    ASSERT_EQ(ui.Calls().size(), 1u) << "the question alone, no failure shown";
    EXPECT_EQ(ui.Calls()[0].text, QString::fromUtf8("Preencher todos os parâmetros para o Vireon? O Vireon deverá "
                                                    "estar conectado e energizado."));
    struct Pen {
        const char* channel;
        const char* tag;
        const char* unit;
        const char* decimals;
    } const filled[] = {{"Canal_1", "Zona1", "C", "2"}, {"Canal_3", "Zona3", "%", "1"}, {"Canal_6", "Pressao", "bar", "3"}};
    for (int k = 0; k < 3; ++k) {
        const TFormConfMonitor::PenRow& row = dialog().Row(k);
        EXPECT_EQ(row.DevName->currentText(), "Logger") << k;
        EXPECT_EQ(row.PanelDev->text(), "Vireon") << k;
        EXPECT_EQ(row.DevPar->currentText(), filled[k].channel) << k;
        EXPECT_EQ(row.Tag->text(), filled[k].tag) << k;
        EXPECT_EQ(row.Unit->text(), filled[k].unit) << k;
        EXPECT_EQ(row.Dec->text(), filled[k].decimals) << k;
    }
    for (int k = 3; k < kLivePenCount; ++k) {
        const TFormConfMonitor::PenRow& row = dialog().Row(k);
        EXPECT_EQ(row.DevName->currentIndex(), 0) << k;  // the none entry
        EXPECT_TRUE(row.PanelDev->text().isEmpty()) << k;
        EXPECT_TRUE(row.Tag->text().isEmpty()) << k;
    }
    EXPECT_EQ(dialog().EditTitle->text(), "Forno Linha 2");
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->windowTitle(), "Aguarde ...");
    EXPECT_EQ(progress->LabelColl->text(), "Lendo tags internos da Pena 3");
    EXPECT_EQ(progress->ProgressBar->value(), 100);
}

}  // namespace
