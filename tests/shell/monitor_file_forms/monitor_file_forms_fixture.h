/*
 * Builds a main window that polls two wmoq devices, D1 and D2, on a devsim process over Modbus
 * TCP, then lets tests open live monitor windows through the real configuration dialog and compare
 * what each window would save. Configure drives the dialog the way a user does, Gathered reads
 * each live window's section back by title, and ExpectSame compares two such maps as the lines a
 * file would hold. CloseAll and AllAcquiring wait on the event loop. SetUp fills the device table
 * and opens the link, so every helper depends on it having run.
 */
#pragma once

// The main window of the monitoring-file tests: two wmoq instruments on devsim over Modbus TCP, the
// device table and the stored settings naming them, and live windows configured as a user does.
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

namespace monitor_file_forms {

using MonitorFile::GraphConfig;

// Keeps the MDI area's index order and skips any subwindow whose widget is not a TFormGraph, such
// as the QLabel children some tests add.
inline std::vector<TFormGraph*> LiveWindows(TFormMain& main) {
    std::vector<TFormGraph*> windows;
    for (QMdiSubWindow* frame : main.ChildrenInIndexOrder())
        if (auto* window = dynamic_cast<TFormGraph*>(frame->widget()))
            windows.push_back(window);
    return windows;
}

// What each window's section holds, by title.
inline std::map<std::string, GraphConfig> Gathered(TFormMain& main) {
    // Keyed by title, so when two windows share a title, only the later one in index order
    // remains.
    std::map<std::string, GraphConfig> graphs;
    for (TFormGraph* window : LiveWindows(main))
        graphs[window->State().Title] = main.MonitorFiles().GatherGraph(*window);
    return graphs;
}

// Compared as the lines the file holds: an empty unit or constant text is written, and read back,
// as one blank.
inline void ExpectSame(const std::map<std::string, GraphConfig>& a, const std::map<std::string, GraphConfig>& b) {
    using namespace MonitorFile;
    // Equal sizes plus every key of a being found in b means both maps hold the same titles.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [title, graph] : a) {
        ASSERT_TRUE(b.count(title)) << title;
        const GraphConfig& other = b.at(title);
        // Presence must match in all eight pen slots. A present pen is compared as its written
        // line with '.' as the separator, so fields that write the same text count as equal.
        for (int p = 0; p < 8; ++p) {
            ASSERT_EQ(graph.Pens[p].has_value(), other.Pens[p].has_value()) << title << " pen " << p + 1;
            if (graph.Pens[p]) {
                EXPECT_EQ(WritePenLine(*graph.Pens[p], '.'), WritePenLine(*other.Pens[p], '.')) << title;
            }
        }
        ASSERT_EQ(graph.Constants.has_value(), other.Constants.has_value()) << title;
        // The two constant lines are compared only when both sides have constants.
        for (int k = 0; graph.Constants && k < 2; ++k)
            EXPECT_EQ(WriteConstLine((*graph.Constants)[k]), WriteConstLine((*other.Constants)[k])) << title;
        // History is compared as a whole optional value, so an expected History that was reset
        // demands a window with no recorder at all.
        EXPECT_EQ(graph.History, other.History) << title;
    }
}

// The name "Criar Novo Arquivo" gives a new file beside `recording` today: "_dd_mm_yyyy" before its
// ".hst", then `number` ("_2") when the dated name is taken.
inline QString DatedName(const QString& recording, const QString& number = {}) {
    // DateToStr gives the day with slashes, for example dd/mm/yyyy. Those become dd_mm_yyyy, so
    // "/x/A.hst" turns into "/x/A_dd_mm_yyyy.hst", or "/x/A_dd_mm_yyyy_2.hst" with number "_2".
    // chopped(4) assumes the name ends in ".hst".
    std::string day = DelphiTime::DateToStr(DelphiTime::Now());
    std::replace(day.begin(), day.end(), '/', '_');
    return recording.chopped(4) + "_" + QString::fromStdString(day) + number + ".hst";
}

class MonitorFileForms_ : public ::testing::Test {
protected:
    void SetUp() override {
        // A devsim that failed to start stops the test here, before any window exists.
        ASSERT_TRUE(sim.running()) << sim.error();
        main = std::make_unique<TFormMain>();
        // Zero pause, so loads do not wait between steps. One test raises it to leave room for a
        // timer.
        main->MonitorFiles().Pause = std::chrono::milliseconds(0);
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.ComboPort->setCurrentIndex(0);
        configure.EditIP->setText("127.0.0.1");
        main->Comm().FormAdvance->EditPortaModBusTCP->setText(QString::number(sim.tcpPort()));
        // The port a saved file names. The stored settings, which an Apply opens the link with when a
        // pass without devices has closed it, name devsim too.
        main->Comm().FormAdvance->TcpPort = std::to_string(sim.tcpPort());
        // Writes the stored port into Preferencias.ini, so reading preferences later gives the
        // devsim port.
        std::ofstream(PreferencesIniPath()) << "[ModbusTCP]\r\nPorta=" << sim.tcpPort() << "\r\n";
        ASSERT_TRUE(WriteCommSettings({.Protocolo = 1, .Port = 0, .Baud = "127.0.0.1", .Timeout = 1000,
                                       .Rows = {{{"1", "wmoq", "D1"}, {"2", "wmoq", "D2"}}}}));
        // Grid columns 1 to 3 take the address, model and name, and UpdateDeviceList turns rows 1
        // and 2 into the device list.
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
            // Acquisition stops before the windows close. Each window is marked close-confirmed,
            // so closing the main window needs no answer.
            main->ThreadMain->SetActive(false);
            for (TFormGraph* window : LiveWindows(*main))
                window->SetCloseConfirmed(true);
            main->close();
        }
        main.reset();
    }

    // One dialog instance is shared by every window, so it reflects whichever window opened it
    // last.
    TFormConfMonitor& Dialog() { return main->MonitorWindows().FormConfMonitor(); }

    // A window from the menu, configured in the dialog as a user does, then applied.
    TFormGraph* Configure(const std::string& title, const std::vector<std::pair<int, std::string>>& pens,
                          bool constants, const QString& history) {
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
        // The menu action sets LastFormGraph to the window it has just created.
        auto* window = static_cast<TFormGraph*>(main->LastFormGraph);
        TFormConfMonitor& dialog = Dialog();
        for (const auto& [pen, device] : pens) {
            dialog.Row(pen).DevName->setCurrentIndex(dialog.Row(pen).DevName->findText(QString::fromStdString(device)));
            dialog.Row(pen).DevPar->setCurrentIndex(0);
            // pen % 4 keeps the decimal places within 0 to 3: pen 0 gets 0, pen 5 gets 1. Pen 1
            // gets an empty unit, which is written as one blank.
            dialog.Row(pen).Dec->setText(QString::number(pen % 4));
            dialog.Row(pen).Unit->setText(pen == 1 ? QString() : Cp1252::ToQString("\xB0" "C"));
        }
        dialog.EditTitle->setText(QString::fromStdString(title));
        dialog.CheckConst->setChecked(constants);
        // setChecked does not emit clicked, so the handler a user's click would run is called by
        // hand. The same holds for CheckHistoryClick below.
        dialog.CheckConstClick();
        if (constants) {
            dialog.Const(1).Name->setText("Limite");
            dialog.Const(1).Value->setText("50");
            dialog.Const(1).Tag->setText("L");
        }
        if (!history.isEmpty()) {
            dialog.CheckHistory->setChecked(true);
            dialog.CheckHistoryClick();
            // Unchecked, the window continues the named file instead of making a dated new one.
            dialog.CheckBoxNovoHist->setChecked(false);
            dialog.EditHistFileName->setText(history);
            dialog.SpinSecToSave->setValue(2);
            dialog.RadioAverage->setChecked(true);
        }
        dialog.ButtonApply->click();
        // A dialog that is still visible means Apply refused the settings.
        EXPECT_FALSE(dialog.isVisible()) << title;
        return window;
    }

    void CloseAll() {
        for (TFormGraph* window : LiveWindows(*main)) {
            window->SetCloseConfirmed(true);
            // The frame is the window's parent subwindow, and its deletion is deferred, so the
            // loop below waits until no live window remains.
            window->parentWidget()->close();
        }
        ASSERT_TRUE(EventuallyWithEvents([&] { return LiveWindows(*main).empty(); }));
        ASSERT_EQ(main->MonitorWindowCount, 0);
    }

    // "----" means a shown pen has no value yet. The check is retried until every shown pen has a
    // value and the polling thread is active.
    bool AllAcquiring() {
        return EventuallyWithEvents([&] {
            for (TFormGraph* window : LiveWindows(*main))
                for (int p = 0; p < kLivePenCount; ++p)
                    if (window->PenShown(p) && window->Panel(p)->LabelValue->text() == "----")
                        return false;
            return main->ThreadMain->GetActive();
        });
    }

    // Declared first, so it is built before and destroyed after every other member.
    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    // Two slaves, at addresses 1 and 2, matching the device rows that SetUp writes.
    DevsimProcess sim{DevsimProcess::Options().withTcp().slave(1, "1 100\n2 200\n").slave(2, "1 300\n")};
    std::unique_ptr<TFormMain> main;
    // Declared last, so it is destroyed first, removing the test files after main has already been
    // reset.
    QTemporaryDir folder;
};

}  // namespace monitor_file_forms
