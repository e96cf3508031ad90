#pragma once

// The polling pass's environment without a link: reads are recorded by device label, devices named
// in `silent` fail with `failStatus`, and the link opens and closes as a flag.

#include "main/device/device.h"
#include "main/monitor/poll_devices.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class FakePollEnvironment : public PollEnvironment {
public:
    bool LinkOpen() override { return open; }
    bool TcpChosen() override { return tcp; }
    void ReopenTcpLink() override {
        ++reopens;
        if (tcp && reopenSucceeds)
            open = true;
    }
    void CloseLink() override {
        open = false;
        ++closes;
    }
    int ReadDevice(CDevice& device, bool overTcp) override {
        reads.push_back(device.Id.Label);
        readOverTcp.push_back(overTcp);
        if (onRead)
            onRead(device);
        if (!silent.count(device.Id.Label))
            return 0;
        device.Values[0][0] = CDevice::MissingValue;
        if (!overTcp)
            lastStatus = failStatus;
        return 1;
    }
    int16_t LastStatus() override { return lastStatus; }
    void SetStatusText(const std::string& text) override { status = text; }
    std::string CommErrorPrefix() override { return "Erro de comunica\xE7\xE3o C\xF3" "digo "; }
    void Report(const std::string& text) override { reports.push_back(text); }
    void PauseBeforeVisit() override { ++visits; }

    // The labels read since the last call, as one string ("ABC").
    std::string TakeReads() {
        std::string taken;
        for (const std::string& label : reads)
            taken += label;
        reads.clear();
        return taken;
    }

    bool open = true;
    bool tcp = false;
    bool reopenSucceeds = false;
    std::set<std::string> silent;
    int16_t failStatus = 8;
    int16_t lastStatus = 0;
    std::function<void(CDevice&)> onRead;  // runs inside each read

    std::vector<std::string> reads;
    std::vector<bool> readOverTcp;
    std::string status = "(unchanged)";
    std::vector<std::string> reports;
    int reopens = 0;
    int closes = 0;
    int visits = 0;
};
