/*
 * Forwards each device-list service to the device manager's global function; deleting configured
 * devices calls DeleteAllDevices.
 */
#include "main/shell/device_list_services.h"

#include "main/device/umanager.h"

void DeviceManagerListServices::CreateDeviceLists() { ::CreateDeviceLists(); }

void DeviceManagerListServices::DeleteConfiguredDevices() { DeleteAllDevices(); }

void DeviceManagerListServices::FreeDeviceLists() { ::FreeDeviceLists(); }
