#pragma once

// A device list with one live device and a recorder of its channels, for the recorder's tests.

#include "../files/fixture_bytes.h"
#include "main/device/acquisition_run.h"
#include "main/device/umanager.h"
#include "main/history/constante.h"
#include "main/history/history.h"
#include "main/history/hst_layout.h"
#include "main/history/recordings.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace live {

constexpr size_t DataStart = 2054;
constexpr size_t RecordSize = 168;
constexpr double Now = 45351.5;  // 29/02/2024 12:00:00

inline const char* const Unused = "Nenhum";  // the label the monitor configuration gives slots 8..15

// A live device with `channels` channels named P0, P1, ... and one current value each: a reading
// of the acquisition's run under way.
inline std::unique_ptr<CDevice> LiveDevice(const std::string& label, int channels) {
    DEV_ID id;
    id.Label = label;
    id.Model = "w571";
    id.ModelCopy = "w571";
    auto d = std::make_unique<CDevice>(id);
    d->ChannelCount = static_cast<uint8_t>(channels);
    d->Title = "Estufa";
    d->SerialNumber = "998";
    d->Firmware = 150;
    std::vector<int32_t> ones(static_cast<size_t>(channels), 1);
    d->SetChannelCounts(ones.data(), static_cast<uint8_t>(channels));
    for (int k = 0; k < channels; ++k)
        d->ParamNames[k] = "P" + std::to_string(k);
    AcquisitionRun::StampReading(*d);
    return d;
}

class LiveRecording : public ::testing::Test {
protected:
    LiveRecording() {
        CreateDeviceLists();
        device = LiveDevice("Dev1", 12);
        DeviceListLock lock;
        g_DeviceList.push_back(device.get());
    }
    ~LiveRecording() override {
        {
            DeviceListLock lock;
            while (!g_HistoryList.empty()) {
                if (auto* h = std::get_if<CHistory*>(&g_HistoryList.back()))
                    ReleaseHistory(*h);
                else
                    ReleaseHistoryOLD2(std::get<CHistoryOLD2*>(g_HistoryList.back()));
            }
        }
        FreeDeviceLists();
    }

    // Request: pen k of pens[] on slot k (parameter name), slots 8..15 the unused label.
    HIST_ID Request(const std::vector<std::string>& params, const std::string& file = "live.hst") const {
        HIST_ID r;
        for (size_t k = 0; k < params.size(); ++k) {
            r.Devices[k] = "Dev1";
            r.Channels[k] = params[k];
            r.Tags[k] = "TAG" + std::to_string(k);
            r.Units[k] = "U" + std::to_string(k);
        }
        for (size_t k = 8; k < 16; ++k)
            r.Devices[k] = Unused;
        r.FilePath = dir.file(file);
        r.RecordInterval = 5;
        return r;
    }

    // A recorder as the monitor configuration makes it, recording instantaneous values.
    CHistory* Recorder(const HIST_ID& request, int mode = HistoryCreate) {
        CHistory* h = CreateHistory(request, mode, &constants);
        h->SetPenTable(pens.data());
        h->Instantaneous = true;
        h->SetRecording(true);
        return h;
    }

    // One more live device in the list; the fixture keeps it until the list is emptied at its end.
    CDevice& AddLiveDevice(const std::string& label, int channels) {
        moreDevices.push_back(LiveDevice(label, channels));
        DeviceListLock lock;
        g_DeviceList.push_back(moreDevices.back().get());
        return *moreDevices.back();
    }

    std::string Bytes(const HIST_ID& r) const { return ReadAll(r.FilePath); }

    static size_t Records(const std::string& bytes) {
        return bytes.size() < DataStart ? 0 : (bytes.size() - DataStart) / RecordSize;
    }
    static float ValueAt(const std::string& bytes, size_t record, size_t slot) {
        return hst::GetF32(reinterpret_cast<const unsigned char*>(bytes.data()) + DataStart + record * RecordSize +
                           8 + 8 * slot);
    }
    static int16_t StateAt(const std::string& bytes, size_t record, size_t slot) {
        return hst::GetI16(reinterpret_cast<const unsigned char*>(bytes.data()) + DataStart + record * RecordSize +
                           12 + 8 * slot);
    }
    static hst::ChannelRecord ChannelAt(const std::string& bytes, size_t slot) {
        return hst::DecodeChannelRecord(reinterpret_cast<const unsigned char*>(bytes.data()) + 94 + 98 * slot);
    }

    TempDir dir;
    std::unique_ptr<CDevice> device;
    std::vector<std::unique_ptr<CDevice>> moreDevices;
    std::array<PEN_CONF, 8> pens{};
    CConstante constants;
};

}  // namespace live
