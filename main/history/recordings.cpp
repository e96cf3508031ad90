/*
 * Makes recordings as CDevice objects, from a history file read through a history object or from a
 * download, and turns download result codes into messages. CHistory and CHistoryOLD2 objects enter
 * g_HistoryList under DeviceListLock when created and leave it when released; CHistoryOld objects
 * are created and deleted directly. OpenHistoryFile picks a history object by type, reads through
 * it, then releases it with the matching release function. The list queries take the lock
 * themselves, except RecordedByARecorder, whose caller holds it.
 */
#include "main/history/recordings.h"

#include "main/device/umanager.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/user_notice.h"

#include <algorithm>
#include <filesystem>

namespace {

template <class Request>
Request ReadRequest(const std::string& path) {
    // Only the path is set; every other field of the request keeps its default.
    Request request;
    request.FilePath = path;
    return request;
}

// Reads with the history object and releases it; shows the reader's failure.
template <class History>
void ReadWith(History* history, CDevice& recording, void (*release)(History*), const ReadProgress& progress) {
    const HistoryResult result = history->ReadFile(recording, progress);
    // Only a failed read sets LoadResult here. The history object is released whether or not the
    // read succeeded.
    if (!result) {
        recording.LoadResult = 1;
        ShowHistoryFailure(result);
    }
    release(history);
}

template <class History>
void ReleaseListed(History* history) {
    if (!history)
        return;
    {
        // The lock covers only the lookup and the erase. Once erased, the object can no longer be
        // reached through the list, so it is deleted after the lock is released.
        DeviceListLock lock;
        // The list holds variants, so this matches only the same pointer held as the same
        // alternative. A pointer that was already released is not found, and so is not deleted
        // twice.
        const auto found = std::find(g_HistoryList.begin(), g_HistoryList.end(), HistoryEntry(history));
        if (found == g_HistoryList.end())
            return;
        g_HistoryList.erase(found);
    }
    delete history;
}

template <class History>
History* Listed(History* history) {
    // The object is added under the lock because other threads walk the list.
    DeviceListLock lock;
    g_HistoryList.push_back(history);
    return history;
}

}  // namespace

CDevice* OpenHistoryFile(const std::string& path, int type, const ReadProgress& progress) {
    // The recording is returned even when the read failed; its caller frees it with
    // FreeFileDevice.
    auto* recording = new CDevice(DEV_ID{});
    if (type == 0)
        ReadWith(CreateHistoryOLD2(ReadRequest<HISTOLD2_ID>(path), HistoryRead, nullptr), *recording,
                 &ReleaseHistoryOLD2, progress);
    else if (type == 1)
        ReadWith(CreateHistoryOld(ReadRequest<HISTOLD_ID>(path), HistoryRead), *recording, &ReleaseHistoryOld,
                 progress);
    else
        ReadWith(CreateHistory(ReadRequest<HIST_ID>(path), HistoryRead, nullptr), *recording, &ReleaseHistory,
                 progress);
    return recording;
}

CDevice* CopyDeviceForDownload(const CDevice* source, int32_t& result, const std::function<int(CDevice*)>& download) {
    auto* recording = new CDevice(source->Id);  // the descriptor without its TCP flag and IP text
    recording->FileDeviceName = source->GetModel();
    // The recording is returned whatever the code, holding whatever the download filled in before
    // it stopped.
    result = download(recording);
    return recording;
}

std::optional<std::string> DownloadResultMessage(int code, const DownloadTextTranslation& translate) {
    // Code, built-in text and the line of the translation that replaces it (0: never translated).
    struct Entry {
        int Code;
        const char* Text;
        int Line;
    };
    static constexpr Entry kEntries[] = {
        {1, "Erro na leitura da 1\xAA parte da configura\xE7\xE3o!", 237},
        {2, "Erro na leitura da 2\xAA parte da configura\xE7\xE3o!", 238},
        {3, "Erro na coleta!", 240},
        {4, "N\xE3o h\xE1 aquisi\xE7\xF5" "es para coletar!", 190},
        {5, "Erro na leitura da 3\xAA parte da configura\xE7\xE3o!", 239},
        {7, "Rel\xF3gio n\xE3o localizado!", 0},
        {8, "Mem\xF3rias n\xE3o localizadas!", 0},
        {9, "Rel\xF3gio e Mem\xF3rias n\xE3o localizados!", 0},
        {11, "Endere\xE7o de retorno inv\xE1lido!", 241},
        {12, "N\xFAmero de bytes a receber inv\xE1lido!", 242},
        {13, "Endere\xE7o de registrador inv\xE1lido!", 243},
        {14, "Valor escrito de retorno inv\xE1lido!", 244},
        {15, "Resposta de exce\xE7\xE3o!", 245},
        {16, "Comando inv\xE1lido", 246},
        {17, "CRC inv\xE1lido", 247},
        {18, "Timeout", 248},
    };
    // Returns the first entry with the code. For example, code 4 with a translation gives
    // translate(190, text); without one it gives the built-in text. Codes 0 and 22 have no entry,
    // so nothing is returned.
    for (const Entry& entry : kEntries)
        if (entry.Code == code)
            return entry.Line != 0 && translate ? translate(entry.Line, entry.Text) : std::string(entry.Text);
    return std::nullopt;
}

void FreeFileDevice(CDevice* recording) { delete recording; }
void FreeDownloadDevice(CDevice* recording) { delete recording; }
void FreeJoinDevice(CDevice* recording) { delete recording; }
void FreeMergeDevice(CDevice* recording) { delete recording; }

CHistory* CreateHistory(const HIST_ID& request, int mode, CConstante* constants) {
    return Listed(new CHistory(request, mode, constants));
}

CHistoryOLD2* CreateHistoryOLD2(const HISTOLD2_ID& request, int mode, CConstante* constants) {
    return Listed(new CHistoryOLD2(request, mode, constants));
}

// This object is not added to the list, which is why ReleaseHistoryOld deletes it directly.
CHistoryOld* CreateHistoryOld(const HISTOLD_ID& request, int mode) {
    return new CHistoryOld(request, mode);
}

bool HistoryChannelsDiffer(const CHistory* recorder, const HIST_ID& request) {
    // The lock is held because the list's recorders are also used by the history thread.
    DeviceListLock lock;
    return recorder->ChannelsDiffer(request);
}

bool HistoryRecordsDiffer(const CHistory* recorder, const HIST_ID& request) {
    DeviceListLock lock;
    return recorder->RecordsDiffer(request);
}

void SetHistoryInterval(CHistory* recorder, uint16_t seconds) {
    recorder->SetRecordInterval(seconds);
}

bool RecordedByARecorder(const CDevice& device) {
    // No lock is taken here; the caller holds DeviceListLock. Null entries and entries of other
    // alternatives are skipped.
    for (const HistoryEntry& entry : g_HistoryList)
        if (const auto* recorder = std::get_if<CHistory*>(&entry);
            recorder && *recorder && (*recorder)->RecordsDevice(device))
            return true;
    return false;
}

bool FileRecordedByAnotherRecorder(const std::string& path, const CHistory* own) {
    // The names are copied under the lock and compared after it is released, so the filesystem
    // calls never run while holding it.
    std::vector<std::string> files;
    {
        DeviceListLock lock;
        for (const HistoryEntry& entry : g_HistoryList)
            if (const auto* recorder = std::get_if<CHistory*>(&entry); recorder && *recorder && *recorder != own)
                files.push_back((*recorder)->GetFileName());
    }
    std::error_code error;
    return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
        // The exact-name test comes first because the error_code form of equivalent gives false
        // when either path cannot be resolved, for example a file not yet created.
        return file == path || std::filesystem::equivalent(file, path, error);
    });
}

void ReleaseHistory(CHistory* history) { ReleaseListed(history); }
void ReleaseHistoryOLD2(CHistoryOLD2* history) { ReleaseListed(history); }
void ReleaseHistoryOld(CHistoryOld* history) { delete history; }
