/*
 * Keeps the process-wide device and history lists and creates, rebuilds, finds and deletes the
 * devices in them. A device is built from its model's plug-in, first its channel count and then
 * its names, and the list lock is taken only to append it. The list holds raw pointers, and a
 * listed device is freed only in DeleteDevice. Each function takes the recursive lock for its own
 * duration, so DeleteAllDevices can call DeleteDevice while it already holds the lock.
 */
#include "main/device/umanager.h"

#include "main/device/link_state.h"
#include "main/device/plugin_binding.h"
#include "platform/number_text.h"

#include <algorithm>
#include <memory>

DeviceList g_DeviceList;
HistoryList g_HistoryList;

namespace {

constexpr std::size_t DeviceListRoom = 100;
constexpr std::size_t HistoryListRoom = 10;

// The number a plug-in's name count text gives; 0 when the text is no number (a missing plug-in
// leaves it empty).
int ParseCount(const std::string& text) { return NumberText::ParseDecimalInteger(text).value_or(0); }

// The model's channel slots, each with a one-sample buffer.
void SizeChannels(CDevice& device, const std::string& model) {
    // The device clamps the plug-in's count; the vector of ones then gives each of those channels
    // a one-sample buffer.
    device.SetChannelCountClamped(CallDvGetDeviceChannelsNumber(model));
    const std::vector<int32_t> ones(device.ChannelCount, 1);
    device.SetChannelCounts(ones.data(), device.ChannelCount);
}

// Names 1..count of the model into channels 0..count-1; the channels above get the empty name.
void NameChannels(CDevice& device, const std::string& model, int count) {
    // Plug-in parameter k+1 names channel k. For example, a count of 3 fills channels 0..2 from
    // parameters 1..3 and empties every other slot, so no name from an earlier model remains.
    const int named = std::clamp(count, 0, CDevice::MaxChannels);
    for (int k = 0; k < CDevice::MaxChannels; ++k) {
        std::string name;
        if (k < named)
            CallDvGetDeviceParam(model, k + 1, name);
        device.ParamNames[k] = std::move(name);
    }
}

}  // namespace

std::recursive_mutex& DeviceListMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void CreateDeviceLists() {
    ClearDriverExists();
    DeviceListLock lock;
    g_DeviceList.clear();
    g_DeviceList.reserve(DeviceListRoom);
    g_HistoryList.clear();
    g_HistoryList.reserve(HistoryListRoom);
}

void FreeDeviceLists() {
    DeviceListLock lock;
    // Swapping with empty vectors releases their capacity, which clear() would keep.
    DeviceList().swap(g_DeviceList);
    HistoryList().swap(g_HistoryList);
}

DeviceList* GetDeviceList() { return &g_DeviceList; }

CDevice* CreateDevice(const DEV_ID& id) {
    // The unique_ptr owns the device until the list holds it. release() runs only after push_back
    // has returned, so a throwing push_back still frees the device.
    auto device = std::make_unique<CDevice>(id);
    SizeChannels(*device, id.Model);
    NameChannels(*device, id.Model, device->ChannelCount);
    device->Polled = false;
    DeviceListLock lock;
    g_DeviceList.push_back(device.get());
    return device.release();
}

void ReconfigureDevice(CDevice* device, const DEV_ID& id) {
    if (!device)
        return;
    DeviceListLock lock;
    // The model is compared before SetDescriptor copies the new id in. Parameter 0 of the new
    // model gives the name count as text, and ParseCount turns text that is no number into 0.
    if (device->Id.ModelCopy != id.ModelCopy) {
        SizeChannels(*device, id.Model);
        std::string count;
        CallDvGetDeviceParam(id.Model, 0, count);
        NameChannels(*device, id.Model, ParseCount(count));
    }
    device->SetDescriptor(id);
}

int DeleteDevice(CDevice* device) {
    DeviceListLock lock;
    const auto found = std::find(g_DeviceList.begin(), g_DeviceList.end(), device);
    if (found != g_DeviceList.end()) {
        g_DeviceList.erase(found);
        delete device;
    }
    return 0;
}

void DeleteAllDevices() {
    DeviceListLock lock;
    // Walks a copy, because DeleteDevice erases from g_DeviceList itself and would invalidate
    // iterators over it.
    const DeviceList devices = g_DeviceList;
    for (CDevice* device : devices)
        DeleteDevice(device);
}

CDevice* FindDeviceByName(const std::string& name) {
    DeviceListLock lock;
    const auto found = std::find_if(g_DeviceList.begin(), g_DeviceList.end(),
                                    [&](CDevice* device) { return device->GetName() == name; });
    return found != g_DeviceList.end() ? *found : nullptr;
}

int FindDeviceParam(CDevice* device, const std::string& name) { return device->FindParam(name); }

std::string& GetDeviceName(CDevice* device) { return device->GetName(); }
