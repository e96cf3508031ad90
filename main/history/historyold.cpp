/*
 * Binds the oldest-generation history object to the shared recording reader and writer. Each call
 * passes its request's path and slot texts, with fixed oldest-layout rules, to the
 * HistoryFileAccess helpers. Reads go through ReadWithinMemory, saves through WriteWhole, and
 * exports through Export.
 */
#include "main/history/historyold.h"

#include "main/history/recording_reader.h"
#include "main/history/recording_writer.h"

namespace {

constexpr ReadRules Rules{hst::OldestLayout, true, true};
// These rules differ from the 1.81 generation's in the third read flag, and their write carries an
// empty version.
constexpr WriteRules Writing{hst::OldestLayout, {}, false};

}  // namespace

CHistoryOld::CHistoryOld(const HISTOLD_ID& request, int mode) : HistoryFileAccess(mode), Request(request) {}

HistoryResult CHistoryOld::ReadFile(CDevice& device, const ReadProgress& progress) {
    const RequestTexts texts = RequestTextsOf(Request);
    return ReadWithinMemory(Request.FilePath, device,
                            [&] { return ReadRecording(Request.FilePath, Rules, device, &texts, progress); });
}

HistoryResult CHistoryOld::WriteDevice(const CDevice& device) {
    return WriteWhole(Request.FilePath,
                      [&](OutputFile& out) { return WriteRecording(out, Writing, device, SlotTextsOf(Request)); });
}

HistoryResult CHistoryOld::ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator) {
    // A full export has 16 value columns and the caller's decimal separator.
    return Export(Request.FilePath, device, heading, {16, decimalSeparator, std::nullopt});
}

HistoryResult CHistoryOld::ExportTextRange(const CDevice& device, TDateTime from, TDateTime to,
                                           const ExportHeading& heading) {
    // The range's third field is true here, unlike the 1.81 generation's.
    return Export(Request.FilePath, device, heading, {16, '.', TextExportRules::Range{from, to, true}});
}
