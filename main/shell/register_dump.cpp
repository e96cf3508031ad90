/*
 * Dumps a logger's calibration words, acquisition memory and configuration registers into three
 * text files, one line per word. The steps run in that order and share one error code that keeps
 * the first failure. A failure does not stop the later steps, but it keeps them from writing.
 * RunRegisterDump finds the device's address, pauses acquisition around the link work and reports
 * the result in a dialog.
 */
#include "main/shell/register_dump.h"

#include "main/device/serial_logger_link.h"
#include "main/device/umanager.h"
#include "main/history/logger_download.h"
#include "platform/cp1252.h"
#include "platform/ui.h"

#include <cstdio>
#include <fstream>

const char* const DumpCalibrationFile = "VIRN_CalReg.txt";
const char* const DumpMemoryFile = "VIRN_Coleta.txt";
const char* const DumpConfigurationFile = "VIRN_ConfReg.txt";
const char* const DumpNoDeviceItem = "Non";

namespace {

constexpr int CalibrationWords = 76;
constexpr int MaxCalibrationFailuresInARow = 3;
constexpr int Attempts = 4;
constexpr char ClassicModel[] = "Vireon";
constexpr char NoTcpDumpText[] =
    "O dump de registros n\xE3o \xE9 poss\xEDvel por Modbus TCP. Use a comunica\xE7\xE3o serial.";

// One dump file; records a failure to create or write it in the dump's error code.
class DumpFile {
public:
    // An empty folder gives a bare file name in the current directory. Truncation replaces any
    // earlier dump.
    DumpFile(const std::string& folder, const char* name, int& error)
        : out_(folder.empty() ? std::string(name) : folder + "/" + name, std::ios::binary | std::ios::trunc),
          error_(error) {
        Check();
    }
    ~DumpFile() {
        out_.close();
        // Closing flushes, so a failed write may only show here.
        Check();
    }
    void Write(const int16_t* words, size_t count) {
        for (size_t i = 0; i < count; ++i)
            out_ << DumpLine(words[i]);
        Check();
    }

private:
    void Check() {
        // Only the first error is kept; later failures never overwrite it.
        if (!out_ && error_ == DumpOk)
            error_ = DumpFileNotWritten;
    }
    std::ofstream out_;
    int& error_;
};

template <typename Call>
bool Try(int attempts, Call call) {
    // True at the first call that returns 0, so with Attempts a read is tried up to four times.
    for (int a = 0; a < attempts; ++a)
        if (call() == 0)
            return true;
    return false;
}

void DumpCalibration(LoggerLink& link, const std::string& folder, int& error) {
    DumpFile file(folder, DumpCalibrationFile, error);
    int failuresInARow = 0;
    for (int word = 0; word < CalibrationWords; ++word) {
        int16_t value = 0;
        if (link.ReadCalibrationWord(static_cast<uint16_t>(word), &value) == 0) {
            file.Write(&value, 1);
            failuresInARow = 0;
        } else if (++failuresInARow > MaxCalibrationFailuresInARow) {
            error = error == DumpOk ? DumpCalibrationFailed : error;
            break;
        }
    }
}

void DumpMemory(LoggerLink& link, const std::string& folder, int& error) {
    uint32_t size = 0, pointer = 0;
    const bool extentRead = ReadMemoryPointers(link, size, pointer) == 0;
    if (!extentRead && error == DumpOk)
        error = DumpMemoryFailed;
    // Opened even when the extent read failed, so an empty memory file replaces the old one.
    DumpFile file(folder, DumpMemoryFile, error);
    if (!extentRead)
        return;
    std::vector<int16_t> block;
    uint32_t start = 0;
    // Reads only up to the write pointer, capped at the memory size.
    for (const uint32_t count : SplitMemoryBlocks(pointer > size ? size : pointer)) {
        block.assign(count, 0);
        if (!Try(Attempts, [&] { return link.ReadMemory(start, count, block.data()); }) && error == DumpOk)
            error = DumpMemoryFailed;
        // Any error so far, including one from the calibration step, ends the memory dump before a
        // block is written.
        if (error != DumpOk)
            return;
        file.Write(block.data(), count);
        start += count;
    }
}

void DumpConfiguration(LoggerLink& link, const std::string& folder, int& error) {
    DumpFile file(folder, DumpConfigurationFile, error);
    // Registers 0 to 124, then 125 to 200; regs is sized for the larger read.
    for (const auto& [start, count] : {std::pair{0, 125}, std::pair{125, 76}}) {
        int16_t regs[125] = {};
        if (!Try(Attempts, [&] { return link.ReadRegisters(start, count, regs); })) {
            error = error == DumpOk ? DumpConfigurationFailed : error;
            return;
        }
        // After an earlier error the registers are still read, but they are not written.
        if (error == DumpOk)
            file.Write(regs, count);
    }
}

}  // namespace

std::string DumpLine(int16_t word) {
    char line[32];
    // Widening to int32 before unsigned gives a negative word all eight hex digits. 0x1234 gives
    // "1234H  004660" and -1 gives "FFFFFFFFH  -00001".
    std::snprintf(line, sizeof line, "%04XH  %06d\r\r\n", static_cast<unsigned>(static_cast<int32_t>(word)), word);
    return line;
}

int DumpLoggerRegisters(LoggerLink& link, const std::string& folder) {
    int error = DumpOk;
    DumpCalibration(link, folder, error);
    DumpMemory(link, folder, error);
    DumpConfiguration(link, folder, error);
    return error;
}

std::vector<std::string> DumpDeviceItems(RegisterDumpServices& services) {
    // Empty labels are dropped, so list positions after "Non" need not match table rows.
    std::vector<std::string> items{DumpNoDeviceItem};
    for (const std::string& label : services.DeviceLabels())
        if (!label.empty())
            items.push_back(label);
    return items;
}

void RunRegisterDump(const std::string& label, const std::string& shownModel, RegisterDumpServices& services,
                     const std::string& folder) {
    uint8_t slave = 0;
    int error = DumpOk;
    {
        // Held only for the lookup and the address read, not while the dump talks.
        DeviceListLock lock;
        const CDevice* device = FindDeviceByName(label);
        if (device)
            slave = device->GetAddress();
        else
            error = DumpNoDevice;
    }
    if (error == DumpOk) {
        if (shownModel != ClassicModel)
            return;
        services.PauseAcquisition();
        if (!services.EnsureLinkOpen()) {
            error = DumpLinkNotOpened;
        } else if (const auto link = OpenLoggerLink(slave, 3)) {
            error = DumpLoggerRegisters(*link, folder);
        } else {
            services.RestoreAcquisition();
            Ui::Get().Warning(QStringLiteral("Warning"), Cp1252::ToQString(NoTcpDumpText));
            return;
        }
        services.RestoreAcquisition();
    }
    // A missing device also ends here, without touching acquisition.
    if (error != DumpOk)
        Ui::Get().Warning(QStringLiteral("Warning"), QStringLiteral("Dump Error"));
    else
        Ui::Get().Information(QStringLiteral("Finish"), QStringLiteral("Dump Finished"));
}
