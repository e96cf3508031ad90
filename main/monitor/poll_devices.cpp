#include "main/monitor/poll_devices.h"

#include "main/device/acquisition_run.h"
#include "main/device/read_plan_runner.h"
#include "main/device/umanager.h"
#include "main/history/recordings.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <exception>

namespace {

int CountFlagged() {
    DeviceListLock lock;
    return static_cast<int>(
        std::count_if(g_DeviceList.begin(), g_DeviceList.end(), [](const CDevice* d) { return d && d->Polled; }));
}

// Reads one device and keeps the status text: empty after a read, the failure's code otherwise. A
// reader that throws counts as a failed read of that device only; the pass goes on.
void ReadOne(CDevice& device, PollEnvironment& env) {
    int result = 1;
    std::string fault;
    try {
        result = env.ReadDevice(device, env.TcpChosen());
    } catch (const std::exception& e) {
        fault = Cp1252::FromUtf8(e.what());  // the status text is cp1252, an exception's text UTF-8
    } catch (...) {
        fault = "?";
    }
    if (!fault.empty())
        MarkAllChannelsMissing(device);
    {
        // Read now, a failed read with the missing value: a reading of this run either way.
        DeviceListLock lock;
        AcquisitionRun::StampReading(device);
    }
    if (!fault.empty()) {
        env.SetStatusText(env.CommErrorPrefix() + fault);
        return;
    }
    if (result != 0) {
        env.SetStatusText(env.CommErrorPrefix() + std::to_string(static_cast<int16_t>(env.LastStatus())));
        return;
    }
    env.SetStatusText({});
    DeviceListLock lock;
    device.Answered = true;
}

// A flagged device the pass cannot read (no link is open) keeps its last values for the windows, but
// they are no current reading: no recorder takes them as a new sample.
void NotRead(CDevice& device) {
    DeviceListLock lock;
    AcquisitionRun::ForgetReading(device);
}

// The device at the visit's index, unflagged when no window shows it any more and no window's
// recorder records it (recording now, or stopped until Play). Null when the visit
// ends the pass (the end of the list, or an empty slot); `polled` tells whether to read it.
CDevice* Visit(int& pollIndex, int& pollReadCount, bool& polled, bool& slotEmpty) {
    DeviceListLock lock;
    if (pollIndex < 0 || pollIndex >= static_cast<int>(g_DeviceList.size())) {
        pollIndex = 0;
        pollReadCount = 0;
        return nullptr;
    }
    CDevice* device = g_DeviceList[static_cast<size_t>(pollIndex)];
    if (!device) {
        slotEmpty = true;
        return nullptr;
    }
    if (device->Polled && device->UseCount <= 0 && !RecordedByARecorder(*device))
        device->Polled = false;
    polled = device->Polled;
    return device;
}

}  // namespace

void PollDevices(int& pollIndex, int& pollReadCount, PollEnvironment& env) {
    {
        DeviceListLock lock;
        if (g_DeviceList.empty())
            return;
    }
    const int flagged = CountFlagged();
    for (;;) {
        env.PauseBeforeVisit();
        bool polled = false;
        bool slotEmpty = false;
        CDevice* device = Visit(pollIndex, pollReadCount, polled, slotEmpty);
        if (slotEmpty) {
            // The list changed under the pass: start again at its head with the next pass.
            pollIndex = 0;
            pollReadCount = 0;
            env.Report(PointerLostText);
            return;
        }
        if (!device)
            break;
        bool read = false;
        if (polled) {
            if (!env.LinkOpen())
                env.ReopenTcpLink();
            if (env.LinkOpen()) {
                ReadOne(*device, env);
                ++pollReadCount;
                read = true;
            } else {
                NotRead(*device);
            }
        }
        ++pollIndex;
        // Only a visit that read a device counts towards the pass's share, so devices that are not
        // polled never hold up the rotation.
        if (read && pollReadCount % MaxReadsPerPass == 0) {
            if (pollReadCount == flagged) {
                pollIndex = 0;
                pollReadCount = 0;
            }
            break;
        }
    }
    if (flagged == 0 && env.LinkOpen())
        env.CloseLink();
}
