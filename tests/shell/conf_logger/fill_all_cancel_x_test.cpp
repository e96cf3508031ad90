// Cancelar on the progress of the pens' fill from a classic logger, on a real X server (the
// program's own Xvfb), clicked as a user does (xdotool) once the second pen is being read, over a
// serial line to a logger that answers late, and to one whose text block is silent. The reads still
// to come are not made and show nothing; what was read stays, the fields not read keep their texts,
// and the next serial exchange reads its reply.

#include "devsim_process.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/modbus.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "platform/port_catalog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <memory>

namespace {

constexpr int Com = 24;
constexpr int Slave = 4;
constexpr int TextBlock = 84;  // tags, units and the decimals register: 84 to 153

// Channels 0, 2 and 5 enabled, with tags, units and decimal fields; the title at 76.
const char* const kLoggerMap = R"(model Vireon
17 0x92 0x12 0x88 0 0 0x83 0 0
text 76 Forno Linha 2
text 84 Zona1
text 92 Zona3
text 104 Pressao
text 116 C
text 124 %
text 136 bar
152 0x0402
)";

// Clicks the progress dialog's Cancel with xdotool the first time its line names pen 2, and keeps
// how many requests the logger had seen by then.
class ClickCancelAtPen2 : public QObject {
public:
    ClickCancelAtPen2(TFormProgress& progress, DevsimProcess& sim) : progress_(progress), sim_(sim) {}
    bool clicked = false;
    std::size_t requestsBefore = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!clicked && watched == progress_.LabelColl && event->type() == QEvent::Paint && progress_.isVisible() &&
            progress_.LabelColl->text() == "Lendo tags internos da Pena 2") {
            clicked = true;
            requestsBefore = sim_.requests().size();
            const QPoint at = progress_.BtCancel->mapToGlobal(progress_.BtCancel->rect().center());
            // From elsewhere: a move to where the pointer already is would wait for a motion that never comes.
            const QStringList moveAndClick = {"mousemove", "0", "0", "mousemove", "--sync", QString::number(at.x()),
                                              QString::number(at.y()), "click", "1"};
            clicked = QProcess::execute("xdotool", moveAndClick) == 0;
        }
        return false;
    }

private:
    TFormProgress& progress_;
    DevsimProcess& sim_;
};

TEST(FillAllCancelOnX, CancelStopsTheReadsStillToComeAndTheLineStaysInStep) {
    struct Case {
        const char* logger;
        std::vector<const char*> faults;
        const char* pen1Tag;        // what pen 1 holds afterwards
        std::vector<QString> shown;  // the boxes shown
    } const cases[] = {
        {"answering late", {"delay 30"}, "Zona1", {}},
        {"with a silent text block",
         {"at 84", "silence"},
         "antes",
         {QString::fromUtf8("Erro na Leitura de tags internos")}},  // pen 1's read, made before the click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logger);
        TempHome home;
        ScriptedUiScope ui;
        TestPluginFolder plugins{{{TestPluginFolder::TestPlugin("ClassicLogger"), "Vireon.so"}}};
        DevsimProcess sim{DevsimProcess::Options().slave(Slave, kLoggerMap)};
        ASSERT_TRUE(sim.running()) << sim.error();
        ASSERT_TRUE(PortCatalog().assign(Com, sim.ptyPath()));
        auto main = std::make_unique<TFormMain>();
        auto progress = std::make_unique<TFormProgress>(g_CancelFlag, main.get());
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.SetCell(1, 1, std::to_string(Slave));
        configure.SetCell(2, 1, "Vireon");
        configure.SetCell(3, 1, "Logger");
        configure.UpdateDeviceList();
        ASSERT_TRUE(OpenSerialLink(Com, 9600));
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
        TFormConfMonitor& dialog = main->MonitorWindows().FormConfMonitor();
        for (int k = 0; k < 3; ++k) {
            dialog.Row(k).Tag->setText("antes");
            dialog.Row(k).Unit->setText("u");
            dialog.Row(k).Dec->setText("3");
        }
        for (const char* fault : c.faults)
            ASSERT_TRUE(sim.fault(Slave, fault)) << fault;

        ClickCancelAtPen2 click(*progress, sim);
        qApp->installEventFilter(&click);
        ui.AnswerQuestion(Ui::Answer::Yes);
        dialog.Row(0).DevName->setCurrentIndex(dialog.Row(0).DevName->findText("Logger"));
        qApp->removeEventFilter(&click);
        ASSERT_TRUE(click.clicked) << "xdotool is needed";

        // No text block asked for once Cancel was clicked: the pens after it were not read, nor the title.
        const auto requests = sim.requests();
        for (std::size_t r = click.requestsBefore; r < requests.size(); ++r)
            EXPECT_FALSE(requests[r].size() > 3 && requests[r][2] == 0 && requests[r][3] == TextBlock) << r;
        EXPECT_EQ(dialog.Row(0).Tag->text(), c.pen1Tag);
        for (int k = 1; k < 3; ++k) {
            EXPECT_EQ(dialog.Row(k).Tag->text(), "antes") << k;
            EXPECT_EQ(dialog.Row(k).Unit->text(), "u") << k;
            EXPECT_EQ(dialog.Row(k).Dec->text(), "3") << k;
        }
        EXPECT_TRUE(dialog.EditTitle->text().isEmpty());
        EXPECT_EQ(ui.MessageTexts(), c.shown);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_FALSE(g_CancelFlag.load());

        // The next exchange reads its own reply.
        int16_t word = 0;
        EXPECT_TRUE(SerialReadRegisters(Slave, 3, 17, 1, &word));
        EXPECT_EQ(word, 0x92);

        if (auto* window = static_cast<TFormGraph*>(main->LastFormGraph))
            window->SetCloseConfirmed(true);
        main->close();
        progress.reset();
        main.reset();
        CloseSerialLink();
    }
}

}  // namespace
