/*
 * Binds the 1.81-generation history object to the shared reader and writer with the 1.81 layout.
 * Reads go through ReadWithinMemory, whole saves through WriteWhole and exports through Export.
 * Its inherited schedule state is never advanced here.
 */
#include "main/history/historyold2.h"

#include "main/history/recording_reader.h"
#include "main/history/recording_writer.h"

namespace {

// These differ from the oldest generation's rules only in the third read flag; every write stamps
// the 1.81 version.
constexpr ReadRules Rules{hst::V181Layout, true, false};
constexpr WriteRules Writing{hst::V181Layout, hst::V181Version, false};

}  // namespace

CHistoryOLD2::CHistoryOLD2(const HISTOLD2_ID& request, int mode, CConstante* constants)
    : HistoryFileAccess(mode), Request(request) {
    // Constants belongs to the HistoryScheduleState base, so it is set in the body instead of the
    // initializer list.
    Constants = constants;
}

HistoryResult CHistoryOLD2::ReadFile(CDevice& device, const ReadProgress& progress) {
    const RequestTexts texts = RequestTextsOf(Request);
    return ReadWithinMemory(Request.FilePath, device,
                            [&] { return ReadRecording(Request.FilePath, Rules, device, &texts, progress); });
}

HistoryResult CHistoryOLD2::WriteDevice(const CDevice& device) {
    return WriteWhole(Request.FilePath,
                      [&](OutputFile& out) { return WriteRecording(out, Writing, device, SlotTextsOf(Request)); });
}

HistoryResult CHistoryOLD2::ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator) {
    // A full export writes 16 value columns.
    return Export(Request.FilePath, device, heading, {16, decimalSeparator, std::nullopt});
}

HistoryResult CHistoryOLD2::ExportTextRange(const CDevice& device, TDateTime from, TDateTime to,
                                            const ExportHeading& heading) {
    // A range export writes all 20 slots as columns, always with '.' as the decimal separator.
    return Export(Request.FilePath, device, heading, {20, '.', TextExportRules::Range{from, to, false}});
}
