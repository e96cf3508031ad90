#pragma once

// DeviceInterface: the program's handle on the newer data logger's download library. It loads
// the library once, by full path, from the program's own folder, looks up all 26 entry points and
// calls Init; destroying it calls Destroy and unloads the library. One thin operation per entry
// point the download controller uses; 8-bit results come back widened with their sign.

#include "main/history/vireonsulm_abi.h"
#include "platform/library.h"

#include <memory>
#include <string>

class DeviceInterface {
public:
    // Loads the library at `libraryPath` (absolute); throws std::runtime_error("DLL Load Error")
    // when it or one of its entry points is missing.
    explicit DeviceInterface(const std::string& libraryPath = DefaultLibraryPath());
    ~DeviceInterface();
    DeviceInterface(const DeviceInterface&) = delete;
    DeviceInterface& operator=(const DeviceInterface&) = delete;

    // VireonSulm.so in the folder of the running program (AppPaths::ExecutableFolder).
    static std::string DefaultLibraryPath();

    int ConnectSerial(uint16_t port, int32_t baudRate, uint16_t parity, uint16_t stopBits, uint16_t address,
                      int32_t retryDelay, int32_t retries);
    int ConnectEthernet(uint16_t ip0, uint16_t ip1, uint16_t ip2, uint16_t ip3, uint16_t tcpPort,
                        uint16_t timeoutWord, int32_t retries, int32_t address);
    int Disconnect();
    int32_t GetDeviceSerialNumber();
    int32_t GetDeviceFirmwareVersion();
    int DownloadFlash(int32_t serialNumber, const char* folder, bool erase);
    int DownloadWholeSD(int32_t serialNumber, const char* folder, bool erase);
    int DownloadSD(double start, double end, int32_t serialNumber, const char* folder, bool erase);
    int DownloadFromFolder(int32_t serialNumber, const char* folder);
    int32_t GetProgressPercentage();
    int32_t LookForAvailableChannels(const char* folder, int32_t serialNumber, double start, double end,
                                     VsChannelEntry** entries);
    bool GatherData(int32_t entryCount, VsChannelEntry* entries, int32_t block);
    int32_t GetAmountBlocks();
    int32_t GetChannelIndex(const VsChannelEntry* entry);
    int32_t GetAmountOfData(int32_t index);
    const VsSampleRecord* GetValue(int32_t index, int32_t sample);
    bool GetInterval(const char* folder, int32_t serialNumber, double& first, double& last);
    int32_t VerifyAcessPassword();
    bool GetDeviceAcessPassword(const char* password);

private:
    bool Bind(const std::string& libraryPath);

    VsConnectSerial connectSerial_ = nullptr;
    VsConnectEthernet connectEthernet_ = nullptr;
    VsDisconnect disconnect_ = nullptr;
    VsGetDeviceTag getDeviceTag_ = nullptr;
    VsGetDeviceSerialNumber getDeviceSerialNumber_ = nullptr;
    VsGetDeviceFirmwareVersion getDeviceFirmwareVersion_ = nullptr;
    VsIsSDCardAvailable isSDCardAvailable_ = nullptr;
    VsDownloadFlash downloadFlash_ = nullptr;
    VsDownloadWholeSD downloadWholeSD_ = nullptr;
    VsDownloadSD downloadSD_ = nullptr;
    VsDownloadFromFolder downloadFromFolder_ = nullptr;
    VsInit init_ = nullptr;
    VsDestroy destroy_ = nullptr;
    VsLookForAvailableChannels lookForAvailableChannels_ = nullptr;
    VsGatherData gatherData_ = nullptr;
    VsGetAmountBlocks getAmountBlocks_ = nullptr;
    VsGetBlockSize getBlockSize_ = nullptr;
    VsGetChannelIndex getChannelIndex_ = nullptr;
    VsGetAmountOfData getAmountOfData_ = nullptr;
    VsGetValue getValue_ = nullptr;
    VsGetInterval getInterval_ = nullptr;
    VsGetProgressPercentage getProgressPercentage_ = nullptr;
    VsSetPointerPercentage setPointerPercentage_ = nullptr;
    VsGetDllVersion getDllVersion_ = nullptr;
    VsVerifyAcessPassword verifyAcessPassword_ = nullptr;
    VsGetDeviceAcessPassword getDeviceAcessPassword_ = nullptr;
    Library module_;
};

// A binding of the library at `libraryPath`, or null when it cannot be loaded or initialised.
std::unique_ptr<DeviceInterface> CreateDeviceInterface(const std::string& libraryPath =
                                                           DeviceInterface::DefaultLibraryPath());
