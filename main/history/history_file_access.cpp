#include "main/history/history_file_access.h"

#include "main/history/history_texts.h"
#include "main/history/hst_file.h"

HistoryResult HistoryFileAccess::WriteWhole(const std::string& path,
                                            const std::function<HistoryResult(OutputFile&)>& write) {
    OutputFile out;
    HistoryResult result = out.Open(path, replacePending_ ? OutputFile::Mode::Replace : OutputFile::Mode::Append);
    if (result)
        result = write(out);
    if (result)
        result = out.Commit();
    else
        out.Abandon();
    if (result)
        replacePending_ = false;
    return result;
}

HistoryResult HistoryFileAccess::Export(const std::string& path, const CDevice& device, const ExportHeading& heading,
                                        const TextExportRules& rules) {
    return WriteWhole(path, [&](OutputFile& out) {
        WriteTextExport(out, device, path, heading, g_HistoryTexts, rules);
        return HistoryResult::Success();
    });
}
