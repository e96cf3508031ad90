/*
 * Binds the download library's entry points by name into function pointers, and forwards each
 * public call to its pointer unchanged. Integer results become bool where the header asks for
 * bool, and the erase flag goes through as 1 or 0. The constructor binds every name before Init
 * runs. When binding fails, it drops the module and throws, so no object exists with unbound
 * pointers. The destructor pairs Destroy with that Init. CreateDeviceInterface turns any exception
 * from construction into a null result.
 */
#include "main/history/deviceinterface.h"

#include "platform/app_paths.h"

#include <stdexcept>

namespace {
// Appended straight to the ExecutableFolder text; no separator is added here.
constexpr const char* kLibraryFileName = "VireonSulm.so";

// Stores the entry point of that name, as pointer type Fn, into `field` and reports whether one
// was found; on a miss `field` ends up null.
template <typename Fn>
bool LookUp(const Library& module, const char* name, Fn& field) {
    field = module.Function<Fn>(name);
    return field != nullptr;
}
}  // namespace

std::string DeviceInterface::DefaultLibraryPath() { return AppPaths::ExecutableFolder() + kLibraryFileName; }

DeviceInterface::DeviceInterface(const std::string& libraryPath) {
    if (!Bind(libraryPath)) {
        // Unloads whatever Bind loaded before the exception leaves. ~DeviceInterface does not run
        // for an object whose constructor throws, so Destroy is not called, and Init never ran.
        module_ = Library();
        throw std::runtime_error("DLL Load Error");
    }
    // Init runs only once every entry point, Destroy included, has been bound.
    init_();
}

DeviceInterface::~DeviceInterface() {
    // Both checks keep Destroy from running on a module that was reset or a pointer that was never
    // found.
    if (module_.IsLoaded() && destroy_ != nullptr)
        destroy_();
}

// False when the file does not load or any name is missing; pointers found before the miss stay
// set, but the constructor throws and discards the object then.
bool DeviceInterface::Bind(const std::string& libraryPath) {
    module_ = Library(libraryPath);
    if (!module_.IsLoaded())
        return false;
    // The first missing name ends the lookup.
    return LookUp(module_, "ConnectSerial", connectSerial_) && LookUp(module_, "ConnectEthernet", connectEthernet_) &&
           LookUp(module_, "Disconnect", disconnect_) && LookUp(module_, "GetDeviceTag", getDeviceTag_) &&
           LookUp(module_, "GetDeviceSerialNumber", getDeviceSerialNumber_) &&
           LookUp(module_, "GetDeviceFirmwareVersion", getDeviceFirmwareVersion_) &&
           LookUp(module_, "IsSDCardAvailable", isSDCardAvailable_) &&
           LookUp(module_, "DownloadFlash", downloadFlash_) && LookUp(module_, "DownloadWholeSD", downloadWholeSD_) &&
           LookUp(module_, "DownloadSD", downloadSD_) && LookUp(module_, "DownloadFromFolder", downloadFromFolder_) &&
           LookUp(module_, "Init", init_) && LookUp(module_, "Destroy", destroy_) &&
           LookUp(module_, "LookForAvailableChannels", lookForAvailableChannels_) &&
           LookUp(module_, "GatherData", gatherData_) && LookUp(module_, "GetChannelIndex", getChannelIndex_) &&
           LookUp(module_, "GetAmountOfData", getAmountOfData_) && LookUp(module_, "GetValue", getValue_) &&
           LookUp(module_, "GetInterval", getInterval_) &&
           LookUp(module_, "GetProgressPercentage", getProgressPercentage_) &&
           LookUp(module_, "SetPointerPercentage", setPointerPercentage_) &&
           LookUp(module_, "GetDllVersion", getDllVersion_) && LookUp(module_, "GetAmountBlocks", getAmountBlocks_) &&
           LookUp(module_, "GetBlockSize", getBlockSize_) &&
           LookUp(module_, "VerifyAcessPassword", verifyAcessPassword_) &&
           LookUp(module_, "GetDeviceAcessPassword", getDeviceAcessPassword_);
}

int DeviceInterface::ConnectSerial(uint16_t port, int32_t baudRate, uint16_t parity, uint16_t stopBits,
                                   uint16_t address, int32_t retryDelay, int32_t retries) {
    // Arguments and result pass through unchanged; what the returned int means is the library's.
    return connectSerial_(port, baudRate, parity, stopBits, address, retryDelay, retries);
}

int DeviceInterface::ConnectEthernet(uint16_t ip0, uint16_t ip1, uint16_t ip2, uint16_t ip3, uint16_t tcpPort,
                                     uint16_t timeoutWord, int32_t retries, int32_t address) {
    return connectEthernet_(ip0, ip1, ip2, ip3, tcpPort, timeoutWord, retries, address);
}

int DeviceInterface::Disconnect() { return disconnect_(); }
int32_t DeviceInterface::GetDeviceSerialNumber() { return getDeviceSerialNumber_(); }
int32_t DeviceInterface::GetDeviceFirmwareVersion() { return getDeviceFirmwareVersion_(); }

int DeviceInterface::DownloadFlash(int32_t serialNumber, const char* folder, bool erase) {
    // The library takes the erase choice as an integer, 1 to erase and 0 to keep.
    return downloadFlash_(serialNumber, folder, erase ? 1 : 0);
}

int DeviceInterface::DownloadWholeSD(int32_t serialNumber, const char* folder, bool erase) {
    return downloadWholeSD_(serialNumber, folder, erase ? 1 : 0);
}

int DeviceInterface::DownloadSD(double start, double end, int32_t serialNumber, const char* folder, bool erase) {
    return downloadSD_(start, end, serialNumber, folder, erase ? 1 : 0);
}

int DeviceInterface::DownloadFromFolder(int32_t serialNumber, const char* folder) {
    return downloadFromFolder_(serialNumber, folder);
}

int32_t DeviceInterface::GetProgressPercentage() { return getProgressPercentage_(); }

int32_t DeviceInterface::LookForAvailableChannels(const char* folder, int32_t serialNumber, double start, double end,
                                                  VsChannelEntry** entries) {
    // The library writes the address of a channel-entry array through `entries`; that array and
    // the returned count come from the library, not from this class.
    return lookForAvailableChannels_(folder, serialNumber, start, end, entries);
}

bool DeviceInterface::GatherData(int32_t entryCount, VsChannelEntry* entries, int32_t block) {
    // Any nonzero result of the library becomes true.
    return gatherData_(entryCount, entries, block) != 0;
}

int32_t DeviceInterface::GetAmountBlocks() { return getAmountBlocks_(); }
int32_t DeviceInterface::GetChannelIndex(const VsChannelEntry* entry) { return getChannelIndex_(entry); }
int32_t DeviceInterface::GetAmountOfData(int32_t index) { return getAmountOfData_(index); }

// The record pointer comes straight from the library; nothing is copied here.
const VsSampleRecord* DeviceInterface::GetValue(int32_t index, int32_t sample) { return getValue_(index, sample); }

bool DeviceInterface::GetInterval(const char* folder, int32_t serialNumber, double& first, double& last) {
    // The addresses of the caller's doubles go to the library, which writes the interval straight
    // into them.
    return getInterval_(folder, serialNumber, &first, &last) != 0;
}

int32_t DeviceInterface::VerifyAcessPassword() { return verifyAcessPassword_(); }

// Forwards the caller's pointer as is, so the text must stay alive for the call; a nonzero result
// becomes true.
bool DeviceInterface::GetDeviceAcessPassword(const char* password) { return getDeviceAcessPassword_(password) != 0; }

std::unique_ptr<DeviceInterface> CreateDeviceInterface(const std::string& libraryPath) {
    // Any exception of construction, the load error or an allocation failure, becomes null, so
    // callers must test the result before use.
    try {
        return std::make_unique<DeviceInterface>(libraryPath);
    } catch (...) {
        return nullptr;
    }
}
