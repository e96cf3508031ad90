/*
 * Shared plumbing for history files. WriteWhole opens an OutputFile, runs the given writer on it,
 * and commits it only when both the open and the write succeed; otherwise it abandons it. Export
 * sends the text exporter through that same path. ReadWithinMemory turns a read that runs out of
 * memory into a failure result. replacePending_ makes the next whole write replace the file, and a
 * successful commit clears it, so later writes append.
 */
#include "main/history/history_file_access.h"

#include "main/device/device.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"

#include <array>
#include <new>

HistoryResult HistoryFileAccess::WriteWhole(const std::string& path,
                                            const std::function<HistoryResult(OutputFile&)>& write) {
    OutputFile out;
    // Replace while replacePending_ is still set; once a commit succeeds, each later whole write
    // appends instead.
    HistoryResult result = OpenOutput(out, path, replacePending_ ? OutputFile::Mode::Replace : OutputFile::Mode::Append);
    if (result)
        result = write(out);
    if (result)
        result = CommitOutput(out);
    else
        out.Abandon();
    if (result)
        replacePending_ = false;
    return result;
}

HistoryResult HistoryFileAccess::Export(const std::string& path, const CDevice& device, const ExportHeading& heading,
                                        const TextExportRules& rules) {
    return WriteWhole(path, [&](OutputFile& out) {
        // The exporter returns nothing to check here, so the result depends only on the open and
        // the commit.
        WriteTextExport(out, device, path, heading, g_HistoryTexts, rules);
        return HistoryResult::Success();
    });
}

HistoryResult HistoryFileAccess::ReadWithinMemory(const std::string& path, CDevice& device,
                                                  const std::function<HistoryResult()>& read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        // On bad_alloc, every slot's channel count is set to zero and LoadResult to 1, and the
        // message names the file that was too large.
        const std::array<int32_t, hst::CurrentLayout.Slots> none{};
        device.SetChannelCounts(none.data(), static_cast<uint8_t>(none.size()));
        device.LoadResult = 1;
        return HistoryResult::Failure(HistoryResult::Kind::FileError,
                                      "O arquivo histórico \"" + path + "\" é grande demais para a memória.");
    }
}
