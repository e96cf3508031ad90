/*
 * Binds CHistory's file operations to the shared file-access helpers. Reads go through
 * ReadWithinMemory with the current-layout read rules. Whole writes and text exports go through
 * WriteWhole, so the output is committed only when the write succeeds. The two comparisons let a
 * caller tell whether a new request changes the file's channels or only its records' tags and
 * units.
 */
#include "main/history/history.h"

#include "main/history/recording_reader.h"
#include "main/history/recording_writer.h"

namespace {

// Both rule sets are fixed to the current layout; the write rules also carry the current version.
constexpr ReadRules Rules{hst::CurrentLayout, false, false};
constexpr WriteRules Writing{hst::CurrentLayout, hst::CurrentVersion, true};

}  // namespace

CHistory::CHistory(const HIST_ID& request, int mode, CConstante* constants)
    : HistoryFileAccess(mode), Request(request) {
    Constants = constants;
}

bool CHistory::ChannelsDiffer(const HIST_ID& other) const {
    return Request.Devices != other.Devices || Request.Channels != other.Channels ||
           Request.FilePath != other.FilePath;
}

bool CHistory::RecordsDiffer(const HIST_ID& other) const {
    return Request.Tags != other.Tags || Request.Units != other.Units;
}

HistoryResult CHistory::ReadFile(CDevice& device, const ReadProgress& progress) {
    // The lambda fills the device from the file, and ReadWithinMemory turns an allocation failure
    // during that read into a FileError result.
    return ReadWithinMemory(Request.FilePath, device,
                            [&] { return ReadRecording(Request.FilePath, Rules, device, nullptr, progress); });
}

HistoryResult CHistory::WriteDevice(const CDevice& device) {
    return WriteWhole(Request.FilePath,
                      [&](OutputFile& out) { return WriteRecording(out, Writing, device, SlotTextsOf(Request)); });
}

HistoryResult CHistory::ExportText(const CDevice& device, const ExportHeading& heading, char decimalSeparator) {
    // The braces build TextExportRules: 16 columns, the caller's separator, and no range, so every
    // row is exported.
    return Export(Request.FilePath, device, heading, {16, decimalSeparator, std::nullopt});
}

HistoryResult CHistory::ExportTextRange(const CDevice& device, TDateTime from, TDateTime to,
                                        const ExportHeading& heading) {
    return Export(Request.FilePath, device, heading, {20, '.', TextExportRules::Range{from, to, false}});
}
