#pragma once

#include "main/monitor/monitor_config_dialog.h"
#include "main/monitor/monitor_window.h"
#include "platform/delphi_time.h"

#include <array>
#include <string>

class HistoryPassGate;

// What Apply reads of the monitoring configuration dialog (texts cp1252), and the fields it writes
// back: a history file name made valid or dated, the rows of pens whose device is gone.
struct MonitorApplyFields {
    std::array<MonitorPenRow, kLivePenCount> Pens;
    // The channel behind each pen's selected channel item (its text, or for a newer data logger the
    // channel name behind the tag the list shows).
    std::array<std::string, kLivePenCount> ChannelNames;
    std::string Title;
    bool History = false;
    bool NewHistoryFile = false;  // "&Criar Novo Arquivo"
    std::string HistFileName;  // a file-system path (UTF-8), as the recorder keeps it
    int Seconds = 5;
    bool Average = false;
    bool Instant = true;
    bool Constants = false;
    std::array<MonitorConstantRow, 2> ConstantRows;
};

// The dialog's own members that Apply reads and writes.
struct MonitorApplyMembers {
    bool AppendHistory = false;
    bool NewHistory = false;
    bool WasAcquiring = false;
};

// The dialog's texts that Apply shows (cp1252): built in, replaced by a translation.
struct MonitorApplyTexts {
    std::string None, DecimalsRange, NoFileName, DeviceMissing, MonitoringCaption, NewFileQuestion,
        PensChanged, Attention, PortInUse, InvalidChars, CannotCreate;
    std::string StillRecording;  // the line after CannotCreate when the old recorder goes on
    // A file another window records into ("%1": the file).
    std::string RecordedByAnotherWindow;
    // A window read from a monitoring file whose history file cannot take its records ("%1": that
    // file); the line that names the file it records into instead, or the line that follows the
    // CannotCreate line when it records nothing.
    std::string FileRefused, NowRecordingInto, NoHistory;
};
MonitorApplyTexts BuiltinApplyTexts();

// The program around Apply: the acquisition's run flag and hand-over, the link, today's date, and the
// gate of the history thread.
class MonitorApplyHost {
public:
    virtual ~MonitorApplyHost() = default;
    virtual bool AutoComm() const = 0;
    virtual bool AcquisitionActive() const = 0;
    virtual void SetAcquisitionActive(bool active) = 0;
    // Waits (bounded) until the polling pass is done.
    virtual void WaitPassDone() = 0;
    virtual bool LinkOpen() = 0;
    // Loads the stored communication settings and opens the link they choose; false when it fails.
    virtual bool OpenLink() = 0;
    virtual TDateTime Today() const = 0;
    virtual HistoryPassGate& Gate() = 0;
};

// Who applies: the user, with the dialog's Aplicar, or the monitoring file's reader, for a window it
// has just opened and filled the dialog for.
enum class ApplySource { Dialog, MonitorFile };

enum class ApplyResult {
    Applied,    // the dialog closes
    Refused,    // the dialog stays open for a correction; acquisition runs as it did
    FocusFile,  // refused: the history file name is to be changed (invalid characters, another window's file)
    LinkFailed, // applied, but no link: the dialog closes, acquisition stays paused
};

// Apply: turns the dialog's fields into the window's running configuration (pens, title, recorder,
// constants, refresh, use counts), opens the link and lets acquisition run. Every box it shows waits
// with the acquisition and the history thread running as Apply found them, so the other windows keep
// their live values and recording: the checks and questions come first, and the passes are held only
// while the window, its devices and its recorder change (apply_passes.h). The file
// recorded into is the name with ".hst" added when it lacks it: it is the one tested, dated and
// continued, and only a file that exists with data is continued; a file another window records into
// takes no second recorder. A file's own name holding a character a file name cannot hold, or one the
// cp1252 monitoring file cannot hold, is refused with a question that offers the name with '_' in
// their place; its folders are used as they are named (the monitoring file's save tells what it
// cannot keep). A recorder is replaced only once the new one's file is made: when it cannot be, the
// old one goes on recording, and Apply is refused.
// A window the monitoring file's reader applies opens whatever its history file takes: a file that
// cannot take its records (other pens, decimal places, constants or interval, or another window's
// recording) is left as it is and the window records into a new file named as "Criar Novo Arquivo"
// names one; when no file can be made, it records nothing. A message says which.
ApplyResult ApplyMonitorConfiguration(MonitorApplyFields& fields, MonitorApplyMembers& members, MonitorWindow& window,
                                      MonitorApplyHost& host, const MonitorApplyTexts& texts,
                                      ApplySource source = ApplySource::Dialog);

// The file a history name records into: the name, with ".hst" added when it holds none.
std::string RecordedHistoryPath(const std::string& name);
