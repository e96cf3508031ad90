#include "tools/hstdump/preset_table.h"

#include "main/views/table_texts.h"
#include "platform/delphi_time.h"
#include "platform/number_text.h"

namespace {

// The date filter confirmed as preset: the range in whole seconds.
class PresetFilter : public DateFilter {
public:
    std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) override {
        return std::make_pair(DelphiTime::CutToWholeSeconds(first), DelphiTime::CutToWholeSeconds(last));
    }
};

}  // namespace

SheetRows FillPresetTable(Workbook& book, const SheetSource& source, bool oldest) {
    const TableTexts texts = BuiltinTableTexts();
    PresetFilter filter;
    FillSettings settings;
    settings.Oldest = oldest;
    settings.Texts = &texts;
    settings.DecimalSeparator = NumberText::SystemDecimalSeparator();
    settings.Filter = oldest ? nullptr : &filter;
    SheetLayout layout;
    SheetRows rows;
    FillSheet(book, 1, source, settings, layout, rows);
    return rows;
}
