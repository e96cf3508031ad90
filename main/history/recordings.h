#pragma once

// Recordings held as devices: a stored recording is a CDevice, made here from a history file of
// any generation or from a logger download, and given back by the window that showed it. Also the
// factories of the history objects; CHistory and CHistoryOLD2 objects live in the history-object
// list (g_HistoryList), which the history thread walks, from their creation to their release.
// Everything here runs on the user-interface thread.

#include "main/device/device.h"
#include "main/history/history_file_access.h"
#include "main/history/history_request.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CHistory;
class CHistoryOLD2;
class CHistoryOld;
class CConstante;

// A new recording read from the .hst file at `path` by the reader of `type`: 0 the "Versão - "
// generation, 1 the oldest, any other the current one. Never null; CDevice::LoadResult is 1 when
// the file could not be read, after its message was shown to the user. No window is closed here:
// the window that asked for the file handles its own failure. `progress`, when given, hears how
// far the read has come.
CDevice* OpenHistoryFile(const std::string& path, int type, const ReadProgress& progress = {});

// A new recording with the identity of the configured `source` device (not its TCP flag or IP),
// filled by `download` (the classic logger download, DownloadLoggerMemory); `result` takes the
// download's code. Returned whatever the code, holding what the download filled before it stopped.
CDevice* CopyDeviceForDownload(const CDevice* source, int32_t& result, const std::function<int(CDevice*)>& download);

// The message a file window shows for a download's result code; nothing for 0 (done), 22
// (cancelled by the user) and codes without a message. cp1252. `translate` (line, built-in text)
// gives the text of the loaded translation; codes 7 to 9 are never translated.
using DownloadTextTranslation = std::function<std::string(int line, const std::string& builtin)>;
std::optional<std::string> DownloadResultMessage(int code, const DownloadTextTranslation& translate = {});

// Delete a recording made here (each does nothing for null): one per way a file window is opened.
void FreeFileDevice(CDevice* recording);
void FreeDownloadDevice(CDevice* recording);
void FreeJoinDevice(CDevice* recording);
void FreeMergeDevice(CDevice* recording);

// History objects. mode: 0 read, 1 append, 2 create. The CHistory and CHistoryOLD2 made here join
// the history-object list; a CHistoryOld never does.
CHistory* CreateHistory(const HIST_ID& request, int mode, CConstante* constants);
CHistoryOLD2* CreateHistoryOLD2(const HISTOLD2_ID& request, int mode, CConstante* constants);
CHistoryOld* CreateHistoryOld(const HISTOLD_ID& request, int mode);
// True when a slot's device label or channel name, or the file path, differs from the recorder's.
bool HistoryChannelsDiffer(const CHistory* recorder, const HIST_ID& request);
// True when a slot's tag or unit differs from the recorder's.
bool HistoryRecordsDiffer(const CHistory* recorder, const HIST_ID& request);
void SetHistoryInterval(CHistory* recorder, uint16_t seconds);
// A recorder of the list, recording or stopped until Play, names the device in one of its slots: the device's
// readings go into a file, whether or not a window still shows it. The caller holds DeviceListLock.
bool RecordedByARecorder(const CDevice& device);
// A recorder of the list other than `own` (which may be null) adds its records to the file at `path`:
// the same name, or another name of the same file.
bool FileRecordedByAnotherRecorder(const std::string& path, const CHistory* own);
// Take the object out of the list and delete it; an object that is not in the list (already
// released, or null) is left alone.
void ReleaseHistory(CHistory* history);
void ReleaseHistoryOLD2(CHistoryOLD2* history);
void ReleaseHistoryOld(CHistoryOld* history);
