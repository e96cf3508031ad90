/*
 * Reads a .hst recording into a new CDevice, choosing the reader class and its request type by
 * file generation. Any generation other than the two older ones named here goes to CHistory.
 */
#include "main/views/recording_file.h"

#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"

namespace {
template <class Reader, class Request>
HistoryResult ReadWith(const std::string& path, CDevice& device) {
    Request request;
    request.FilePath = path;
    Reader reader(request, HistoryRead);
    return reader.ReadFile(device);
}
}  // namespace

std::unique_ptr<CDevice> ReadRecordingFile(const std::string& path, HistoryGeneration generation, HistoryResult& result) {
    auto device = std::make_unique<CDevice>(DEV_ID{});
    switch (generation) {
    case GenerationV181:
        result = ReadWith<CHistoryOLD2, HISTOLD2_ID>(path, *device);
        break;
    case GenerationOldest:
        result = ReadWith<CHistoryOld, HISTOLD_ID>(path, *device);
        break;
    default:
        result = ReadWith<CHistory, HIST_ID>(path, *device);
        break;
    }
    if (!result.Ok())
        device->LoadResult = 1;
    return device;
}
