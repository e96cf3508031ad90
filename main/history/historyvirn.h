#pragma once

// CHistoryVIRN: turns the temporary text file of a newer-logger download into a .hst file of the
// current generation. One object serves one conversion: SetFileName, ReadTextFile, the serial
// number, firmware and decimals, OpenStream(2), SetReady(true), WriteFile.

#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One sample record of the .hst file: the time and the twenty slots.
struct HIST_FILERECORD1 {
    struct Slot {
        float value = -9999.0f;
        int16_t state = -9999;
    };
    TDateTime time = 0;
    std::array<Slot, 20> cells{};
};

class CHistoryVIRN {
public:
    // Channels one file carries (slots 0 to 7).
    static constexpr size_t kMaxChannels = 8;

    CHistoryVIRN() = default;

    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    void SetSerialNumber(int serialNumber) { serialNumber_ = serialNumber; }
    void SetFirmwareVersion(int firmwareVersion) { firmwareVersion_ = firmwareVersion; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    void SetReady(bool ready) { ready_ = ready; }

    // Reads the temporary text file into the channel names and records and works out the
    // interval. False when the file is missing or damaged; ReadError() then says why (UTF-8).
    bool ReadTextFile(const std::string& fileName);
    const std::string& ReadError() const { return readError_; }

    // Mode 2: the output file is to be created, replacing a file of that name once it is
    // complete. The other modes are not used by the conversion and are refused.
    bool OpenStream(int mode, const std::string& fileName);
    // Writes the output file; nothing unless ready. On failure the old file (if any) is left as
    // it was and WriteError() says why (UTF-8).
    bool WriteFile();
    const std::string& WriteError() const { return writeError_; }

    const std::vector<std::string>& Names() const { return names_; }
    const std::vector<HIST_FILERECORD1>& Records() const { return records_; }
    int IntervalSeconds() const { return interval_; }
    bool Done() const { return done_; }

private:
    bool Fail(size_t lineNumber);
    // The whole file; nothing when a value does not fit its field.
    std::optional<std::string> EncodeFile() const;

    std::vector<HIST_FILERECORD1> records_;
    std::vector<std::string> names_;
    std::string fileName_;
    int serialNumber_ = 0;
    int firmwareVersion_ = 0;
    int interval_ = 0;
    int decimals_ = 2;
    bool ready_ = false;
    bool done_ = false;
    std::string readError_;
    std::string writeError_;
    std::string outputPath_;
};
