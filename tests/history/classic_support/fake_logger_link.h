#pragma once

#include "main/device/logger_link.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A classic logger in memory behind the LoggerLink seam: registers 0..200 (and beyond), calibration
// words and the acquisition memory, with a log of every request and scripted failures.
class FakeLoggerLink : public LoggerLink {
public:
    struct Request {
        char Kind;  // 'R' registers, 'M' memory, 'C' calibration, 'W' write
        uint32_t Start;
        uint32_t Count;  // the value for 'W'
    };

    std::vector<uint16_t> Registers = std::vector<uint16_t>(256, 0);
    std::vector<uint16_t> Calibration = std::vector<uint16_t>(76, 0);
    std::vector<uint16_t> Memory;
    std::vector<Request> Log;
    // Called before each request with its number (from 0) and the request; returning a status
    // other than 0 fails that request with it.
    std::function<int16_t(size_t, const Request&)> FailWith;

    int ReadRegisters(uint16_t start, uint16_t count, int16_t* destination) override;
    int ReadMemory(uint32_t start, uint32_t count, int16_t* destination) override;
    int ReadCalibrationWord(uint16_t word, int16_t* destination) override;
    int WriteRegister(uint16_t reg, int16_t value) override;
    int16_t LastStatus() const override { return lastStatus_; }

    // The requests of one kind, in order.
    std::vector<Request> Requests(char kind) const;
    // Their start and count (the value for writes), in order.
    using Spans = std::vector<std::pair<uint32_t, uint32_t>>;
    Spans SpansOf(char kind) const;

private:
    bool Begin(const Request& request);

    int16_t lastStatus_ = 0;
};
