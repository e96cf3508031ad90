// The live-recording side of CHistory: what one pass of the history thread appends to a chart
// window's history file.

#include "main/history/history.h"

#include "main/device/acquisition_run.h"
#include "main/device/umanager.h"
#include "main/history/constant_lines.h"
#include "main/history/constante.h"
#include "main/history/hst_layout.h"
#include "main/history/live_file.h"
#include "main/history/recording_writer.h"
#include "main/history/sample_values.h"

#include <algorithm>

namespace {

constexpr size_t Slots = 20;
constexpr size_t PenCount = 8;  // entries of a chart window's pen table, one per slot 0..7
constexpr size_t ConstantSlot1 = 8;
constexpr size_t ConstantSlot2 = 9;

// One slot of a sample record. Slots without a value of a device keep the missing value.
struct SlotSample {
    float Value = hst::MissingValue;
    int16_t State = hst::MissingState;
    bool HasValue = false;  // a device's channel gave the value
};

// The constant (1 or 2) a slot without a device records, if the slot is a constant slot.
int ConstantOf(size_t slot) {
    return slot == ConstantSlot1 ? 1 : slot == ConstantSlot2 ? 2 : 0;
}

// The header of a live recording; its interval is the record interval.
hst::Header LiveHeader(const CDevice& device, bool penTableSet, uint16_t interval) {
    hst::Header h;
    h.Version = hst::CurrentVersion;
    h.Model = device.GetModel();
    h.Title = device.Title;
    if (!penTableSet) {
        h.Serial = device.SerialNumber;
        h.Firmware = device.Firmware;
    }
    h.SetIntervalSeconds(interval);
    return h;
}

hst::ChannelRecord DeviceChannel(const CDevice& device, const HIST_ID& request, size_t slot, int decimals) {
    hst::ChannelRecord r = DeviceChannelRecord(device, slot);
    r.Decimals = static_cast<uint8_t>(decimals);
    r.Present = 1;
    r.Device = request.Devices[slot];
    r.Channel = request.Channels[slot];
    r.Tag = request.Tags[slot];
    r.Unit = request.Units[slot];
    return r;
}

hst::ChannelRecord ConstantChannel(const CConstante* constants, int which) {
    hst::ChannelRecord r;
    r.InputType = 0;
    NameConstantLine(r);
    if (constants) {
        const CONST_CONF& c = constants->Entry(which);
        r.Present = c.Enabled ? 1 : 0;
        r.Device = c.Name;
        r.Tag = c.Tag;
        r.Unit = c.Unit;
    }
    return r;
}

hst::ChannelRecord EmptyChannel() {
    hst::ChannelRecord r;
    r.InputType = 0;
    return r;
}

// The window's decimal places of a pen when it gave them, else the device's.
int SlotDecimals(const int8_t* penDecimals, const CDevice& device, size_t slot) {
    return penDecimals && slot < PenCount ? penDecimals[slot] : device.Decimals[slot];
}

// The channel record of a slot whose device is `device` (null: none in the list).
hst::ChannelRecord SlotChannel(const CDevice* device, const HIST_ID& request, size_t slot, const int8_t* penDecimals,
                               const CConstante* constants) {
    const int which = ConstantOf(slot);
    return device ? DeviceChannel(*device, request, slot, SlotDecimals(penDecimals, *device, slot))
           : which ? ConstantChannel(constants, which)
                   : EmptyChannel();
}

// The alarm state of a value `a` in displayed units against pen `slot`'s limits. Slots beyond the
// pen table (a device that happens to carry the label of the unused slots) have none.
int16_t AlarmState(const PEN_CONF* pens, size_t slot, double a) {
    if (!pens || slot >= PenCount)
        return 0;
    const PEN_CONF& pen = pens[slot];
    // At the limits' single precision, as the chart window compares: 103 with 1 decimal is no
    // alarm against a limit of 10.3.
    const float value = static_cast<float>(a);
    if (pen.Low > value)
        return pen.AlarmLow ? -1 : 0;
    if (pen.High < value)
        return pen.AlarmHigh ? 1 : 0;
    return 0;
}

using SlotDevices = std::array<const CDevice*, Slots>;

// The devices of the request's slots (null: none in the list), and the first of them.
const CDevice* FindSlotDevices(const HIST_ID& request, SlotDevices& devices) {
    const CDevice* first = nullptr;
    for (size_t i = 0; i < Slots; ++i) {
        devices[i] = FindDeviceByName(request.Devices[i]);
        if (!first)
            first = devices[i];
    }
    return first;
}

// What a live file begins with: its header and the channel records of its slots.
std::string EncodeFileStart(const HIST_ID& request, const SlotDevices& devices, const CDevice& headerDevice,
                            bool penTableSet, const int8_t* penDecimals, const CConstante* constants) {
    std::string bytes;
    hst::EncodeHeader(hst::CurrentLayout, LiveHeader(headerDevice, penTableSet, request.RecordInterval), bytes);
    for (size_t i = 0; i < Slots; ++i)
        hst::EncodeChannelRecord(SlotChannel(devices[i], request, i, penDecimals, constants), bytes);
    return bytes;
}

}  // namespace

void CHistory::KeepOwnPenSettings() {
    DeviceListLock lock;
    if (PenTable && PenTable != ownPens_.data()) {
        std::copy_n(PenTable, ownPens_.size(), ownPens_.begin());
        PenTable = ownPens_.data();
    }
    if (PenDecimals && PenDecimals != ownDecimals_.data()) {
        std::copy_n(PenDecimals, ownDecimals_.size(), ownDecimals_.begin());
        PenDecimals = ownDecimals_.data();
    }
}

HistoryResult CHistory::MakeFile(const CConstante* constants) {
    std::string start;
    {
        DeviceListLock lock;
        SlotDevices devices{};
        if (const CDevice* headerDevice = FindSlotDevices(Request, devices))
            start = EncodeFileStart(Request, devices, *headerDevice, PenTable != nullptr, PenDecimals, constants);
    }
    const HistoryResult result = CreateLiveFile(Request.FilePath, start);
    DeviceListLock lock;
    HeaderWritten = result && !start.empty();
    return result;
}

bool CHistory::RecordsDevice(const CDevice& device) const {
    for (const std::string& label : Request.Devices)
        if (!label.empty() && FindDeviceByName(label) == &device)
            return true;
    return false;
}

void CHistory::SetPenTable(const PEN_CONF* table) {
    DeviceListLock lock;
    if (table)
        PenTable = table;
}

void CHistory::SetPenDecimals(const int8_t* decimals) {
    DeviceListLock lock;
    PenDecimals = decimals;
}

void CHistory::SetRecordInterval(uint16_t seconds) {
    DeviceListLock lock;
    if (seconds == Request.RecordInterval)
        return;
    Request.RecordInterval = seconds;
    // The schedule counts records from its start at the interval it applies; a new interval
    // starts it again rather than leaving a long gap or a burst of records behind.
    StartTick = 0;
    RecordCounter = 1;
    ActiveInterval = 0;
}

uint16_t CHistory::GetRecordInterval() const {
    DeviceListLock lock;
    return Request.RecordInterval;
}

void CHistory::ApplyRecordInterval() {
    DeviceListLock lock;
    ActiveInterval = Request.RecordInterval;
}

void CHistory::SetRecording(bool on) {
    DeviceListLock lock;
    Recording = on;
}

bool CHistory::IsRecording() const {
    DeviceListLock lock;
    return Recording && !RecordingFailed;
}

bool CHistory::IsIdle() const {
    DeviceListLock lock;
    return Idle;
}

HistoryResult CHistory::RecordSample() {
    return RecordSampleAt(DelphiTime::Now());
}

HistoryResult CHistory::RecordSampleAt(TDateTime now) {
    DeviceListLock lock;
    Idle = false;
    struct IdleAtEnd {
        bool& idle;
        ~IdleAtEnd() { idle = true; }
    } idleAtEnd{Idle};
    if (!Recording || RecordingFailed)
        return HistoryResult::Success();

    // Step through the slots: values of the pens' channels, the constants, alarm states.
    const CDevice* headerDevice = nullptr;
    SlotDevices devices{};
    std::array<SlotSample, Slots> samples{};
    bool anyValue = false;
    for (size_t i = 0; i < Slots; ++i) {
        CDevice* device = FindDeviceByName(Request.Devices[i]);
        devices[i] = device;
        SlotSample& s = samples[i];
        if (!device) {
            const int which = ConstantOf(i);
            if (which && Constants && Constants->Entry(which).Enabled)
                s.Value = static_cast<float>(Constants->Entry(which).Value);
            continue;
        }
        if (!headerDevice)
            headerDevice = device;
        const int p = device->FindParam(Request.Channels[i]);
        if (p < 0 || static_cast<size_t>(p) >= device->Values.size() || device->Values[p].empty())
            continue;
        if (!AcquisitionRun::ReadingCurrent(*device)) {
            // What a paused acquisition left behind is no sample: the slot records the missing value,
            // and an average starts again with the readings that come.
            device->Sums[p] = 0.0f;
            device->SumCounts[p] = 0;
            continue;
        }
        const float current = device->Values[p][0];
        float value = current;
        bool taken = false;
        if (Average && !FirstRecord) {
            if (device->SumCounts[p] > 0)
                value = device->Sums[p] / static_cast<float>(device->SumCounts[p]);
            device->Sums[p] = 0.0f;
            device->SumCounts[p] = 0;
            taken = true;
        }
        if (Average && FirstRecord)
            taken = true;
        if (Instantaneous) {
            value = current;
            taken = true;
        }
        if (!taken)
            continue;
        s.Value = value;
        s.State = value == hst::MissingValue
                      ? hst::MissingState
                      : AlarmState(PenTable, i, value / hst::PowerOfTen(SlotDecimals(PenDecimals, *device, i)));
        s.HasValue = true;
        anyValue = true;
    }
    if (Average && FirstRecord)
        FirstRecord = false;
    // Until one of the slots names a device of the list there is nothing to describe the file with.
    if (!headerDevice)
        return HistoryResult::Success();

    const std::string header =
        EncodeFileStart(Request, devices, *headerDevice, PenTable != nullptr, PenDecimals, Constants);

    std::string record;
    if (anyValue) {
        hst::ByteWriter w(record);
        w.F64(now);
        for (const SlotSample& s : samples) {
            w.F32(s.Value);
            w.I16(s.State);
            w.Zeros(2);
        }
    }

    HistoryResult result = HistoryResult::Success();
    if (!HeaderWritten) {
        result = CreateLiveFile(Request.FilePath, header + record);
        if (result)
            HeaderWritten = true;
    } else if (anyValue) {
        result = AppendLiveRecords(Request.FilePath, header, record);
    }
    if (!result) {
        Recording = false;
        RecordingFailed = true;
    }
    return result;
}

bool CHistory::FileTakes(const HIST_ID& request, const int8_t* penDecimals, const CConstante* constants) {
    std::vector<hst::ChannelRecord> channels;
    {
        DeviceListLock lock;  // the devices only; the file is read without holding up polling
        for (size_t i = 0; i < Slots; ++i)
            channels.push_back(SlotChannel(FindDeviceByName(request.Devices[i]), request, i, penDecimals, constants));
    }
    return LiveFileTakes(request.FilePath, request.RecordInterval, channels);
}
