/*
 * Reads one device of a named model through the live readers, then prints a status line and each
 * channel's first value. Values are printed in locale-independent general notation.
 */
#include "model_read.h"

#include "main/device/modbus.h"
#include "main/device/read_device_values.h"
#include "main/device/umanager.h"

#include <charconv>
#include <cstdio>

std::string FormatValue(float value) {
    char text[32];
    // General notation with 6 significant digits, for example 12.5f gives "12.5" and 1234567.0f
    // gives "1.23457e+06"; 32 characters hold any such float.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 6).ptr;
    return std::string(text, end);
}

int ReadAndPrintModel(const std::string& model, int slave, bool tcp) {
    DEV_ID id;
    id.Label = model;
    id.Model = id.ModelCopy = model;
    id.Address = static_cast<uint8_t>(slave);
    CDevice* device = CreateDevice(id);
    const int result = tcp ? ReadDeviceValuesTcp(device) : ReadDeviceValues(device);
    int status = 0;
    if (result != 0)
        status = !tcp && g_Request.LastStatus != 0 ? g_Request.LastStatus : -1;
    std::printf("status %d\n", status);
    {
        DeviceListLock lock;
        for (int k = 0; k < device->ChannelCount; ++k) {
            // Values are read under the device-list lock; a channel holding no sample prints
            // MissingValue.
            const float value = device->Values[k].empty() ? CDevice::MissingValue : device->Values[k][0];
            std::printf("%s=%s\n", device->ParamNames[k].c_str(), FormatValue(value).c_str());
        }
    }
    DeleteDevice(device);
    return status;
}
