#pragma once

// The monitoring configuration of a main window whose device list holds a classic data logger
// ("Logger", model Vireon) on the simulated logger, reached through Modbus TCP unless a test opens
// another link.

#include "devsim_process.h"
#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include "main/device/cancel_flag.h"
#include "main/device/forms/comm_dialogs.h"
#include "main/device/forms/uconfigure.h"
#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/modbus.h"
#include "main/monitor/forms/ugraph.h"
#include "main/monitor/forms/uconfmonitor.h"
#include "main/shell/forms/monitor_window_opener.h"
#include "main/shell/forms/umain.h"
#include "main/shell/forms/uprogress.h"
#include "platform/port_catalog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <memory>

namespace conf_logger {

constexpr int Slave = 4;

// Channel words 17-24 (bit 7 enabled, bits 0-4 the input type): 0, 2 and 5 enabled; channel 1 has
// a tag but is off. Tags from 84 and units from 116, four registers a channel; register 152 holds
// two bits of decimals a channel (channel 0: 2, channel 5: 1); the title at 76.
inline const char* const kLoggerMap = R"(model Vireon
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
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        TFormConfigure& configure = *main->Comm().FormConfigure;
        configure.SetCell(1, 1, std::to_string(Slave));
        configure.SetCell(2, 1, "Vireon");
        configure.SetCell(3, 1, "Logger");
        configure.UpdateDeviceList();
        ASSERT_TRUE(OpenLoggerLink());
        main->findChild<QAction*>("ItemDeviceMonitor")->trigger();
    }
    void TearDown() override {
        for (TFormGraph* window : main->findChildren<TFormGraph*>())
            window->SetCloseConfirmed(true);
        main->close();
        progress.reset();
        main.reset();
        CloseLoggerLink();
    }
    // The main window before the device table is filled; left hidden unless a test needs it shown
    // (its first showing loads the stored communication settings).
    virtual void StartMainWindow() {}
    // The link the reads go over: Modbus TCP.
    virtual bool OpenLoggerLink() { return OpenTcpLink("127.0.0.1", std::to_string(sim.tcpPort()), "1000"); }
    virtual void CloseLoggerLink() { CloseTcpLink(); }

    TFormConfMonitor& dialog() { return main->MonitorWindows().FormConfMonitor(); }

    TempHome home;
    ScriptedUiScope ui;
    TestPluginFolder plugins{{{TestPluginFolder::TestPlugin("ClassicLogger"), "Vireon.so"}}};
    DevsimProcess sim{DevsimProcess::Options().slave(Slave, kLoggerMap).withTcp()};
    std::unique_ptr<TFormMain> main;
    std::unique_ptr<TFormProgress> progress;
};

// The same over the serial line, which waits long enough for a logger that answers late.
class SerialConfLogger : public ConfLogger {
protected:
    static constexpr int Com = 7;
    bool OpenLoggerLink() override
    {
        return PortCatalog().assign(Com, sim.ptyPath()) && OpenSerialLink(Com, 9600);
    }
    void CloseLoggerLink() override { CloseSerialLink(); }
};

}  // namespace conf_logger
