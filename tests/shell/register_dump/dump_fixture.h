/*
 * Test helpers for the register dump. FakeDumpServices answers the device questions from fixed
 * lists and counts pause and restore calls, so tests can check the acquisition hand-over.
 * ListedDevice puts one Vireon device into the global device list for its own lifetime.
 * ReadWholeFile and Lines build the actual and expected file texts that the tests compare.
 */
#pragma once

#include "main/device/umanager.h"
#include "main/shell/register_dump.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

// Services of the dump window with a scripted device table and link, counting the hand-over.
class FakeDumpServices : public RegisterDumpServices {
public:
    // Only "Logger" has a model; any other label, the empty one included, maps to "".
    std::string ModelOfLabel(const std::string& label) override { return label == "Logger" ? "Vireon" : ""; }
    // The empty middle label does not reach the dump's item list: the tests expect Non, Logger,
    // Forno.
    std::vector<std::string> DeviceLabels() override { return {"Logger", "", "Forno"}; }
    bool EnsureLinkOpen() override { return linkOpens; }
    void PauseAcquisition() override { ++pauses; }
    void RestoreAcquisition() override { ++restores; }

    // Set to false to make the link fail to open.
    bool linkOpens = true;
    int pauses = 0;
    int restores = 0;
};

// One configured device in the device list for the test's lifetime.
class ListedDevice {
public:
    // The device is pushed under DeviceListLock, and the destructor hands it to DeleteDevice. The
    // address must match the simulated slave for a real read.
    ListedDevice(const std::string& label, uint8_t address) {
        DEV_ID id;
        id.Label = label;
        id.Model = id.ModelCopy = "Vireon";
        id.Address = address;
        device_ = new CDevice(id);
        DeviceListLock lock;
        g_DeviceList.push_back(device_);
    }
    ~ListedDevice() { DeleteDevice(device_); }

private:
    CDevice* device_;
};

// "<missing>" never equals a dump text, not even an empty one, so a file that was not created
// fails the comparison visibly.
inline std::string ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

// Concatenates one DumpLine per word; for example {0, 0x7FFF} gives "0000H  000000\r\r\n7FFFH
// 032767\r\r\n".
inline std::string Lines(const std::vector<int16_t>& words) {
    std::string text;
    for (const int16_t w : words)
        text += DumpLine(w);
    return text;
}
