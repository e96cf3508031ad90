/*
 * Saves or exports a recording through the history class of the window's generation. That class is
 * created in create mode for the target path, with the tags and units of the slots that hold
 * samples, then runs one call and is released. ForEach wraps one generic call into an Operation,
 * so each public function states its call once. Run passes every result to ShowHistoryFailure
 * before returning it.
 */
#include "main/history/save_recording.h"

#include "main/device/device.h"
#include "main/history/history.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/recordings.h"
#include "main/history/user_notice.h"

#include <functional>

namespace {

// The result when the generation matches none of the three, including when there is none.
const std::string NoFileWindow = "Nada foi gravado: a janela ativa não é um gráfico de arquivo histórico.";

// The request of a save or export: the path, and the tags and units of the slots with samples.
template <class Request>
Request SaveRequest(const std::string& path, const CDevice& recording) {
    Request request;
    request.FilePath = path;
    // Slots without samples keep the tags and units the request default-constructs.
    for (size_t k = 0; k < Request::Slots; ++k) {
        if (recording.SampleCounts[k] != 0) {
            request.Tags[k] = recording.Tags[k];
            request.Units[k] = recording.Units[k];
        }
    }
    return request;
}

// What to run on the history object of each generation.
struct Operation {
    std::function<HistoryResult(CHistory&)> Current;
    std::function<HistoryResult(CHistoryOld&)> Oldest;
    std::function<HistoryResult(CHistoryOLD2&)> V181;
};

// Creates the generation's object (mode 2), runs the operation, releases the object.
HistoryResult Run(const std::string& path, const CDevice& recording, std::optional<HistoryGeneration> generation,
                  const Operation& op) {
    // Starting as a failure means a missing or unmatched generation creates no history object and
    // reports this message.
    HistoryResult result = HistoryResult::Failure(HistoryResult::Kind::FileError, NoFileWindow);
    // An empty optional compares unequal to every generation, so all three branches are skipped.
    if (generation == GenerationCurrent) {
        CHistory* h = CreateHistory(SaveRequest<HIST_ID>(path, recording), HistoryCreate, nullptr);
        result = op.Current(*h);
        ReleaseHistory(h);
    } else if (generation == GenerationOldest) {
        CHistoryOld* h = CreateHistoryOld(SaveRequest<HISTOLD_ID>(path, recording), HistoryCreate);
        result = op.Oldest(*h);
        ReleaseHistoryOld(h);
    } else if (generation == GenerationV181) {
        CHistoryOLD2* h = CreateHistoryOLD2(SaveRequest<HISTOLD2_ID>(path, recording), HistoryCreate, nullptr);
        result = op.V181(*h);
        ReleaseHistoryOLD2(h);
    }
    ShowHistoryFailure(result);
    return result;
}

// The same call on whichever generation's object.
Operation ForEach(const auto& call) {
    // The lambdas hold `call` by reference. That is sound here only because each Operation is
    // built and run within the same full expression, inside the caller's Run call.
    return {[&](CHistory& h) { return call(h); }, [&](CHistoryOld& h) { return call(h); },
            [&](CHistoryOLD2& h) { return call(h); }};
}

}  // namespace

HistoryResult SaveFileWindow(const std::string& path, const CDevice& recording,
                             std::optional<HistoryGeneration> windowGeneration) {
    // The generic lambda is instantiated for all three classes, so each needs a WriteDevice taking
    // the recording.
    return Run(path, recording, windowGeneration, ForEach([&](auto& h) { return h.WriteDevice(recording); }));
}

HistoryResult ExportFileWindowText(const std::string& path, const CDevice& recording,
                                   std::optional<HistoryGeneration> windowGeneration, const ExportHeading& heading,
                                   char decimalSeparator) {
    return Run(path, recording, windowGeneration,
               ForEach([&](auto& h) { return h.ExportText(recording, heading, decimalSeparator); }));
}

HistoryResult ExportFileWindowTextRange(const std::string& path, const CDevice& recording,
                                        std::optional<HistoryGeneration> windowGeneration, TDateTime from,
                                        TDateTime to, const ExportHeading& heading) {
    return Run(path, recording, windowGeneration,
               ForEach([&](auto& h) { return h.ExportTextRange(recording, from, to, heading); }));
}
