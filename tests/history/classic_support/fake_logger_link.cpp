/*
 * Serves every LoggerLink call from the in-memory vectors. Each call first passes through Begin,
 * which logs the request and lets FailWith fail it. Reads past the held words then fail with
 * status 5. Requests and SpansOf filter that log afterwards, in call order.
 */
#include "fake_logger_link.h"

bool FakeLoggerLink::Begin(const Request& request) {
    Log.push_back(request);
    // The request is logged before FailWith is asked, so its number is Log.size() - 1 and the
    // first request is 0; a call FailWith leaves alone resets the status to 0.
    lastStatus_ = FailWith ? FailWith(Log.size() - 1, request) : 0;
    return lastStatus_ == 0;
}

int FakeLoggerLink::ReadRegisters(uint16_t start, uint16_t count, int16_t* destination) {
    if (!Begin({'R', start, count}))
        return 1;
    // Widening to size_t keeps start + count from wrapping at 16 bits; a count of 0 succeeds and
    // copies nothing.
    if (size_t{start} + count > Registers.size()) {
        lastStatus_ = 5;
        return 1;
    }
    for (uint16_t i = 0; i < count; ++i)
        destination[i] = static_cast<int16_t>(Registers[start + i]);
    return 0;
}

int FakeLoggerLink::ReadMemory(uint32_t start, uint32_t count, int16_t* destination) {
    if (!Begin({'M', start, count}))
        return 1;
    // Unlike register reads, a memory read of 0 words fails with status 5.
    if (count == 0 || uint64_t{start} + count > Memory.size()) {
        lastStatus_ = 5;
        return 1;
    }
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = static_cast<int16_t>(Memory[start + i]);
    return 0;
}

int FakeLoggerLink::ReadCalibrationWord(uint16_t word, int16_t* destination) {
    // A word past the calibration vector still succeeds and reads as 0.
    if (!Begin({'C', word, 1}))
        return 1;
    *destination = word < Calibration.size() ? static_cast<int16_t>(Calibration[word]) : 0;
    return 0;
}

int FakeLoggerLink::WriteRegister(uint16_t reg, int16_t value) {
    // The value is logged as its 16-bit pattern, so writing -1 logs a Count of 65535.
    if (!Begin({'W', reg, static_cast<uint16_t>(value)}))
        return 1;
    // A write to a register outside the vector is dropped but still reports success.
    if (reg < Registers.size())
        Registers[reg] = static_cast<uint16_t>(value);
    return 0;
}

std::vector<FakeLoggerLink::Request> FakeLoggerLink::Requests(char kind) const {
    std::vector<Request> out;
    for (const Request& r : Log)
        if (r.Kind == kind)
            out.push_back(r);
    return out;
}

FakeLoggerLink::Spans FakeLoggerLink::SpansOf(char kind) const {
    Spans spans;
    for (const Request& r : Requests(kind))
        spans.emplace_back(r.Start, r.Count);
    return spans;
}
