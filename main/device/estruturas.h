#pragma once

#include <cstdint>
#include <string>

// Record declarations shared by several modules. Texts are cp1252 bytes.

// One row of the device table as the communication dialog hands it to the device list.
struct DEV_ID {
    std::string Label;      // the device's label; its name in the device list
    std::string Model;      // model name = base name of the model's plug-in
    std::string ModelCopy;  // second copy of the model name; ReconfigureDevice compares this one
    uint8_t Address = 0;    // Modbus slave address
    uint8_t ComPort = 0;    // COM port number (serial link)
    int16_t Baud = 0;       // baud rate; 0 for a device reached over Modbus TCP
    int32_t IsTcp = 0;      // 1 when the device is reached over Modbus TCP
    std::string Ip;         // IP address text (Modbus TCP)
};

// The settings of one pen of a live chart window; a window keeps a table of eight, entry k for pen
// k + 1 (slot k of its history recorder). Limits are in displayed units (raw value / 10^decimals).
struct PEN_CONF {
    bool Enabled = false;       // the pen is shown and its alarms are evaluated
    bool AlarmLow = false;      // low alarm on
    bool AlarmHigh = false;     // high alarm on
    bool InAlarm = false;       // the last evaluated value violated an enabled limit
    bool Acknowledge = false;   // alarms stay shown until acknowledged
    bool Acknowledged = false;  // the current alarm has been acknowledged
    int16_t AlarmState = 0;     // -1 low alarm shown, 1 high alarm shown, 0 none
    float Low = 0.0f;
    float High = 0.0f;
    uint32_t Color = 0;         // Windows colour value 0x00BBGGRR
};
