#pragma once

#include "configurator/acquisition_math.h"
#include "configurator/comm_progress.h"
#include "configurator/config_edits.h"
#include "configurator/logger_config.h"
#include "configurator/rtu_master.h"
#include "configurator/string_table.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vironde {

// How a write ended: every register sent (or skipped by Ignore), nothing sent because a rule or
// the suggested interval was refused, or cut short by Abort.
enum class WriteOutcome { Written, Refused, Aborted };

// What the acquisition write needs of the "Aquisições" tab; each may be left empty.
struct AcquisitionTab {
    // Reads the tab's fields into the image; throws FieldConversionError on a field that is no
    // whole number, and nothing is sent then.
    std::function<void(LoggerConfig&)> ReadAcquisitionFields;
    // Shows an accepted suggested interval in the four interval edits (already in the image).
    std::function<void(const BaseInterval&)> ShowBaseInterval;
    // Shows the largest programmed number in EditStopNbr and gives it the focus.
    std::function<void(int64_t)> ShowStopNumber;
};

// OK and Apply of the configurator: the channel and acquisition writes over the master's
// single-register write with read-back, each validated first (first failing rule in an "Atenção"
// box, nothing sent), with the progress dialog and an Abort/Retry/Ignore box for a failed register.
class ConfigWriter {
public:
    using PcClock = std::function<TimeRecord()>;

    ConfigWriter(LoggerConfig& config, ConfigEdits& edits, RtuMaster& master, CommProgress& progress,
                 const StringTable& texts, PcClock now = GetPcTime)
        : config_(config), edits_(edits), master_(master), progress_(progress), texts_(texts), now_(std::move(now)) {}

    AcquisitionTab Tab;

    // True when the base interval is shorter than the channels need and the user refused the
    // suggestion: the caller stops. An accepted suggestion becomes the base interval and sets the
    // acquisitions-modified flag.
    bool CheckSuggestedInterval();
    WriteOutcome WriteChannelConfig();
    WriteOutcome WriteAcqConfig();

    // OK, and Apply on the "Canais", "Aquisições" and "Diagnóstico" pages: sends the channels when
    // modified, then the programme when modified (the channel write may have set it). A flag is
    // cleared only by its write running to the end. True when every write started ran to the end:
    // OK then closes the window; Apply stays enabled while a flag remains (ConfigEdits::ApplyEnabled).
    bool ButtonOKClick() { return SendModified(); }
    bool ButtonApplyClick() { return SendModified(); }

private:
    enum class Sent { Done, Ignored, Aborted, Retry };
    using FailureText = std::function<std::string(uint8_t status)>;

    bool SendModified();
    bool ValidateChannels();
    bool ValidateProgramme();
    void Refuse(const std::string& text);
    // One register, again on Retry (unless retryReturns, which hands Retry back to the caller).
    Sent WriteRegister(int reg, uint16_t value, const FailureText& text, bool retryReturns = false);
    // A text field: Ignore skips its remaining registers.
    bool WriteText(int first, const std::string& text, int registers, const FailureText& failure);
    bool WriteClock();
    std::string WithStatus(const std::string& head, uint8_t status) const;
    std::string ChannelFailure(int channel, int entry, uint8_t status) const;

    LoggerConfig& config_;
    ConfigEdits& edits_;
    RtuMaster& master_;
    CommProgress& progress_;
    const StringTable& texts_;
    PcClock now_;
};

}  // namespace vironde
