/*
 * Carries a logger's reads and writes over the global serial request block. Each call fills the
 * block, runs one transfer and keeps its status for LastStatus.
 */
#include "main/device/serial_logger_link.h"

#include "main/device/link_state.h"
#include "main/device/modbus.h"

#include <mutex>

int SerialLoggerLink::Transact(int16_t function, uint32_t start, uint32_t count, int16_t value,
                               int16_t* destination, bool write) {
    // The link mutex covers filling the block, the transfer and the status copy, so another
    // thread's request cannot overwrite g_Request in between.
    std::lock_guard lock(LinkMutex());
    SetRequest(slave_, function, start, count, value, destination);
    const int result = write ? WriteWords() : ReadWords();
    lastStatus_ = g_Request.LastStatus;
    return result;
}

int SerialLoggerLink::ReadRegisters(uint16_t start, uint16_t count, int16_t* destination) {
    return Transact(readFunction_, start, count, 0, destination, false);
}

int SerialLoggerLink::ReadMemory(uint32_t start, uint32_t count, int16_t* destination) {
    return Transact(114, start, count, 0, destination, false);
}

int SerialLoggerLink::ReadCalibrationWord(uint16_t word, int16_t* destination) {
    return Transact(112, word, 1, 0, destination, false);
}

int SerialLoggerLink::WriteRegister(uint16_t reg, int16_t value) {
    return Transact(6, reg, 1, value, nullptr, true);
}

int16_t LoggerReadFunction(int commandType) {
    // Codes 1 to 127 pass as given, while 0, negatives and 128 or more give 3; for example, 4
    // stays 4 and -1 becomes 3.
    return commandType > 0 && commandType < 128 ? static_cast<int16_t>(commandType) : int16_t{3};
}

std::unique_ptr<LoggerLink> OpenLoggerLink(uint8_t slave, int16_t readFunction) {
    // Only an open serial link gets a logger link; a TCP link or no driver gives nullptr.
    if (!DDM_IfDriverExist() || g_LinkKind != LinkSerial)
        return nullptr;
    return std::make_unique<SerialLoggerLink>(slave, readFunction);
}
