#pragma once

// A live recording for tests of the history thread: a device of one channel "P0" in the device
// list and a recorder of that channel that writes at every pass. Header only: the test links the
// history library.

#include "main/device/acquisition_run.h"
#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/recordings.h"

#include <algorithm>
#include <array>
#include <string>

class LiveRecording {
public:
    // The device `label` holds `value` in channel "P0"; the recorder writes it into `path`.
    LiveRecording(const std::string& label, float value, const std::string& path) : device_(Id(label)) {
        device_.ChannelCount = 1;
        device_.ParamNames[0] = "P0";
        const int32_t one = 1;
        device_.SetChannelCounts(&one, 1);
        device_.Values[0][0] = value;
        AcquisitionRun::StampReading(device_);  // as the polling pass left it
        {
            DeviceListLock lock;
            g_DeviceList.push_back(&device_);
        }
        HIST_ID request;
        request.Devices[0] = label;
        request.Channels[0] = "P0";
        request.FilePath = path;
        recorder_ = CreateHistory(request, HistoryCreate, nullptr);
        DeviceListLock lock;
        recorder_->SetPenTable(pens_.data());
        recorder_->Instantaneous = true;
        recorder_->SetRecording(true);
    }
    ~LiveRecording() {
        ReleaseHistory(recorder_);
        DeviceListLock lock;
        g_DeviceList.erase(std::remove(g_DeviceList.begin(), g_DeviceList.end(), &device_), g_DeviceList.end());
    }
    LiveRecording(const LiveRecording&) = delete;
    LiveRecording& operator=(const LiveRecording&) = delete;

    CHistory* Recorder() const { return recorder_; }
    // The device read again, as the polling pass reads it once acquisition runs after a pause.
    void ReadAgain() {
        DeviceListLock lock;
        AcquisitionRun::StampReading(device_);
    }

private:
    static DEV_ID Id(const std::string& label) {
        DEV_ID id;
        id.Label = label;
        return id;
    }

    CDevice device_;
    std::array<PEN_CONF, 8> pens_{};
    CHistory* recorder_ = nullptr;
};
