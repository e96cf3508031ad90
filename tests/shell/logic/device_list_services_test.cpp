/*
 * Checks that DeleteConfiguredDevices empties the global device list, does nothing once it is
 * empty, and leaves the lists usable for devices created afterwards, all between CreateDeviceLists
 * and FreeDeviceLists.
 */
#include "main/device/umanager.h"
#include "main/shell/device_list_services.h"

#include <gtest/gtest.h>

namespace {

// Only the address and label are set; every other field stays value-initialized.
DEV_ID Row(int address, const char* label) {
    DEV_ID id{};
    id.Address = static_cast<uint8_t>(address);
    id.Label = label;
    return id;
}

TEST(DeviceListServices, TheShutdownDeletesEveryConfiguredDeviceAndKeepsTheListsUsable) {
    DeviceManagerListServices services;
    services.CreateDeviceLists();
    CreateDevice(Row(1, "Forno"));
    CreateDevice(Row(2, "Estufa"));
    CreateDevice(Row(3, "Camara"));
    services.DeleteConfiguredDevices();
    EXPECT_TRUE(g_DeviceList.empty());
    services.DeleteConfiguredDevices();  // nothing left: nothing happens
    CreateDevice(Row(4, "Tanque"));
    EXPECT_NE(FindDeviceByName("Tanque"), nullptr);
    services.DeleteConfiguredDevices();
    EXPECT_TRUE(g_DeviceList.empty());
    services.FreeDeviceLists();
}

}  // namespace
