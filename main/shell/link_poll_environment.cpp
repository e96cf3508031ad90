/*
 * Adapts the polling pass's PollEnvironment calls to the program's link, TCP settings snapshot,
 * device readers, status text and g_Request's last status.
 */
#include "main/shell/link_poll_environment.h"

#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/read_device_values.h"

#include <chrono>
#include <thread>

LinkPollEnvironment::LinkPollEnvironment(LinkServices& link, const TcpSettingsSnapshot& tcpSettings,
                                         std::string commErrorPrefix, WorkerNotice::Show report)
    : link_(link), tcpSettings_(tcpSettings), commErrorPrefix_(std::move(commErrorPrefix)),
      notice_(std::move(report)) {}

// Opens only when no link is open and Modbus TCP is chosen.
void LinkPollEnvironment::ReopenTcpLink() { ::ReopenTcpLink(link_, tcpSettings_); }

int LinkPollEnvironment::ReadDevice(CDevice& device, bool tcp) {
    return tcp ? ReadDeviceValuesTcp(&device) : ReadDeviceValues(&device);
}

int16_t LinkPollEnvironment::LastStatus() { return g_Request.LastStatus; }

void LinkPollEnvironment::SetStatusText(const std::string& text) { SetLinkStatusText(text); }

// Blocks the polling thread for VisitPauseMs milliseconds.
void LinkPollEnvironment::PauseBeforeVisit() { std::this_thread::sleep_for(std::chrono::milliseconds(VisitPauseMs)); }
