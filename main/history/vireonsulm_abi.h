#pragma once

// Calling interface of the newer data logger's download library (VireonSulm): the two records it
// hands out and the C signatures of its 26 entry points. Shared by the binding (deviceinterface.h)
// and the stand-in library in tools/vireonsulm, so both sides agree byte for byte.

#include <cstddef>
#include <cstdint>

extern "C" {

// One channel of the downloaded data. The library owns the array; the program writes `chosen`.
struct VsChannelEntry {
    char name[17];  // NUL-terminated
    uint8_t chosen; // 1: the program wants this channel's samples
};

// One sample of a gathered block. The library owns it until the next GatherData.
struct VsSampleRecord {
    double time;          // days since 1899-12-30, local time
    int16_t extraCount;   // tells apart samples that share one millisecond
    uint8_t unread[2];
    float value;
};

typedef int8_t (*VsConnectSerial)(uint16_t port, int32_t baudRate, uint16_t parity, uint16_t stopBits,
                                  uint16_t address, int32_t retryDelay, int32_t retries);
typedef int8_t (*VsConnectEthernet)(uint16_t ip0, uint16_t ip1, uint16_t ip2, uint16_t ip3, uint16_t tcpPort,
                                    uint16_t timeoutWord, int32_t retries, int32_t address);
typedef int8_t (*VsDisconnect)(void);
typedef const char* (*VsGetDeviceTag)(void);
typedef int32_t (*VsGetDeviceSerialNumber)(void);
typedef int32_t (*VsGetDeviceFirmwareVersion)(void);
typedef int32_t (*VsIsSDCardAvailable)(void);
typedef int8_t (*VsDownloadFlash)(int32_t serialNumber, const char* folder, uint8_t erase);
typedef int8_t (*VsDownloadWholeSD)(int32_t serialNumber, const char* folder, uint8_t erase);
typedef int8_t (*VsDownloadSD)(double start, double end, int32_t serialNumber, const char* folder, uint8_t erase);
typedef int8_t (*VsDownloadFromFolder)(int32_t serialNumber, const char* folder);
typedef void (*VsInit)(void);
typedef void (*VsDestroy)(void);
typedef int32_t (*VsLookForAvailableChannels)(const char* folder, int32_t serialNumber, double start, double end,
                                              VsChannelEntry** entries);
typedef uint8_t (*VsGatherData)(int32_t entryCount, VsChannelEntry* entries, int32_t block);
typedef int32_t (*VsGetAmountBlocks)(void);
typedef int32_t (*VsGetBlockSize)(void);
typedef int32_t (*VsGetChannelIndex)(const VsChannelEntry* entry);
typedef int32_t (*VsGetAmountOfData)(int32_t index);
typedef const VsSampleRecord* (*VsGetValue)(int32_t index, int32_t sample);
typedef int32_t (*VsGetInterval)(const char* folder, int32_t serialNumber, double* first, double* last);
typedef int32_t (*VsGetProgressPercentage)(void);
typedef void (*VsSetPointerPercentage)(int32_t* percentage);
typedef int32_t (*VsGetDllVersion)(void);
typedef int32_t (*VsVerifyAcessPassword)(void);
typedef uint8_t (*VsGetDeviceAcessPassword)(const char* password);

}  // extern "C"

static_assert(sizeof(VsChannelEntry) == 18 && offsetof(VsChannelEntry, chosen) == 17);
static_assert(sizeof(VsSampleRecord) == 16 && offsetof(VsSampleRecord, extraCount) == 8 &&
              offsetof(VsSampleRecord, value) == 12);

// Download result codes of the library.
namespace vs_code {
constexpr int kSuccess = 1;
constexpr int kNotErased = -1;
constexpr int kMemoryEmpty = -2;
constexpr int kCommunication = -3;
constexpr int kNothingInPeriod = -5;
constexpr int kWrongPassword = -8;
}  // namespace vs_code
