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
