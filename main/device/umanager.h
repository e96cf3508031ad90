#pragma once

// The device manager: the process-wide list of configured instruments and the list of open history
// writers that the history thread serves.
//
// Locking: g_DeviceList, the devices in it and their sample buffers are shared between the user
// interface and the acquisition thread. Hold a DeviceListLock while walking the list, while a
// polling pass writes values into devices and while a window rebuilds or reads the devices. The
// functions below take the lock themselves for their own duration; the lock is recursive, so they
// may be called while holding it. A pointer from FindDeviceByName stays valid only as long as no
// one deletes the device: hold the lock across the find and every use of the result.
// g_HistoryList is guarded by the same lock.

#include "main/device/device.h"

#include <mutex>
#include <string>
#include <variant>
#include <vector>

class CHistory;
class CHistoryOLD2;

// The lists do not own what they hold.
using DeviceList = std::vector<CDevice*>;
// An open history writer of either generation; the history pass visits each alike.
using HistoryEntry = std::variant<CHistory*, CHistoryOLD2*>;
using HistoryList = std::vector<HistoryEntry>;

extern DeviceList g_DeviceList;
extern HistoryList g_HistoryList;

std::recursive_mutex& DeviceListMutex();

class DeviceListLock {
public:
    DeviceListLock() : lock_(DeviceListMutex()) {}

private:
    std::lock_guard<std::recursive_mutex> lock_;
};

// Empties both lists (room for 100 devices and 10 history writers). Called once when the main
// window is built; the link's driver flag is cleared beside it.
void CreateDeviceLists();
// Releases both lists, not their elements (the devices are deleted first).
void FreeDeviceLists();
DeviceList* GetDeviceList();

// A new configured device of id's model, appended to the list: one channel per channel slot of the
// model's plug-in (0 when the plug-in is missing, at most CDevice::MaxChannels), named by the
// plug-in, each with a one-sample buffer.
CDevice* CreateDevice(const DEV_ID& id);
// Applies a changed row of the device table to an existing device. When the model (ModelCopy)
// changed, the channels, their names and buffers are rebuilt from the new model's plug-in; the
// descriptor is copied in every case.
void ReconfigureDevice(CDevice* device, const DEV_ID& id);
// Removes the device from the list and destroys it. A device that is not in the list is left alone
// (it belongs to a window). Returns 0.
int DeleteDevice(CDevice* device);
// Deletes every device of the list.
void DeleteAllDevices();

// The first device of the list whose label equals `name` exactly; nullptr when none does.
CDevice* FindDeviceByName(const std::string& name);
int FindDeviceParam(CDevice* device, const std::string& name);
std::string& GetDeviceName(CDevice* device);
