#pragma once

#include "main/device/logger_link.h"

#include <cstdint>
#include <memory>

// A logger on the serial Modbus RTU link, through the one request block.
class SerialLoggerLink : public LoggerLink {
public:
    SerialLoggerLink(uint8_t slave, int16_t readFunction) : slave_(slave), readFunction_(readFunction) {}

    int ReadRegisters(uint16_t start, uint16_t count, int16_t* destination) override;
    int ReadMemory(uint32_t start, uint32_t count, int16_t* destination) override;
    int ReadCalibrationWord(uint16_t word, int16_t* destination) override;
    int WriteRegister(uint16_t reg, int16_t value) override;
    int16_t LastStatus() const override { return lastStatus_; }

private:
    int Transact(int16_t function, uint32_t start, uint32_t count, int16_t value, int16_t* destination, bool write);

    uint8_t slave_;
    int16_t readFunction_;
    int16_t lastStatus_ = 0;
};

// The function code that reads a model's holding registers: the model plug-in's command type, or 3
// when the plug-in gives none (a model without its plug-in).
int16_t LoggerReadFunction(int commandType);

// A link to the logger at `slave` over the open link; nullptr when the open link cannot carry the
// logger's maker functions (Modbus TCP, or no link).
std::unique_ptr<LoggerLink> OpenLoggerLink(uint8_t slave, int16_t readFunction);
