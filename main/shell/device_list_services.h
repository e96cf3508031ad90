#pragma once

#include "main/shell/monitor_services.h"

// The device manager's lists.
class DeviceManagerListServices : public DeviceListServices {
public:
    void CreateDeviceLists() override;
    // Every device of the list is one of the configured table rows (recordings never join it).
    void DeleteConfiguredDevices() override;
    void FreeDeviceLists() override;
};
