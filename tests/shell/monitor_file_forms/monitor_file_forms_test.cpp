// The monitoring configuration file through the main window: live windows polling devsim saved,
// closed and loaded back with the same pens, alarms, constants, titles and recorders; missing and
// empty files; a file that cannot be written; Save and Save As on a live chart.

#include "devsim_process.h"
#include "eventually.h"
#include "file_limits.h"
#include "plugin_folder.h"
#include "processor_time.h"
#include "replace_question.h"
#include "scripted_ui_scope.h"
#include "shots.h"
#include "temp_home.h"
#include "tool_run.h"
#include "write_protect.h"

#include "main/device/advanced_settings.h"
#include "main/device/comm_settings.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uadvance.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/monitor/forms/live_value_panel.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/monitor/forms/ugraph.h"
#include "main/shell/forms/monitor_file_forms.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "main/views/chart_zoom.h"
#include "main/views/forms/file_chart_plot.h"
#include "platform/cp1252.h"
#include "platform/delphi_time.h"
#include "platform/ini_file.h"
#include "platform/port_catalog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <QDir>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using MonitorFile::GraphConfig;

std::vector<TFormGraph*> LiveWindows(TFormMain& main) {
    std::vector<TFormGraph*> windows;
    for (QMdiSubWindow* frame : main.ChildrenInIndexOrder())
        if (auto* window = dynamic_cast<TFormGraph*>(frame->widget()))
            windows.push_back(window);
    return windows;
}

// What each window's section holds, by title.
std::map<std::string, GraphConfig> Gathered(TFormMain& main) {
    std::map<std::string, GraphConfig> graphs;
    for (TFormGraph* window : LiveWindows(main))
        graphs[window->State().Title] = main.MonitorFiles().GatherGraph(*window);
    return graphs;
}

// Compared as the lines the file holds: an empty unit or constant text is written, and read back,
// as one blank.
void ExpectSame(const std::map<std::string, GraphConfig>& a, const std::map<std::string, GraphConfig>& b) {
    using namespace MonitorFile;
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [title, graph] : a) {
        ASSERT_TRUE(b.count(title)) << title;
        const GraphConfig& other = b.at(title);
        for (int p = 0; p < 8; ++p) {
            ASSERT_EQ(graph.Pens[p].has_value(), other.Pens[p].has_value()) << title << " pen " << p + 1;
            if (graph.Pens[p]) {
                EXPECT_EQ(WritePenLine(*graph.Pens[p], '.'), WritePenLine(*other.Pens[p], '.')) << title;
            }
        }
        ASSERT_EQ(graph.Constants.has_value(), other.Constants.has_value()) << title;
        for (int k = 0; graph.Constants && k < 2; ++k)
            EXPECT_EQ(WriteConstLine((*graph.Constants)[k]), WriteConstLine((*other.Constants)[k])) << title;
        EXPECT_EQ(graph.History, other.History) << title;
    }
}

class MonitorFileForms_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.running()) << sim.error();
        main = std::make_unique<TFormMain>();
        main->MonitorFiles().Pause = std::chrono::milliseconds(0);
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.ComboPort->setCurrentIndex(0);
        configure.EditIP->setText("127.0.0.1");
        main->Comm().FormAdvance->EditPortaModBusTCP->setText(QString::number(sim.tcpPort()));
        // The port a saved file names. The stored settings, which an Apply opens the link with when a
        // pass without devices has closed it, name devsim too.
        main->Comm().FormAdvance->TcpPort = std::to_string(sim.tcpPort());
        std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=" << sim.tcpPort() << "\r\n";
        ASSERT_TRUE(WriteCommSettings({.Protocolo = 1, .Port = 0, .Baud = "127.0.0.1", .Timeout = 1000,
                                       .Rows = {{{"1", "wmoq", "D1"}, {"2", "wmoq", "D2"}}}}));
        for (int row : {1, 2}) {
            configure.SetCell(1, row, std::to_string(row));
            configure.SetCell(2, row, "wmoq");
            configure.SetCell(3, row, "D" + std::to_string(row));
        }
        configure.UpdateDeviceList();
        ASSERT_TRUE(OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"));
        main->TcpSettings.Publish({"127.0.0.1", std::to_string(sim.tcpPort()), "1000", true});
        main->ThreadMain->SetInterval(200);
    }

    void TearDown() override {
        if (main) {
            main->ThreadMain->SetActive(false);
            for (TFormGraph* window : LiveWindows(*main))
                window->SetCloseConfirmed(true);
            main->close();
        }
        main.reset();
    }

    TFormConfMonitor& Dialog() { return main->MonitorWindows().FormConfMonitor(); }

    // A window from the menu, configured in the dialog as a user does, then applied.
    TFormGraph* Configure(const std::string& title, const std::vector<std::pair<int, std::string>>& pens,
                          bool constants, const QString& history) {
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
        auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
        TFormConfMonitor& dialog = Dialog();
        for (const auto& [pen, device] : pens) {
            dialog.Row(pen).DevName->setCurrentIndex(dialog.Row(pen).DevName->findText(QString::fromStdString(device)));
            dialog.Row(pen).DevPar->setCurrentIndex(0);
            dialog.Row(pen).Dec->setText(QString::number(pen % 4));
            dialog.Row(pen).Unit->setText(pen == 1 ? QString() : Cp1252::ToQString("\xB0" "C"));
        }
        dialog.EditTitle->setText(QString::fromStdString(title));
        dialog.CheckConst->setChecked(constants);
        dialog.CheckConstClick();
        if (constants) {
            dialog.Const(1).Name->setText("Limite");
            dialog.Const(1).Value->setText("50");
            dialog.Const(1).Tag->setText("L");
        }
        if (!history.isEmpty()) {
            dialog.CheckHistory->setChecked(true);
            dialog.CheckHistoryClick();
            dialog.CheckBoxNovoHist->setChecked(false);
            dialog.EditHistFileName->setText(history);
            dialog.SpinSecToSave->setValue(2);
            dialog.RadioAverage->setChecked(true);
        }
        dialog.ButtonApply->click();
        EXPECT_FALSE(dialog.isVisible()) << title;
        return window;
    }

    void CloseAll() {
        for (TFormGraph* window : LiveWindows(*main)) {
            window->SetCloseConfirmed(true);
            window->parentWidget()->close();
        }
        ASSERT_TRUE(EventuallyWithEvents([&] { return LiveWindows(*main).empty(); }));
        ASSERT_EQ(main->MonitorWindowCount, 0);
    }

    bool AllAcquiring() {
        return EventuallyWithEvents([&] {
            for (TFormGraph* window : LiveWindows(*main))
                for (int p = 0; p < kLivePenCount; ++p)
                    if (window->PenShown(p) && window->Panel(p)->LabelValue->text() == "----")
                        return false;
            return main->ThreadMain->GetActive();
        });
    }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    DevsimProcess sim{DevsimProcess::Options().withTcp().slave(1, "1 100\n2 200\n").slave(2, "1 300\n")};
    std::unique_ptr<TFormMain> main;
    QTemporaryDir folder;
};

TEST_F(MonitorFileForms_, ThreeWindowsSavedClosedAndLoadedBackAcquiring) {
    // Other children between the live windows get no section.
    auto otherChild = [&] { main->mdiArea()->addSubWindow(new QLabel("arquivo"))->show(); };
    TFormGraph* first = Configure("Linha 1", {{0, "D1"}, {1, "D2"}}, true, QString());
    otherChild();
    TFormGraph* second = Configure("Linha 2", {{2, "D1"}, {5, "D2"}}, false, QString());
    otherChild();
    Configure("Forno", {{0, "D2"}, {3, "D1"}}, false, folder.filePath("forno.hst"));
    {
        DeviceListLock lock;
        PEN_CONF& pen = second->State().PenConf[2];
        pen.AlarmLow = true;
        pen.Low = -5.5f;
        pen.AlarmHigh = true;
        pen.High = 80.25f;
        pen.Acknowledge = true;
        second->State().Sound[2] = true;
    }
    second->Chart1()->SetSeriesPen(5, 0x00FF00, 3, true);
    first->Chart1()->SetSeriesPen(TFormGraph::kConst1Series, 0x123456, 2, false);
    ASSERT_TRUE(AllAcquiring());

    const auto before = Gathered(*main);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(before.at("Linha 2").Pens[2]->AlarmHigh);
    ASSERT_TRUE(before.at("Forno").History.has_value());
    const std::string path = folder.filePath("Plotmira setup.mon").toStdString();
    {
        QFile earlier(QString::fromStdString(path));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("[Notes]\r\nkeep=yes\r\n[Graph 9]\r\nTitleGraph=old\r\n[Graph 2]\r\nTitleGraph=gone\r\n");
    }
    ASSERT_TRUE(main->SaveMonitorFile(path));

    IniFile ini(path, IniFile::Mode::Buffered);
    EXPECT_EQ(ini.ReadString("Notes", "keep", ""), "yes");
    EXPECT_EQ(ini.ReadString("Graph 9", "TitleGraph", ""), "old");
    EXPECT_NE(ini.ReadString("Graph 2", "TitleGraph", ""), "gone");
    EXPECT_EQ(ini.ReadString("Comm Config", "Dev_2", ""), "2|wmoq|D2");
    EXPECT_TRUE(ini.SectionExists("Graph 3"));
    EXPECT_FALSE(ini.SectionExists("Graph 4"));
    // A pen without a unit keeps its place in the line.
    EXPECT_EQ(MonitorFile::GetField(ini.ReadString("Graph 3", "Pen2", ""), 3), " ");

    CloseAll();
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    ASSERT_TRUE(AllAcquiring());
    ExpectSame(before, Gathered(*main));
    for (TFormGraph* window : LiveWindows(*main)) {
        if (window->State().Title == "Linha 2") {
            EXPECT_TRUE(window->btnRecognizeAlarm()->isVisibleTo(window));
        }
    }
    EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts()[0].toStdString();
}

// Something other than user input (here a timer) closes the window the load is filling: the load
// goes on without filling or applying it.
TEST_F(MonitorFileForms_, AWindowClosedWhileItIsFilledIsNotApplied) {
    const QString recording = folder.filePath("fechada.hst");
    Configure("Forno", {{0, "D1"}}, false, recording);
    const std::string path = folder.filePath("fechada.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    ASSERT_TRUE(QFile::remove(recording));

    main->MonitorFiles().Pause = std::chrono::milliseconds(20);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (TFormGraph* window : LiveWindows(*main)) {
            window->SetCloseConfirmed(true);
            window->parentWidget()->close();
            closer.stop();
        }
    });
    closer.start(1);
    // Run from the event loop as a command is, so a closed window's deletion waits for the load.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        EXPECT_TRUE(main->MonitorFiles().Load(path));
        loop.quit();
    });
    loop.exec();
    closer.stop();
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_FALSE(QFile::exists(recording)) << "no Apply made a recorder for the closed window";
    DeviceListLock lock;
    EXPECT_EQ(FindDeviceByName("D1")->UseCount, 0);
}

// The create-new-file state a section keeps is the one the last Apply used, not the box as the user
// may have left it since without applying.
TEST_F(MonitorFileForms_, TheCreateNewFileStateIsTheOneOfTheLastApply) {
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied);
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
        auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
        TFormConfMonitor& dialog = Dialog();
        dialog.Row(0).DevName->setCurrentIndex(dialog.Row(0).DevName->findText("D1"));
        dialog.CheckHistory->setChecked(true);
        dialog.CheckHistoryClick();
        dialog.CheckBoxNovoHist->setChecked(applied);
        dialog.EditHistFileName->setText(folder.filePath(applied ? "novo.hst" : "continuado.hst"));
        dialog.ButtonApply->click();
        ASSERT_FALSE(dialog.isVisible());
        window->Chart1DblClick();
        dialog.CheckBoxNovoHist->setChecked(!applied);
        dialog.ButtonClose->click();

        const std::string path = folder.filePath("novo.mon").toStdString();
        ASSERT_TRUE(main->SaveMonitorFile(path));
        EXPECT_EQ(IniFile(path, IniFile::Mode::Buffered).ReadString("Graph 1", "CheckNewHistory", ""),
                  applied ? "-1" : "0");
        CloseAll();
    }
}

// PortaTCP is the port the Modbus TCP link uses (here from Preferencias.ini), also when the advanced
// dialog was never opened to show it; loaded back, it is the port the link uses again.
TEST_F(MonitorFileForms_, TheTcpPortIsThePortTheLinkUses) {
    std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=" << sim.tcpPort() << "\r\n";
    TFormAdvance& advance = *main->Comm().FormAdvance;
    advance.EditPortaModBusTCP->setText(QString::fromLatin1(DefaultTcpPortText));  // as built, never shown
    advance.ReadPreferences();
    const std::string path = folder.filePath("porta.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    EXPECT_EQ(IniFile(path, IniFile::Mode::Buffered).ReadString("Comm Config", "PortaTCP", ""),
              std::to_string(sim.tcpPort()));

    {
        IniFile ini(path, IniFile::Mode::Buffered);
        ini.WriteString("Comm Config", "PortaTCP", "1502");
        ASSERT_TRUE(ini.UpdateFile());
    }
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    EXPECT_EQ(advance.TcpPort, "1502");
    EXPECT_EQ(main->TcpSettings.Get().port, "1502");
}

// A section Apply refuses opens no half-built window: decimal places out of range as the file holds
// them (never cut to one digit). The recording the section names is left as it was.
TEST_F(MonitorFileForms_, ASectionApplyRefusesOpensNoWindow) {
    Configure("Forno", {{0, "D1"}}, false, folder.filePath("forno.hst"));
    ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(folder.filePath("forno.hst")).size() > 2054; }));
    const std::string path = folder.filePath("recusada.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    QFile recording(folder.filePath("forno.hst"));
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    const QByteArray bytes = recording.readAll();
    recording.close();

    const std::string pen = IniFile(path, IniFile::Mode::Buffered).ReadString("Graph 1", "Pen1", "");
    struct Case {
        const char* name;
        std::string pen;  // the section's first pen
        const char* message;
    } const cases[] = {
        {"decimals 255", MonitorFile::GetField(pen, 0) + "|" + MonitorFile::GetField(pen, 1) + "|T| |255|255|",
         "Posição do Ponto Decimal deve estar entre 0 e 3!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            IniFile ini(path, IniFile::Mode::Buffered);
            ini.WriteString("Graph 1", "Pen1", c.pen);
            ASSERT_TRUE(ini.UpdateFile());
        }
        ui.Clear();
        ASSERT_TRUE(main->MonitorFiles().Load(path));
        QApplication::processEvents();
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8(c.message)));
        EXPECT_TRUE(EventuallyWithEvents([&] { return LiveWindows(*main).empty(); }));
        EXPECT_EQ(main->MonitorWindowCount, 0);
    }
    ASSERT_TRUE(recording.open(QIODevice::ReadOnly));
    EXPECT_EQ(recording.readAll(), bytes);
}

// The name "Criar Novo Arquivo" gives a new file beside `recording` today: "_dd_mm_yyyy" before its
// ".hst", then `number` ("_2") when the dated name is taken.
QString DatedName(const QString& recording, const QString& number = {}) {
    std::string day = DelphiTime::DateToStr(DelphiTime::Now());
    std::replace(day.begin(), day.end(), '/', '_');
    return recording.chopped(4) + "_" + QString::fromStdString(day) + number + ".hst";
}

// A window whose recorder was kept with the pens it was made with (the pens moved to another device,
// or their decimal places changed, on a continued file) is saved with its new pens beside the file it
// records. Loaded again, it opens with its pens, alarms, constants and title all the same: the file
// that cannot take its records stays as it was, and the recording goes on in a new file named as
// "Criar Novo Arquivo" names one, or, when that cannot be made, without history; the message says
// which.
TEST_F(MonitorFileForms_, AWindowWhoseFileCannotTakeItsPensOpensRecordingANewFileOrNone) {
    struct Case {
        const char* name;
        std::function<void(TFormConfMonitor&)> change;
        bool folderLocked;  // no new file can be made beside the recording
    };
    const Case cases[] = {
        {"pen 1 moved to another device",
         [](TFormConfMonitor& d) { d.Row(0).DevName->setCurrentIndex(d.Row(0).DevName->findText("D2")); }, false},
        {"its decimal places changed", [](TFormConfMonitor& d) { d.Row(0).Dec->setText("2"); }, false},
        {"pen 1 moved, the folder read-only",
         [](TFormConfMonitor& d) { d.Row(0).DevName->setCurrentIndex(d.Row(0).DevName->findText("D2")); }, true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = folder.filePath(QString::fromUtf8("Medição %1").arg(++round));
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString recording = dir + "/A.hst", dated = DatedName(recording);
        TFormGraph* window = Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, recording);
        {
            DeviceListLock lock;
            window->State().PenConf[1].AlarmHigh = true;
            window->State().PenConf[1].High = 250.5f;
        }
        ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(recording).size() > 2054; }));

        // Alt+Enter on the window, the change, Aplicar: the continued file keeps its recorder.
        QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
        QApplication::sendEvent(window, &altEnter);
        ASSERT_TRUE(Dialog().isVisible());
        c.change(Dialog());
        ui.Clear();
        Dialog().ButtonApply->click();
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        ASSERT_TRUE(ui.MessageTexts()[0].startsWith(QString::fromUtf8("Houve mudança nas penas.")));
        ASSERT_EQ(window->State().History->GetFileName(), recording.toStdString());

        const auto saved = Gathered(*main);
        const std::string path = (dir + "/forno.mon").toStdString();
        ASSERT_TRUE(main->SaveMonitorFile(path));
        CloseAll();
        QFile file(recording);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();

        ui.Clear();
        {
            std::optional<WriteProtect> locked;
            if (c.folderLocked) {
                locked.emplace(dir);
                ASSERT_FALSE(locked->Writable());
            }
            ASSERT_TRUE(main->MonitorFiles().Load(path));
        }
        QApplication::processEvents();
        ASSERT_EQ(LiveWindows(*main).size(), 1u) << "the window is dropped";
        auto expected = saved;
        if (c.folderLocked)
            expected.at("Forno").History.reset();
        else
            expected.at("Forno").History->FileName = dated.toStdString();
        ExpectSame(expected, Gathered(*main));
        const QString refused = QString::fromUtf8("O arquivo de histórico %1 não pode receber os registros desta "
                                                  "janela.\n").arg(recording);
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<QString>{c.folderLocked
                                           ? refused + QString::fromUtf8("Não foi possível criar o arquivo de histórico ") +
                                                 dated + QString::fromUtf8("\nA monitoração desta janela segue sem "
                                                                           "histórico.")
                                           : refused + QString::fromUtf8("O histórico passa a ser gravado no arquivo ") +
                                                 dated});
        ASSERT_TRUE(AllAcquiring());
        if (!c.folderLocked) {
            ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(dated).size() > 2054; }));
            // The new file's header describes the pens the window records.
            const ToolRun dump = RunTool("hstdump", {dated}, 20000);
            const MonitorFile::PenLine& pen = *saved.at("Forno").Pens[0];
            EXPECT_NE(dump.output.find("channel 0: present 1, model \"wmoq\", device \"" + pen.Device + "\""),
                      std::string::npos)
                << dump.output;
            EXPECT_NE(dump.output.find(", decimals " + pen.Decimals + ","), std::string::npos) << dump.output;
        } else {
            EXPECT_FALSE(QFile::exists(dated));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes) << "the file that cannot take the window's records was written to";
        file.close();
        CloseAll();
    }
}

// The time stamps of a recording's samples as hstdump prints them, in file order.
std::vector<std::string> SampleStamps(const QString& recording) {
    const ToolRun dump = RunTool("hstdump", {recording}, 20000);
    std::vector<std::string> stamps;
    std::istringstream in(dump.output);
    for (std::string line; std::getline(in, line);)
        if (const auto bar = line.find(" | "); bar != std::string::npos && line.rfind("channel", 0) != 0)
            stamps.push_back(line.substr(line.find(' ') + 1, bar - line.find(' ') - 1));
    return stamps;
}

// A monitoring file whose two sections name one recording (two windows could record into one file
// before), loaded twice, its windows closed in between: the first window continues the recording,
// the second records into a file of its own, named as "Criar Novo Arquivo" names one, and says so;
// loaded again, each continues its own. No file gets the records of two windows.
TEST_F(MonitorFileForms_, AMonitoringFileLoadedTwiceKeepsEachWindowInAFileOfItsOwn) {
    const QString recording = folder.filePath(QString::fromUtf8("Medição.hst")), dated = DatedName(recording);
    Configure("Forno", {{0, "D1"}}, false, recording);
    const std::string path = folder.filePath("forno.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    {
        IniFile ini(path, IniFile::Mode::Buffered);
        for (const std::string& key : ini.ReadSection("Graph 1"))
            ini.WriteString("Graph 2", key, ini.ReadString("Graph 1", key, ""));
        ini.WriteString("Graph 2", "TitleGraph", "Forno 2");
        ASSERT_TRUE(ini.UpdateFile());
    }
    const QString moved = QString::fromUtf8("O arquivo de histórico %1 não pode receber os registros desta janela.\n"
                                            "O histórico passa a ser gravado no arquivo %2")
                              .arg(recording, dated);
    std::vector<std::size_t> samples;  // of the dated file after each load
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load);
        ui.Clear();
        ASSERT_TRUE(main->MonitorFiles().Load(path));
        std::map<std::string, std::string> files;
        for (TFormGraph* window : LiveWindows(*main))
            files[window->State().Title] = window->State().History ? window->State().History->GetFileName() : "";
        EXPECT_EQ(files, (std::map<std::string, std::string>{{"Forno", recording.toStdString()},
                                                             {"Forno 2", dated.toStdString()}}));
        EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{moved});
        ASSERT_TRUE(AllAcquiring());
        const std::size_t before = SampleStamps(dated).size();
        ASSERT_TRUE(EventuallyWithEvents([&] { return SampleStamps(dated).size() >= before + 2; }));
        samples.push_back(SampleStamps(dated).size());
        CloseAll();
    }
    EXPECT_GT(samples[1], samples[0] + 1) << "the second load made the file anew";
    for (const QString& file : {recording, dated}) {
        const std::vector<std::string> stamps = SampleStamps(file);
        EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end()), stamps.end()) << file.toStdString();
    }
}

// A window recording in a folder whose name cp1252 cannot hold records there, its caption naming the
// path whole. Only the monitoring file cannot keep the folder: its save writes the window without its
// recording and says so, naming the window and the folder; loaded, the window opens with its pens
// and without history. Other windows keep theirs.
TEST_F(MonitorFileForms_, ARecordingFolderTheFileCannotHoldIsUsedAndNamedWhereTheFileIsSaved) {
    const QString unkept = folder.filePath(QString::fromUtf8("Документы/Medição"));
    ASSERT_TRUE(QDir().mkpath(unkept));
    const QString recording = unkept + QString::fromUtf8("/Forno.hst"), kept = folder.filePath("secador.hst");
    TFormGraph* forno = Configure("Forno", {{0, "D1"}}, true, recording);
    Configure("Secador", {{0, "D2"}}, false, kept);
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(forno->State().History->GetFileName(), recording.toStdString());
    EXPECT_EQ(forno->windowTitle(), recording + QString::fromUtf8(" - Monitoração e Aquisição"));
    ASSERT_TRUE(EventuallyWithEvents([&] { return QFileInfo(recording).size() > 2054; }));
    EXPECT_NE(RunTool("hstdump", {recording}, 20000).output.find("title: Forno"), std::string::npos);

    const auto before = Gathered(*main);
    const std::string path = folder.filePath("janelas.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<QString>{QString::fromUtf8("A janela \"Forno\" grava o histórico na pasta \"%1\", mas o "
                                                     "arquivo de monitoração não pode guardar o nome dessa pasta: "
                                                     "carregado, ele abre a janela sem histórico.")
                                       .arg(unkept)});
    IniFile ini(path, IniFile::Mode::Buffered);
    for (int n : {1, 2}) {
        const std::string section = MonitorFile::GraphSection(n);
        const bool isForno = ini.ReadString(section, "TitleGraph", "") == "Forno";
        SCOPED_TRACE(section);
        for (const char* key : {"HistoryFileName", "CheckNewHistory", "ScanToSave", "Mode"}) {
            EXPECT_EQ(ini.ValueExists(section, key), !isForno) << key;
        }
        EXPECT_TRUE(ini.ValueExists(section, "Pen1"));
    }

    CloseAll();
    ui.Clear();
    ASSERT_TRUE(main->MonitorFiles().Load(path));
    EXPECT_TRUE(ui.MessageTexts().empty());
    auto expected = before;
    expected.at("Forno").History.reset();
    ExpectSame(expected, Gathered(*main));
    ASSERT_TRUE(AllAcquiring());
}

// A user who keeps a message box open: its event loop runs (as a modal box's does) for `open`, and
// the processor time the process used meanwhile is kept.
class SlowUser : public ScriptedUi {
public:
    void Message(Icon icon, const QString& caption, const QString& text) override {
        ScriptedUi::Message(icon, caption, text);
        used.push_back(ProcessorSecondsWhileEventsRun(open));
    }
    std::chrono::milliseconds open{2000};
    std::vector<double> used;
};

// Loading a file whose link does not open: while the box about the port is open, the new window
// waits for the link without taking the processor.
TEST_F(MonitorFileForms_, TheLinkFailureBoxOfALoadTakesNoProcessorTime) {
    Configure("Forno", {{0, "D1"}}, false, QString());
    const std::string path = folder.filePath("sem-porta.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();
    CloseTcpLink();
    // COM7, a serial port that does not exist.
    ASSERT_TRUE(WriteCommSettings(
        {.Protocolo = 0, .Port = 1, .Baud = "19200", .Timeout = 300, .Rows = {{{"1", "wmoq", "D1"}}}}));
    ASSERT_TRUE(PortCatalog().assign(7, folder.filePath("nenhuma-porta").toStdString()));
    main->Comm().FormConfigure->SetPortLister([] { return std::vector<std::string>{"COM7"}; });

    SlowUser user;
    {
        ScopedUiInstall install(&user);
        ASSERT_TRUE(main->MonitorFiles().Load(path));
    }
    ASSERT_EQ(user.MessageTexts().size(), 1u);
    EXPECT_EQ(user.MessageTexts()[0], QString::fromUtf8("A Porta Serial configurada está em uso ou é inexistente"));
    ASSERT_EQ(user.used.size(), 1u);
    EXPECT_LT(user.used[0], 0.25 * 2.0) << user.used[0] << " s of processor time in 2 s";
    ASSERT_EQ(LiveWindows(*main).size(), 1u);
    const double waiting = ProcessorSecondsWhileEventsRun(std::chrono::milliseconds(2000));
    EXPECT_LT(waiting, 0.25 * 2.0) << "the window waiting for the link afterwards: " << waiting << " s";
}

TEST_F(MonitorFileForms_, MissingAndEmptyFiles) {
    EXPECT_FALSE(main->MonitorFiles().Load(folder.filePath("nada.mon").toStdString()));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->Comm().FormConfigure->Cell(3, 1), "D1") << "nothing changed";

    const QString empty = folder.filePath("vazio.mon");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_TRUE(main->MonitorFiles().Load(empty.toStdString()));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->Comm().FormConfigure->Cell(3, 1), "") << "every row without a device line is emptied";
    EXPECT_EQ(main->Comm().FormConfigure->EditIP->text(), "0");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(MonitorFileForms_, AShortFormLineAndAConversionErrorThatEndsTheLoad) {
    const std::string path = folder.filePath("curta.mon").toStdString();
    {
        IniFile ini(path, IniFile::Mode::Buffered);
        ini.WriteString("Comm Config", "Port", "0");
        ini.WriteString("Comm Config", "Baud", "127.0.0.1");
        ini.WriteString("Comm Config", "Dev_1", "1|wmoq|D1");
        ini.WriteString("Graph 1", "Pen1", "D1|PV|T1| |1|255|");
        ini.WriteString("Graph 1", "TitleGraph", "Curta");
        ini.WriteString("Graph 2", "Pen1", "D1|x|T| |1|azul|");
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_TRUE(main->MonitorFiles().Load(path));
    const auto windows = LiveWindows(*main);
    ASSERT_EQ(windows.size(), 1u) << "the section whose colour does not convert opens no window";
    const auto loaded = Gathered(*main);
    const auto& pen = *loaded.at("Curta").Pens[0];
    EXPECT_EQ(pen.Color, 255);
    EXPECT_EQ(pen.Decimals, "1");
    EXPECT_FALSE(pen.AlarmLow || pen.AlarmHigh || pen.Sound);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("azul"));
}

TEST_F(MonitorFileForms_, SaveOfALiveChartAsksForTheNameAndReportsAFolderItCannotWrite) {
    TFormGraph* window = Configure("Forno/2", {{0, "D1"}}, false, QString());
    ASSERT_TRUE(window);
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("setup"), 1});
    main->ItemSaveAsClick();
    EXPECT_TRUE(QFile::exists(folder.filePath("setup.mon")));

    // A folder that cannot be written.
    const QString locked = folder.filePath("somente-leitura");
    ASSERT_TRUE(QDir().mkpath(locked));
    const WriteProtect lock(locked);
    ASSERT_FALSE(lock.Writable());
    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{locked + "/setup.mon", 1});
    main->ItemSaveClick();  // Save reports it too
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("setup.mon"));
    EXPECT_FALSE(QFile::exists(locked + "/setup.mon"));
}

// Save As with a name typed without ".mon" beside a monitoring file of that name: the file is
// replaced only after a Yes; No brings the dialog back.
TEST_F(MonitorFileForms_, SaveAsAsksBeforeReplacingTheFileOfTheCompletedName) {
    ASSERT_TRUE(Configure("Forno", {{0, "D1"}}, false, QString()));
    const QString existing = folder.filePath(QString::fromUtf8("Estufa Açúcar.mon"));
    const QString typed = folder.filePath(QString::fromUtf8("Estufa Açúcar"));
    SaveOverACompletedNameAnsweredNo(ui, existing, typed, [this] { main->ItemSaveAsClick(); });

    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::Yes);
    main->ItemSaveAsClick();
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains("Forno"));
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// Save As over a file on a full disk (here: past the file-size limit) and onto a FIFO: the old file
// keeps its bytes, the FIFO stays a FIFO, and the box names the file as it is named. Opening a FIFO
// as a monitoring file or a recording (from the menu or the command line) is refused with a box
// naming it, without waiting for a writer.
TEST_F(MonitorFileForms_, AFullDiskOrAFifoKeepsTheFileAndSaysSo) {
    ASSERT_TRUE(Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, QString()));
    const QString path = folder.filePath(QString::fromUtf8("configuração.mon"));
    ui.AnswerSaveFile(Ui::FileAnswer{path, 1});
    main->ItemSaveAsClick();
    ASSERT_TRUE(ui.MessageTexts().empty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();
    ASSERT_TRUE(Configure("Secador", {{0, "D2"}}, false, QString()));  // a second window: a longer file

    const TestFifo fifo(folder.filePath(QString::fromUtf8("Канал.mon")).toStdString());
    for (const QString& target : {path, QString::fromStdString(fifo.path())}) {
        SCOPED_TRACE(target.toStdString());
        ui.Clear();
        ui.AnswerSaveFile(Ui::FileAnswer{target, 1});
        ui.AnswerQuestion(Ui::Answer::Yes);  // replace it
        {
            const FileSizeLimit full(static_cast<rlim_t>(old.size()));
            main->ItemSaveAsClick();
        }
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0], QString::fromUtf8("Não foi possível gravar o arquivo ") + target);
    }
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2)
        << "no temporary file stays behind";

    CloseAll();
    const TestFifo recording(folder.filePath(QString::fromUtf8("データ.hst")).toStdString());
    auto refused = [](const std::string& path) {
        return QString::fromUtf8("Não foi possível ler o arquivo ") + QString::fromStdString(path);
    };
    ui.Clear();
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(fifo.path()), 2});
    main->ItemOpenClick();
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(recording.path()), 1});
    main->ItemOpenClick();
    main->CommandLineArgument = fifo.path();
    main->show();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{refused(fifo.path()), refused(recording.path()), refused(fifo.path())}));
    EXPECT_EQ(main->MonitorWindowCount, 0);
    EXPECT_EQ(main->FileWindowCount, 0);
}

// The file named on the command line, loaded at the first showing: two windows charting devsim.
TEST_F(MonitorFileForms_, PlotmiraSetupOnTheCommandLineOpensTwoWindowsChartingDevsim) {
    Configure("Forno", {{0, "D1"}, {1, "D2"}}, true, QString());
    Configure("Secador", {{0, "D2"}, {2, "D1"}}, false, QString());
    const std::string path = folder.filePath("Plotmira setup.mon").toStdString();
    ASSERT_TRUE(main->SaveMonitorFile(path));
    CloseAll();

    main->CommandLineArgument = path;
    main->resize(1280, 960);
    main->show();
    ASSERT_EQ(LiveWindows(*main).size(), 2u);
    ASSERT_TRUE(AllAcquiring());
    for (int step = 0; step < 12; ++step) {
        ASSERT_TRUE(sim.setRegisters(1, 1, {100 + 40 * (step % 4)}));
        ASSERT_TRUE(sim.setRegisters(2, 1, {300 - 25 * (step % 5)}));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
        while (std::chrono::steady_clock::now() < until)
            QApplication::processEvents();
    }
    main->mdiArea()->tileSubWindows();
    QApplication::processEvents();
    SaveShot(*main, "plotmira_setup_mon");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// The file and view commands with no child and with a live chart active.
TEST_F(MonitorFileForms_, TheCommandsByActiveChild) {
    const QString pickChart = QString::fromUtf8("Selecione um gráfico de arquivo ou coleta!");
    const QString oneMonitoring = QString::fromUtf8("Não é possível abrir mais de um arquivo de Monitoração (.mon).");
    struct Case {
        bool live;
        const char* command;
        std::vector<QString> shown;  // boxes and dialogs, in order
    };
    const Case cases[] = {
        {false, "ItemSave", {pickChart}},
        {false, "ItemSaveAs", {pickChart}},
        {false, "ItemZoomIn", {}},
        {false, "Item100percent", {}},
        {true, "ItemSave", {"Forno_2.mon"}},
        {true, "ItemSaveAs", {"Forno_2.mon"}},
        {true, "ItemOpen", {"", oneMonitoring}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.live ? " on a live chart" : " with no child"));
        if (c.live && LiveWindows(*main).empty())
            Configure("Forno/2", {{0, "D1"}}, false, QString());
        ui.Clear();
        if (std::string(c.command).rfind("ItemSave", 0) == 0 && c.live)
            ui.AnswerSaveFile(std::nullopt);
        if (std::string(c.command) == "ItemOpen")
            ui.AnswerOpenFile(Ui::FileAnswer{folder.filePath("outro.mon"), 2});
        main->findChild<QAction*>(c.command)->setEnabled(true);
        main->findChild<QAction*>(c.command)->trigger();
        std::vector<QString> shown;
        for (const ScriptedUi::Call& call : ui.Calls())
            shown.push_back(call.text);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(MonitorFileForms_, ZoomInTwiceOutAnd100PercentOnALiveChart) {
    TFormGraph* window = Configure("Zoom", {{0, "D1"}}, false, QString());
    const ChartAxes start = window->Chart1()->Axes();
    const double span = start.Bottom.Max - start.Bottom.Min;
    main->findChild<QAction*>("ItemZoomIn")->trigger();
    main->findChild<QAction*>("ItemZoomIn")->trigger();
    ChartAxes axes = window->Chart1()->Axes();
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span / 1.44, span * 1e-6);
    EXPECT_FALSE(window->ScaleAuto);
    main->findChild<QAction*>("ItemZoomOut")->trigger();
    axes = window->Chart1()->Axes();
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span / 1.44 * 1.25, span * 1e-6);
    main->findChild<QAction*>("Item100percent")->trigger();
    axes = window->Chart1()->Axes();
    EXPECT_FALSE(window->Zoomed);
    EXPECT_NEAR(axes.Bottom.Max - axes.Bottom.Min, span, span * 1e-6);
}

}  // namespace
