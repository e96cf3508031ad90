#pragma once

// CControleSupervisaoColeta: one download of the newer data logger through its download library,
// then the time range, the channel list and the samples of the downloaded data, written into the
// temporary text file that CHistoryVIRN turns into a .hst file. Runs on the user-interface thread;
// only the progress thread (ManagerProgress) runs beside it.

#include "main/history/collectui.h"
#include "main/history/deviceinterface.h"
#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Connection settings of the logger.
struct strInterfaceDriver {
    std::string spare1;
    std::string spare2;
    int32_t address = 0;     // Modbus slave address
    std::string port;        // serial: COM number; Ethernet: TCP port (decimal)
    int32_t baudRate = 0;
    int32_t spare3 = 0;
    int32_t parity = 0;      // parity code of the link
    int32_t stopBits = 0;    // stop-bit code of the link
    int32_t spare4 = 0;
    std::string ip;          // dotted decimal
    int32_t isEthernet = 0;  // 0 serial line, 1 Ethernet
    std::string timeout;     // decimal
};

// Download options.
struct strInterfaceHistorico {
    std::string spare1;
    std::string spare2;
    std::string spare3;
    std::vector<std::string> channels;
    bool eraseAfter = false;
    int32_t memoryKind = 0;  // 0 flash, 1 memory card
    int32_t period = 0;      // card: 0 all, 1 start..end, 2..5 last 1, 7, 15, 30 days
    TDateTime start = 0;
    TDateTime end = 0;
    std::string password;    // typed by the user; never logged or shown
};

class CControleSupervisaoColeta {
public:
    enum Message { kConnectError, kNotErased, kMemoryEmpty, kCommunication, kNothingInPeriod, kWrongPassword,
                   kDownloadError, kMessageCount };

    // The library is taken from beside the program (DeviceInterface::DefaultLibraryPath).
    CControleSupervisaoColeta(bool showProgress, CollectUi& ui);
    ~CControleSupervisaoColeta();
    CControleSupervisaoColeta(const CControleSupervisaoColeta&) = delete;
    CControleSupervisaoColeta& operator=(const CControleSupervisaoColeta&) = delete;

    // Replaces the seven messages by texts 348 to 354 of the loaded translation.
    void Language(const std::array<std::string, kMessageCount>& texts);
    static std::string DefaultMessage(Message message);

    void SetOptions(const strInterfaceHistorico& options) { options_ = options; }
    void SetConnection(const strInterfaceDriver& connection) { connection_ = connection; }
    // The clock used for the "last n days" periods; the system clock unless set.
    void SetClock(std::function<TDateTime()> now) { now_ = std::move(now); }

    // Connects, runs the password step and downloads: 1 on success, else 0 (the message shown).
    int Connect();
    bool ConnectSerial();
    bool ConnectEthernet();
    int Download();
    int ResultMessage(int code);

    bool GetInterval(TDateTime& first, TDateTime& last);
    void LookForChannels(std::vector<std::string>& names, TDateTime start, TDateTime end);
    // One flag per channel entry, in entry order; 1, or 0 when something fails.
    int SelectChannels(const std::vector<bool>& chosen);
    // Gathers the block's samples of the chosen channels into their lists: how many the logger
    // gave; nothing when the block could not be read.
    std::optional<int64_t> GatherChannelData(int block);
    // Writes the temporary text file: 1 when written, 0 when it could not be opened.
    int WriteTempTextFile(const std::string& fileName);
    // The chosen channels' samples of the download that the last temporary file does not carry as
    // values (a value that is no number, a time text that does not read back, a time given twice).
    int64_t UnwrittenSamples() const { return unwrittenSamples_; }
    // The blocks whose samples the library did not hand out for the last temporary file.
    int32_t UnreadBlocks() const { return unreadBlocks_; }
    bool TempFileComplete() const { return unwrittenSamples_ == 0 && unreadBlocks_ == 0; }

    int GetSerialNumber() const { return serialNumber_; }
    int GetFirmwareVersion() const { return firmwareVersion_; }

    const std::string& WorkFolder() const { return workFolder_; }
    // The downloaded data of the logger below the work folder; empty before a download.
    const std::string& SerialFolder() const { return serialFolder_; }
    // Notes that a file now holds the chosen channels over the range of the last channel look-up,
    // unless its temporary file left samples out.
    void NoteFileMade();
    // True once files made since the download hold every channel of the whole downloaded
    // interval; only then may the downloaded data of an erased logger go.
    bool AllDownloadedDataInFiles() const;
    // True when a file made since the download left chosen samples out: the downloaded data is to
    // be kept whether the logger was erased or not.
    bool SamplesLeftOut() const { return samplesLeftOut_; }
    // Keeps the downloaded data on disk when the controller ends (it is deleted otherwise): moves
    // it to a folder of its own beside the serial number's, which no later download touches, and
    // returns that folder.
    std::string KeepDownloadedData();

private:
    bool ChosenEntry(int i) const;
    // Writes the gathered block's lines: one per distinct (time, extra count) among the chosen
    // channels' samples, in ascending order, so that no channel's gap drops another's samples.
    // `line` counts the lines of the whole file; returns how many values the lines carry.
    int64_t WriteBlockLines(std::ostream& out, ProgressDisplay& display, int& line) const;
    int RunDownload();

    strInterfaceHistorico options_;
    strInterfaceDriver connection_;
    std::unique_ptr<DeviceInterface> binding_;
    int32_t channelCount_ = 0;
    VsChannelEntry* channelEntries_ = nullptr;
    std::vector<std::optional<std::vector<const VsSampleRecord*>>> sampleLists_;
    int32_t serialNumber_ = 0;
    int32_t firmwareVersion_ = 0;
    std::string serialFolder_;
    std::string workFolder_;
    // What of the download is in files: the whole interval, its channels, the range of the last
    // look-up and the channels that went whole into a file.
    TDateTime downloadFirst_ = 0;
    TDateTime downloadLast_ = 0;
    TDateTime lookedFrom_ = 0;
    TDateTime lookedTo_ = 0;
    std::vector<std::string> downloadChannels_;
    std::vector<std::string> channelsInFiles_;
    int32_t blockCount_ = 0;
    int64_t unwrittenSamples_ = 0;
    int32_t unreadBlocks_ = 0;
    bool samplesLeftOut_ = false;
    bool showProgress_;
    bool keepDownloadedData_ = false;
    std::array<std::string, kMessageCount> messages_;
    CollectUi& ui_;
    std::function<TDateTime()> now_;
};
