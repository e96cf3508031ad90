#pragma once

#include <cstdint>

// One logger on the program's link, as the logger download and the register dump talk to it: each
// call is one transaction (no retries; the callers retry as they need) and returns 0 on success,
// non-zero on failure, with the link's status code of the last transaction in LastStatus().
class LoggerLink {
public:
    virtual ~LoggerLink() = default;

    // Holding registers with the model's read function (3).
    virtual int ReadRegisters(uint16_t start, uint16_t count, int16_t* destination) = 0;
    // Words of the acquisition memory (the maker's function 114: 32-bit start and count).
    virtual int ReadMemory(uint32_t start, uint32_t count, int16_t* destination) = 0;
    // One calibration word (the maker's function 112).
    virtual int ReadCalibrationWord(uint16_t word, int16_t* destination) = 0;
    // One holding register (function 6).
    virtual int WriteRegister(uint16_t reg, int16_t value) = 0;
    virtual int16_t LastStatus() const = 0;
};
