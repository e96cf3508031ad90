#pragma once

#include "main/history/history_result.h"
#include "main/history/text_export.h"

#include <functional>
#include <string>

class CDevice;
class OutputFile;
struct PEN_CONF;
class CConstante;

// Hears how far a read has come: the percentage of sample records read, each time it grows. It
// runs on the reading thread, between two chunks of records.
using ReadProgress = std::function<void(int percent)>;

// Open modes of the history objects.
enum HistoryOpenMode : int {
    HistoryRead = 0,    // the object reads its file
    HistoryAppend = 1,  // the file exists and has its header: writes go after its content
    HistoryCreate = 2,  // a new file: the first write gives the file its whole content
};

// How a history object writes its file. A new file (mode 2) is written beside the old one and
// takes its place only once complete, so a failed save never leaves the user's old file damaged
// or emptied; later writes of the same object append.
class HistoryFileAccess {
public:
    explicit HistoryFileAccess(int mode)
        : HeaderWritten(mode == HistoryAppend), replacePending_(mode == HistoryCreate) {}

    bool HeaderWritten;  // the file already has its header and channel records

protected:
    HistoryResult WriteWhole(const std::string& path, const std::function<HistoryResult(OutputFile&)>& write);
    HistoryResult Export(const std::string& path, const CDevice& device, const ExportHeading& heading,
                         const TextExportRules& rules);
    // Runs a read of the recording at path. One too large for memory is refused with a message
    // naming the file, the device left without samples, instead of ending the program.
    static HistoryResult ReadWithinMemory(const std::string& path, CDevice& device,
                                          const std::function<HistoryResult()>& read);

private:
    bool replacePending_;
};

// The schedule state of an object in the history-object list, walked by the history thread.
// Objects that only read, write or export keep it as constructed (never recording).
struct HistoryScheduleState {
    const PEN_CONF* PenTable = nullptr;  // alarm settings per pen of the chart window
    const int8_t* PenDecimals = nullptr;  // decimal places per pen of the chart window (8), or none
    CConstante* Constants = nullptr;     // the chart window's two constant pseudo-channels
    int64_t StartTick = 0;               // Clock milliseconds at the schedule's start; 0 = not started
    int32_t RecordCounter = 1;           // number of the next due record
    uint16_t ActiveInterval = 0;         // record interval in seconds the schedule applies
    bool Recording = false;
    bool Average = false;
    bool Instantaneous = false;
    bool FirstRecord = true;
    bool Idle = true;
};
