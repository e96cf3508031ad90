/*
 * Drives the newer logger download through a device-interface binding. Connect resets state, loads
 * the binding and connects over serial or Ethernet. Download then checks the password, downloads
 * flash or SD data into the work folder and shows the result code as a message. GetInterval and
 * LookForChannels then list the channels, SelectChannels marks the chosen ones, and
 * WriteTempTextFile gathers each block, merges its samples by time and writes one line per time.
 * The unwritten and unread counts, and which channels reached files, decide whether the downloaded
 * folder is deleted on destruction or kept.
 */
#include "main/history/controlesupervisaocoleta.h"

#include "main/history/managerprogress.h"
#include "main/history/sample_merge.h"
#include "main/history/stringutils.h"
#include "main/history/temptextfile.h"
#include "main/device/file_utils.h"
#include "platform/app_paths.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Constants the library was always called with.
constexpr int32_t kSerialRetryDelay = 300;
// Passed as the retry count to both the serial and the Ethernet connection.
constexpr int32_t kRetries = 3;
// WriteBlockLines lets the user interface serve events when the running line count reaches 50, 100
// and so on.
constexpr int kLinesPerEventPass = 50;

// Accepts only a text that is wholly a base-10 integer. "12" gives 12, while "", "12a", " 12" and
// "+12" give nothing, as does a value outside int64.
std::optional<int64_t> DecimalNumber(const std::string& text) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The name field is fixed-size and need not end in a null, so strnlen bounds the copy. A full
// field yields all of its bytes.
std::string EntryName(const VsChannelEntry& entry) { return {entry.name, strnlen(entry.name, sizeof entry.name)}; }

// Sets the busy cursor for the lifetime of the object.
class BusyCursor {
public:
    // The cursor is reset in the destructor, so it returns to normal even on an early return or an
    // exception.
    explicit BusyCursor(CollectUi& ui) : ui_(ui) { ui_.SetBusyCursor(true); }
    ~BusyCursor() { ui_.SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    CollectUi& ui_;
};

}  // namespace

std::string CControleSupervisaoColeta::DefaultMessage(Message message) {
    static const std::array<std::string, kMessageCount> texts = {
        "Erro ao conectar com o dispositivo",
        "Erro ao tentar deletar os arquivos da memoria.",
        "Memoria do Vireon Vazia.",
        "Erro na Comunica\xE7\xE3o.",
        "N\xE3o existem aquisi\xE7\xF5"
        "es para o Periodo selecionado.",
        "Senha de Acesso incorreta.",
        "Erro ao Fazer Download.",
    };
    // Language and messages_ use the same index, so each text's position in this array must match
    // its Message value.
    return texts[message];
}

CControleSupervisaoColeta::CControleSupervisaoColeta(bool showProgress, CollectUi& ui)
    : showProgress_(showProgress), ui_(ui), now_(DelphiTime::Now) {
    const std::string data = AppPaths::LocalAppDataFolder();
    // A work folder exists only when the local app-data path is longer than one character.
    // Otherwise workFolder_ stays empty and the destructor deletes nothing. A failure to create
    // the folders is ignored through ec.
    if (data.size() > 1) {
        workFolder_ = data + "Plotmira";
        std::error_code ec;
        std::filesystem::create_directories(workFolder_, ec);
    }
    for (int i = 0; i < kMessageCount; ++i)
        messages_[i] = DefaultMessage(static_cast<Message>(i));
}

CControleSupervisaoColeta::~CControleSupervisaoColeta() {
    // Only the logger's own folder below a resolved work folder is ever deleted.
    if (serialNumber_ == 0 || keepDownloadedData_ || workFolder_.empty() || serialFolder_.empty())
        return;
    // Deletion needs an absolute path directly inside the work folder. For example, <work>/1234
    // qualifies, while <work>/a/1234 does not.
    const std::filesystem::path folder(serialFolder_);
    std::error_code ec;
    if (folder.is_absolute() && folder.parent_path() == std::filesystem::path(workFolder_) &&
        std::filesystem::is_directory(folder, ec))
        DeleteFolderTree(serialFolder_);
}

// Marks the data as kept, so the destructor leaves it alone. Then renames the serial folder with
// the suffix -YYYYMMDD-hhmmss, trying -1 to -99 after it when that name exists. Returns the new
// path, or the unchanged path if every name is taken or the rename fails.
std::string CControleSupervisaoColeta::KeepDownloadedData() {
    keepDownloadedData_ = true;
    if (serialFolder_.empty())
        return serialFolder_;
    const auto parts = DelphiTime::Decode(now_());
    char stamp[32] = "";
    // When the time cannot be decoded, the stamp stays empty. The first candidate is then the
    // existing folder itself, which is skipped, so names ending in "-1" onward are tried.
    if (parts)
        std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", parts->Year, parts->Month, parts->Day,
                      parts->Hour, parts->Minute, parts->Second);
    std::error_code ec;
    for (int n = 0; n < 100; ++n) {
        const std::string kept = serialFolder_ + stamp + (n == 0 ? "" : "-" + std::to_string(n));
        if (std::filesystem::exists(kept, ec))
            continue;
        std::filesystem::rename(serialFolder_, kept, ec);
        return ec ? serialFolder_ : kept;
    }
    return serialFolder_;
}

void CControleSupervisaoColeta::Language(const std::array<std::string, kMessageCount>& texts) { messages_ = texts; }

int CControleSupervisaoColeta::Connect() {
    // Resetting first means a failed connection leaves no serial number or channel lists from an
    // earlier download. A zero serial number also keeps the destructor from deleting anything.
    serialNumber_ = 0;
    downloadChannels_.clear();
    channelsInFiles_.clear();
    samplesLeftOut_ = false;
    // The binding is created once and reused by later connections.
    if (!binding_)
        binding_ = CreateDeviceInterface();
    if (!binding_) {
        ui_.ShowMessage("DLL Load Error");
        return 0;
    }
    // Only 0 (serial) and 1 (Ethernet) are accepted; any other value returns 0 without a message.
    if (connection_.isEthernet != 0 && connection_.isEthernet != 1)
        return 0;
    const bool ethernet = connection_.isEthernet == 1;
    try {
        if (!(ethernet ? ConnectEthernet() : ConnectSerial())) {
            ui_.ShowMessage(messages_[kConnectError]);
            return 0;
        }
        serialNumber_ = binding_->GetDeviceSerialNumber();
        firmwareVersion_ = binding_->GetDeviceFirmwareVersion();
        // A serial logger that gives no serial number did not answer; over Ethernet the
        // connection result alone counts.
        if (!ethernet && serialNumber_ == 0) {
            ui_.ShowMessage(messages_[kConnectError]);
            return 0;
        }
        return Download() != 0 ? 1 : 0;
    } catch (...) {
    }
    // Reached when the binding threw: the exception is swallowed, and Connect reports failure
    // without showing a message.
    return 0;
}

bool CControleSupervisaoColeta::ConnectSerial() {
    // The port must be whole decimal text. "3" gives port 3, while "COM3" fails before any
    // disconnect.
    const auto port = DecimalNumber(connection_.port);
    if (!port)
        return false;
    binding_->Disconnect();
    binding_->ConnectSerial(static_cast<uint16_t>(*port), connection_.baudRate,
                            static_cast<uint16_t>(connection_.parity), static_cast<uint16_t>(connection_.stopBits),
                            static_cast<uint16_t>(connection_.address), kSerialRetryDelay, kRetries);
    // The result of ConnectSerial is not used; success is judged by the device giving a nonzero
    // serial number.
    return binding_->GetDeviceSerialNumber() != 0;
}

bool CControleSupervisaoColeta::ConnectEthernet() {
    const std::vector<std::string> pieces = SplitText(connection_.ip, '.');
    if (pieces.size() != 4)
        return false;
    std::array<uint16_t, 4> ip{};
    for (size_t i = 0; i < ip.size(); ++i) {
        const auto number = DecimalNumber(pieces[i]);
        if (!number)
            return false;
        ip[i] = static_cast<uint16_t>(*number);
    }
    const auto port = DecimalNumber(connection_.port);
    const auto timeout = DecimalNumber(connection_.timeout);
    if (!port || !timeout)
        return false;
    // The library takes the time-out in this 16-bit form ("3000" gives 38144).
    const auto timeoutWord = static_cast<uint16_t>(*timeout * 60000);
    binding_->Disconnect();
    return binding_->ConnectEthernet(ip[0], ip[1], ip[2], ip[3], static_cast<uint16_t>(*port), timeoutWord, kRetries,
                                     connection_.address) != 0;
}

int CControleSupervisaoColeta::Download() {
    // A check of 1 means the device wants the password: a refused password disconnects and shows
    // the wrong-password message. A check of -1 disconnects and passes 0 to ResultMessage. Any
    // other value downloads without a password.
    const int32_t check = binding_->VerifyAcessPassword();
    if (check == 1) {
        if (!binding_->GetDeviceAcessPassword(options_.password.c_str())) {
            binding_->Disconnect();
            return ResultMessage(vs_code::kWrongPassword);
        }
    } else if (check == -1) {
        binding_->Disconnect();
        return ResultMessage(0);
    }
    int code = 0;
    {
        BusyCursor busy(ui_);
        // The ManagerProgress callbacks capture the raw display pointer. For that reason progress
        // is stopped and destroyed before display is reset.
        std::unique_ptr<ProgressDisplay> display;
        std::unique_ptr<ManagerProgress> progress;
        if (showProgress_) {
            display = ui_.OpenProgress();
            ProgressDisplay* bar = display.get();
            DeviceInterface* binding = binding_.get();
            progress = std::make_unique<ManagerProgress>(
                [bar](std::function<void()> job) { bar->PostToUi(std::move(job)); },
                [bar, binding] { bar->SetPosition(binding->GetProgressPercentage()); });
            progress->Resume();
        }
        // The binding is given the work folder, and serialFolder_ records its subfolder named by
        // the serial number. For example, 1234 gives <work>/1234, which the destructor may delete
        // and KeepDownloadedData renames.
        serialFolder_ = (std::filesystem::path(workFolder_) / std::to_string(serialNumber_)).string();
        code = RunDownload();
        if (progress)
            progress->RequestStop();
        progress.reset();
        display.reset();
    }
    binding_->Disconnect();
    ui_.Pause(1000);
    return ResultMessage(code);
}

int CControleSupervisaoColeta::RunDownload() {
    const char* folder = workFolder_.c_str();
    const bool erase = options_.eraseAfter;
    // memoryKind 0 selects the flash download and 1 the SD card; any other value returns code 0.
    if (options_.memoryKind == 0)
        return binding_->DownloadFlash(serialNumber_, folder, erase);
    if (options_.memoryKind != 1)
        return 0;
    // Indexed by period. Periods 2 to 5 go back 1, 7, 15 and 30 days; for example, period 3
    // downloads from now minus 7 to now, TDateTime counting in days. Entries 0 and 1 are never
    // read, since those periods take their own cases.
    static constexpr int kLastDays[] = {0, 0, 1, 7, 15, 30};
    switch (options_.period) {
    case 0:
        return binding_->DownloadWholeSD(serialNumber_, folder, erase);
    case 1:
        return binding_->DownloadSD(options_.start, options_.end, serialNumber_, folder, erase);
    case 2:
    case 3:
    case 4:
    case 5: {
        const TDateTime now = now_();
        return binding_->DownloadSD(now - kLastDays[options_.period], now, serialNumber_, folder, erase);
    }
    default:
        return 0;
    }
}

// Success pauses one second and returns 1. Any other code shows its message, with unknown codes
// getting the download-error text, then pauses and returns 0.
int CControleSupervisaoColeta::ResultMessage(int code) {
    if (code == vs_code::kSuccess) {
        ui_.Pause(1000);
        return 1;
    }
    switch (code) {
    case vs_code::kNotErased: ui_.ShowMessage(messages_[kNotErased]); break;
    case vs_code::kMemoryEmpty: ui_.ShowMessage(messages_[kMemoryEmpty]); break;
    case vs_code::kCommunication: ui_.ShowMessage(messages_[kCommunication]); break;
    case vs_code::kNothingInPeriod: ui_.ShowMessage(messages_[kNothingInPeriod]); break;
    case vs_code::kWrongPassword: ui_.ShowMessage(messages_[kWrongPassword]); break;
    default: ui_.ShowMessage(messages_[kDownloadError]); break;
    }
    ui_.Pause(1000);
    return 0;
}

bool CControleSupervisaoColeta::GetInterval(TDateTime& first, TDateTime& last) {
    if (!binding_)
        return false;
    BusyCursor busy(ui_);
    if (!binding_->GetInterval(workFolder_.c_str(), serialNumber_, first, last))
        return false;
    // Only a lookup made before any channels are recorded sets the download's full span. That span
    // is what LookForChannels and NoteFileMade compare against.
    if (downloadChannels_.empty()) {
        downloadFirst_ = first;
        downloadLast_ = last;
    }
    return true;
}

void CControleSupervisaoColeta::LookForChannels(std::vector<std::string>& names, TDateTime start, TDateTime end) {
    names.clear();
    if (!binding_)
        return;
    BusyCursor busy(ui_);
    // A null table or a negative count is treated as no channels.
    channelEntries_ = nullptr;
    channelCount_ = binding_->LookForAvailableChannels(workFolder_.c_str(), serialNumber_, start, end, &channelEntries_);
    if (channelEntries_ == nullptr || channelCount_ < 0)
        channelCount_ = 0;
    // With the sample lists cleared, no entry counts as chosen until SelectChannels runs for this
    // table.
    sampleLists_.clear();
    for (int32_t i = 0; i < channelCount_; ++i) {
        names.push_back(EntryName(channelEntries_[i]));
    }
    lookedFrom_ = start;
    lookedTo_ = end;
    // downloadChannels_ is filled only by a lookup covering the whole downloaded span, so it names
    // every channel the download holds.
    if (downloadChannels_.empty() && start <= downloadFirst_ && end >= downloadLast_)
        downloadChannels_ = names;
}

void CControleSupervisaoColeta::NoteFileMade() {
    // An incomplete file marks samples as left out. Only a complete file from a lookup spanning
    // the whole download adds its chosen channels to channelsInFiles_. A file of a narrower period
    // adds nothing, so the download is not counted as saved.
    if (!TempFileComplete())
        samplesLeftOut_ = true;
    if (!TempFileComplete() || lookedFrom_ > downloadFirst_ || lookedTo_ < downloadLast_)
        return;
    for (int32_t i = 0; i < channelCount_; ++i)
        if (ChosenEntry(i))
            channelsInFiles_.push_back(EntryName(channelEntries_[i]));
}

bool CControleSupervisaoColeta::AllDownloadedDataInFiles() const {
    // False until a full-span lookup has recorded channels. Duplicates in channelsInFiles_ do not
    // matter, since it is only searched.
    return !downloadChannels_.empty() &&
           std::all_of(downloadChannels_.begin(), downloadChannels_.end(), [this](const std::string& name) {
               return std::find(channelsInFiles_.begin(), channelsInFiles_.end(), name) != channelsInFiles_.end();
           });
}

int CControleSupervisaoColeta::SelectChannels(const std::vector<bool>& chosen) {
    BusyCursor busy(ui_);
    if (channelCount_ != 0) {
        sampleLists_.assign(static_cast<size_t>(channelCount_), std::nullopt);
        for (int32_t i = 0; i < channelCount_; ++i) {
            // Flags beyond the vector's length count as unchosen. With 5 entries and {true,
            // false}, only entry 0 is chosen and gets an empty sample list; the others get
            // nullopt.
            const bool on = static_cast<size_t>(i) < chosen.size() && chosen[static_cast<size_t>(i)];
            channelEntries_[i].chosen = on ? 1 : 0;
            if (on)
                sampleLists_[static_cast<size_t>(i)].emplace();
        }
        ui_.ProcessEvents();
    }
    return 1;
}

bool CControleSupervisaoColeta::ChosenEntry(int i) const {
    // Requires both the entry's flag and a prepared sample list, so an entry is chosen only after
    // SelectChannels has run for the current table.
    return i >= 0 && i < channelCount_ && channelEntries_[i].chosen == 1 &&
           static_cast<size_t>(i) < sampleLists_.size() && sampleLists_[static_cast<size_t>(i)].has_value();
}

std::optional<int64_t> CControleSupervisaoColeta::GatherChannelData(int block) {
    // Clearing first keeps a block's lists free of records from the previous block. It also means
    // a failed gather leaves them empty, giving nullopt, which the caller counts as an unread
    // block.
    for (auto& list : sampleLists_)
        if (list)
            list->clear();
    if (!binding_ || !binding_->GatherData(channelCount_, channelEntries_, block))
        return std::nullopt;
    int64_t samples = 0;
    for (int32_t i = 0; i < channelCount_; ++i) {
        if (!ChosenEntry(i))
            continue;
        auto& list = *sampleLists_[static_cast<size_t>(i)];
        const int32_t index = binding_->GetChannelIndex(&channelEntries_[i]);
        if (index == -1)
            continue;
        const int32_t n = binding_->GetAmountOfData(index);
        // The count takes each chosen channel's reported amount, with a negative amount as 0. Null
        // records are skipped yet still counted, so they end up as unwritten samples.
        samples += std::max(n, 0);
        for (int32_t j = 0; j < n; ++j)
            if (const VsSampleRecord* record = binding_->GetValue(index, j))
                list.push_back(record);
        ui_.ProcessEvents();
    }
    return samples;
}

int64_t CControleSupervisaoColeta::WriteBlockLines(std::ostream& out, ProgressDisplay& display, int& line) const {
    // The lists follow entry order, the same order as the header names, so each column matches its
    // channel. The progress range is the total sample count capped at INT_MAX.
    std::vector<const SampleMerge::List*> lists;
    size_t samples = 0;
    for (int32_t i = 0; i < channelCount_; ++i)
        if (ChosenEntry(i)) {
            lists.push_back(&*sampleLists_[static_cast<size_t>(i)]);
            samples += lists.back()->size();
        }
    display.SetRange(0, static_cast<int>(std::min<size_t>(samples, INT_MAX)));
    const char separator = NumberText::SystemDecimalSeparator();
    SampleMerge merge(std::move(lists));
    std::vector<const VsSampleRecord*> atTime;
    int64_t values = 0;
    while (merge.Next(atTime)) {
        if (line % kLinesPerEventPass == 0)
            ui_.ProcessEvents();
        ++line;
        // atTime has one entry per chosen channel, null where that channel has no sample at this
        // time. The first non-null entry supplies the line's time.
        const VsSampleRecord& first = **std::find_if(atTime.begin(), atTime.end(), [](auto* s) { return s; });
        // A time that does not print (not a date-time) makes no line, and one whose text does not
        // read back as this time carries no value: their samples count as unwritten.
        const std::string timeText = SampleTimeText(first.time, first.extraCount);
        if (!timeText.empty()) {
            const auto back = ParseSampleTimeText(timeText);
            const bool readsBack = back && WholeMilliseconds(back->time) == WholeMilliseconds(first.time) &&
                                   back->extraCount == first.extraCount;
            // Two channels where the second lacks a sample give ";<time>;<value>;" followed by
            // kMissing and ";".
            std::string text = ";" + timeText + ";";
            for (const VsSampleRecord* sample : atTime) {
                const std::optional<std::string> value =
                    sample && readsBack ? temptext::ValueText(sample->value, separator) : std::nullopt;
                text += (value ? *value : std::string(temptext::kMissing)) + ";";
                // Only printed values are counted, so samples gathered minus values gives the
                // block's unwritten samples.
                values += value ? 1 : 0;
            }
            out << text << "\n";
        }
        display.SetPosition(static_cast<int>(std::min<size_t>(merge.Passed(), INT_MAX)));
    }
    return values;
}

int CControleSupervisaoColeta::WriteTempTextFile(const std::string& fileName) {
    BusyCursor busy(ui_);
    std::unique_ptr<ProgressDisplay> display = ui_.OpenProgress();
    std::error_code ec;
    // Removing the old file first makes the append-mode stream start from an empty file.
    std::filesystem::remove(fileName, ec);
    std::ofstream out(fileName, std::ios::binary | std::ios::app);
    if (!out)
        return 0;
    unwrittenSamples_ = 0;
    unreadBlocks_ = 0;
    blockCount_ = binding_ ? binding_->GetAmountBlocks() : 0;
    if (blockCount_ < 1)
        return out.close(), 1;
    std::vector<std::string> names;
    for (int32_t i = 0; i < channelCount_; ++i)
        if (ChosenEntry(i))
            names.push_back(EntryName(channelEntries_[i]));
    out << temptext::HeaderLine(names);
    // The line counter runs across all blocks, so event pacing counts every line written.
    int line = 1;
    for (int block = 1; block <= blockCount_; ++block) {
        const std::optional<int64_t> samples = GatherChannelData(block);
        unreadBlocks_ += samples ? 0 : 1;
        const int64_t values = WriteBlockLines(out, *display, line);
        // A block of 100 gathered samples with 97 printed values adds 3. A failed block adds one
        // unread block and no unwritten samples, since its lists are empty.
        unwrittenSamples_ += samples.value_or(0) - values;
    }
    out.close();
    // Checking the stream after close makes a failed write or close return 0.
    return out ? 1 : 0;
}
