#pragma once

#include "main/monitor/poll_devices.h"
#include "main/monitor/worker_notice.h"
#include "main/shell/link_services.h"

#include <string>

// The polling pass's environment in the program: the main window's link and published Modbus TCP
// settings, the device layer's serial and Modbus TCP readers, its link status text, and messages
// queued to the user-interface thread. `commErrorPrefix` is copied when it is built (message 30).
class LinkPollEnvironment : public PollEnvironment {
public:
    LinkPollEnvironment(LinkServices& link, const TcpSettingsSnapshot& tcpSettings, std::string commErrorPrefix,
                        WorkerNotice::Show report = {});

    bool LinkOpen() override { return link_.IsOpen(); }
    bool TcpChosen() override { return link_.TcpChosen(); }
    void ReopenTcpLink() override;
    void CloseLink() override { link_.CloseCurrent(); }
    int ReadDevice(CDevice& device, bool tcp) override;
    int16_t LastStatus() override;
    void SetStatusText(const std::string& text) override;
    std::string CommErrorPrefix() override { return commErrorPrefix_; }
    void Report(const std::string& text) override { notice_.Post(text); }
    void PauseBeforeVisit() override;

private:
    LinkServices& link_;
    const TcpSettingsSnapshot& tcpSettings_;
    const std::string commErrorPrefix_;
    WorkerNotice notice_;
};
