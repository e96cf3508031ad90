#pragma once

#include "main/device/logger_link.h"
#include "main/monitor/link_access.h"

#include <cstdint>
#include <string>
#include <vector>

// The register dump of a classic data logger (model "Vireon"): its 76 calibration words, its
// acquisition memory and its 201 configuration registers, each into a text file of one line per
// word.

// Error codes of a dump; any of them ends it with "Dump Error".
enum RegisterDumpError : int {
    DumpOk = 0,
    DumpLinkNotOpened = 1,
    DumpCalibrationFailed = 2,   // four calibration reads failed in a row
    DumpConfigurationFailed = 3, // a configuration read failed four times
    DumpNoDevice = 4,            // no device of the list has the chosen name
    DumpMemoryFailed = 5,        // the memory extent, or a memory block four times
    DumpFileNotWritten = 6,      // a dump file could not be created or written
};

extern const char* const DumpCalibrationFile;    // "VIRN_CalReg.txt"
extern const char* const DumpMemoryFile;         // "VIRN_Coleta.txt"
extern const char* const DumpConfigurationFile;  // "VIRN_ConfReg.txt"

// One word as a line of a dump file: "%04XH  %06d" of the word taken as signed (a negative word
// shows the eight hexadecimal digits of its 32-bit value), then the line end the files have always
// had on disk, CR CR LF.
std::string DumpLine(int16_t word);

// Steps of the dump on a logger link: writes the three files into `folder` (empty: the current
// directory) and returns the first error (RegisterDumpError). The memory is read in blocks of up to
// 2048 words, never an empty one.
int DumpLoggerRegisters(LoggerLink& link, const std::string& folder);

// What the dump window needs of the rest of the program: the device table, and the link with the
// acquisition stopped while the dump talks.
class RegisterDumpServices : public LinkAccess {
public:
    // The model (column 2) of the first device-table row 1..64 whose label is `label`; empty when
    // none is.
    virtual std::string ModelOfLabel(const std::string& label) = 0;
    // The non-empty labels of the device table, in row order.
    virtual std::vector<std::string> DeviceLabels() = 0;
};

// The first entry of the dump window's device list.
extern const char* const DumpNoDeviceItem;  // "Non"
// The dump window's list: "Non", then the device labels.
std::vector<std::string> DumpDeviceItems(RegisterDumpServices& services);

// The OK press of the dump window for the chosen label and the model its panel shows. A device of
// another model than "Vireon" is ignored silently; otherwise the dump runs with the acquisition
// stopped and ends with "Dump Finished" or "Dump Error". Over Modbus TCP it is refused with a
// message. The link is never closed by the dump.
void RunRegisterDump(const std::string& label, const std::string& shownModel, RegisterDumpServices& services,
                     const std::string& folder = {});
