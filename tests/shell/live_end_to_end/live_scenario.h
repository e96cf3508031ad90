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

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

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

class LiveEndToEnd : public ::testing::Test {
protected:
    LiveEndToEnd();
    ~LiveEndToEnd() override;
    void TearDown() override;

    void Run(const LiveLink& link, const LiveSlave& slave);

private:
    void StoreSettings(const LiveLink& link);

    TempHome home_;
    ScriptedUiScope ui_;
    TestPluginFolder plugins_{{{TestPluginFolder::Built("wmoq"), "wmoq.so"}}};
    QTemporaryDir folder_;
    std::unique_ptr<TFormMain> main_;
};
