#include "main/shell/device_list_services.h"

#include "main/device/umanager.h"

void DeviceManagerListServices::CreateDeviceLists() { ::CreateDeviceLists(); }

void DeviceManagerListServices::DeleteConfiguredDevices() {
    DeviceListLock lock;
    const DeviceList devices = g_DeviceList;
    for (CDevice* device : devices)
        DeleteDevice(device);
}

void DeviceManagerListServices::FreeDeviceLists() { ::FreeDeviceLists(); }
