/*
 * Holds the rows of each filled sheet, keyed by caption in a std::map, so Captions comes out
 * sorted and Put for a caption already present replaces its rows.
 */
#include "main/views/table_rows.h"

const SheetRows* SheetRowStore::ForSheet(const std::string& caption) const {
    const auto at = sheets_.find(caption);
    return at == sheets_.end() ? nullptr : &at->second;
}

std::optional<ReportSheet> SheetRowStore::ReportSheetOf(const std::string& caption) const {
    const SheetRows* rows = ForSheet(caption);
    if (!rows)
        return std::nullopt;
    return ReportSheet{rows->Heads, rows->Rows};
}

std::vector<std::string> SheetRowStore::Captions() const {
    std::vector<std::string> captions;
    for (const auto& [caption, rows] : sheets_)
        captions.push_back(caption);
    return captions;
}

void SheetRowStore::Put(SheetRows rows) {
    // The key is copied before `rows` is moved from, since the moved-from caption can no longer be
    // relied on.
    std::string caption = rows.Caption;
    sheets_[caption] = std::move(rows);
}

void SheetRowStore::Remove(const std::string& caption) { sheets_.erase(caption); }
