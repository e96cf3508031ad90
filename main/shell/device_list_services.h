#pragma once

#include "main/shell/monitor_services.h"

// The device manager's lists. The devices of the configured table rows are deleted by the table's
// owner (the communication settings); until it exists, the shutdown deletes none here.
class DeviceManagerListServices : public DeviceListServices {
public:
    void CreateDeviceLists() override;
    void DeleteConfiguredDevices() override {}
    void FreeDeviceLists() override;
};
