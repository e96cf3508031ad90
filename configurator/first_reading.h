#pragma once

#include "configurator/comm_progress.h"
#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/string_table.h"

namespace vironde {

// How the configurator's window is to be shown after its first reading of the logger.
enum class StartMode {
    AllTabs,   // the logger answered with identity 32: its configuration is decoded
    CommOnly,  // no port, no answer or another model: only the communication tab
};

// The first reading when the main window is shown: opens the port of the link settings, reads
// registers 0..200 under the progress dialog and decodes them when register 200 names the classic
// logger. Tells the user why it did not (entry 44 when the port does not open, entry 45 when the
// reading failed or another model answered).
StartMode ReadLoggerAtStart(RtuMaster& master, const StringTable& texts, CommProgress& progress,
                            LoggerConfig& config, FirmwareView& view);

}  // namespace vironde
