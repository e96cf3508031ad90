#pragma once

// The monitoring scenario run end to end against a slave (devsim or pymodbus) behind a serial or a
// Modbus TCP link, through the stored communication settings, the real link, readers, threads and
// recorder: Device > Monitor, the pen chosen in the dialog, Apply with a history of 1 s records; the
// slave's changes reach the panel and the file with the pen's decimal places and alarm states; a
// silenced slave gives "????" and the red status text. Waits are bounded, never measured.

#include "plugin_folder.h"
#include "scripted_ui_scope.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class TFormGraph;
class TFormMain;

// Where the slave listens, as the communication dialog stores it.
struct LiveLink {
    std::string Name;        // in the names of the pictures taken
    bool Tcp = false;
    std::string Device;      // serial: the device COM7 stands for
    std::uint16_t Port = 0;  // Modbus TCP: the port on 127.0.0.1

    static LiveLink Serial(std::string device) { return {"Rtu", false, std::move(device), 0}; }
    static LiveLink ModbusTcp(std::uint16_t port) { return {"Tcp", true, {}, port}; }
};

// What the scenario does to the slave at address 1 (model wmoq, its value in register 1, 100 at start).
struct LiveSlave {
    std::function<bool(int)> SetValue;
    std::function<bool()> Silence;
    // The requests the slave has had, where it counts them: a change then reaches the device by the
    // second request after it.
    std::function<std::uint64_t()> Requests;
};

// Stores the link as the communication dialog's OK leaves it, with one row: D1 at address 1 of model wmoq.
void StoreLiveLink(const LiveLink& link);

// What Device > Monitor is given: pen 1 on D1's first channel with these decimal places, recorded
// every second into `File`.
struct MonitorPen {
    QString Decimals;
    QString File;
    std::optional<QString> Unit = std::nullopt;  // none: the channel's own
    std::optional<bool> NewFile = std::nullopt;  // "Criar Novo Arquivo"; none: as the dialog has it
};

// Device > Monitor in `main` with `pen`, then Apply; `window` is the monitor window the command opened.
// Apply may refuse: the dialog then stays open.
void MonitorThroughDialog(TFormMain& main, const MonitorPen& pen, TFormGraph*& window);

class LiveEndToEnd : public ::testing::Test {
protected:
    LiveEndToEnd();
    ~LiveEndToEnd() override;
    void TearDown() override;

    void Run(const LiveLink& link, const LiveSlave& slave);

private:
    TempHome home_;
    ScriptedUiScope ui_;
    TestPluginFolder plugins_{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    QTemporaryDir folder_;
    std::unique_ptr<TFormMain> main_;
};
