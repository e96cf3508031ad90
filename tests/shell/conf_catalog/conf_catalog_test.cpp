// A device change to a newer data logger offers its catalogue: asked once, searched in devsim, the
// tags of the enabled channels listed, unit and decimals following the tag, and Apply recording
// the channel behind the tag. Declining, a logger not found, and the catalogue emptied by the OK of
// the communication dialog.

#include "devsim_process.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/monitor/channel_catalog.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <stdexcept>

namespace {

const QString kQuestion = QString::fromUtf8(
    "Pesquisar pelos registradores habilitados do Vireon(Sulmara)? O dispositivo deve estar conectado e energizado");
const QString kNotFound = QString::fromUtf8("Vireon(Sulmara) não encontrado ou já em uso!");

// The texts of the boxes shown and the questions asked, in order.
std::vector<QString> Shown(const ScriptedUi& ui) {
    std::vector<QString> texts;
    for (const ScriptedUi::Call& call : ui.Calls())
        texts.push_back(call.text);
    return texts;
}

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

class ConfCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.running()) << sim.error();
        main = std::make_unique<TFormMain>();
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.SetCell(1, 1, "5");
        configure.SetCell(2, 1, "Vireon(Sulmara)");
        configure.SetCell(3, 1, "Logger");
        configure.UpdateDeviceList();
        ChannelSearchLink link;
        link.Ethernet = true;
        link.Ip = "127.0.0.1";
        link.TcpPort = std::to_string(sim.tcpPort());
        dialog().ChannelSearch = SearchOverOwnConnection(link);
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
    }
    void TearDown() override {
        if (auto* window = static_cast<TFormGraph*>(main->LastFormGraph))
            window->SetCloseConfirmed(true);
        main->close();
        main.reset();
    }

    TFormConfMonitor& dialog() { return main->MonitorWindows().FormConfMonitor(); }
    void ChooseLogger(int pen) {
        QComboBox* list = dialog().Row(pen).DevName;
        list->setCurrentIndex(list->findText("Logger"));
    }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("Vireon(Sulmara)"), "Vireon(Sulmara).so"}}};
    DevsimProcess sim{DevsimProcess::Options().tcpOnly().slaveFromFile(
        5, TEST_DATA_DIR "/../../device/channel_search/newer_logger.map")};
    std::unique_ptr<TFormMain> main;
};

TEST_F(ConfCatalog, AskedOnceSearchedOnceAndApplyRecordsTheChannelBehindTheTag) {
    ui.AnswerQuestion(Ui::Answer::Yes);
    ChooseLogger(0);
    ASSERT_EQ(Shown(ui), std::vector<QString>{kQuestion});
    const TFormConfMonitor::PenRow& first = dialog().Row(0);
    ASSERT_FALSE(Items(*first.DevPar).isEmpty());
    EXPECT_EQ(Items(*first.DevPar).front(), "TEMP");
    EXPECT_TRUE(Items(*first.DevPar).contains("UMIDADE"));
    EXPECT_EQ(first.Unit->text(), "C");
    EXPECT_EQ(first.Dec->text(), "2");
    EXPECT_EQ(dialog().Catalog.Count(), 1u);

    // The second pen on the same logger takes the loaded entry: no question, no search.
    ui.Clear();
    ChooseLogger(1);
    EXPECT_TRUE(Shown(ui).empty());
    EXPECT_EQ(dialog().Catalog.Count(), 1u);
    const TFormConfMonitor::PenRow& second = dialog().Row(1);
    second.DevPar->setCurrentIndex(second.DevPar->findText("UMIDADE"));
    dialog().ComboDevParPenChange(1);
    EXPECT_EQ(second.Unit->text(), "%");

    dialog().ButtonApply->click();
    const MonitorWindowState& s = static_cast<TFormGraph*>(main->LastFormGraph)->State();
    EXPECT_EQ(s.PenChannel[0], "Analog_1");
    EXPECT_EQ(s.PenChannel[1], "Remote_17");
}

TEST_F(ConfCatalog, DeclinedUntilTheCommunicationDialogIsConfirmedAndALoggerNotFound) {
    ui.AnswerQuestion(Ui::Answer::No);
    ChooseLogger(0);
    EXPECT_EQ(dialog().Row(0).DevPar->count(), 216) << "the plug-in's channel names";
    ui.Clear();
    ChooseLogger(1);  // not asked again
    EXPECT_TRUE(Shown(ui).empty());

    main->Comm().FormConfigure->ButtonOKClick();
    ASSERT_TRUE(sim.fault(5, "exception 2"));
    ui.Clear();
    ui.AnswerQuestion(Ui::Answer::Yes);
    ChooseLogger(2);
    EXPECT_EQ(Shown(ui), (std::vector<QString>{kQuestion, kNotFound}));
    EXPECT_EQ(dialog().Row(2).DevPar->count(), 216);
    EXPECT_TRUE(dialog().isEnabled());
}

// A search cut short by a thrown error gives the dialog and the cursor back, and tells the error.
TEST_F(ConfCatalog, ASearchEndedByAThrownErrorGivesTheDialogAndTheCursorBack) {
    dialog().ChannelSearch = [](const CDevice&, T_canais_VIRN2&) -> bool {
        throw std::runtime_error("Conexão perdida");
    };
    ui.AnswerQuestion(Ui::Answer::Yes);
    ChooseLogger(0);
    EXPECT_TRUE(dialog().isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_FALSE(Shown(ui).empty());
    EXPECT_EQ(Shown(ui).back(), QString::fromUtf8("Conexão perdida."));
}

}  // namespace
