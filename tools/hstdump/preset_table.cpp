/*
 * Builds the sheet the table window would make for one chart. BuildPresetTable fills the settings
 * with the built-in texts, the system decimal separator and, unless the chart is an oldest one, a
 * filter that takes the whole range cut to whole seconds. It then runs a SheetBuilder into a fresh
 * row store and copies out the rows stored under the chart's caption. OpenedChart answers the
 * table from a source built once in its constructor.
 */
#include "tools/hstdump/preset_table.h"

#include "main/views/table_source.h"
#include "main/views/table_texts.h"
#include "platform/delphi_time.h"
#include "platform/number_text.h"

namespace {

// The date filter confirmed as preset: the range in whole seconds.
class PresetFilter : public DateFilter {
public:
    // Always accepts and never returns nullopt, so no range is refused; both ends are only cut to
    // whole seconds.
    std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) override {
        return std::make_pair(DelphiTime::CutToWholeSeconds(first), DelphiTime::CutToWholeSeconds(last));
    }
};

}  // namespace

OpenedChart::OpenedChart(const CDevice& recording, const std::string& caption, bool oldest)
    : oldest_(oldest), source_(OpenedChartSource(recording, caption, oldest)) {}

SheetRows BuildPresetTable(Workbook& book, TableChart& chart) {
    const TableTexts texts = BuiltinTableTexts();
    PresetFilter filter;
    FillSettings settings;
    settings.Oldest = chart.Oldest();
    settings.Texts = &texts;
    settings.DecimalSeparator = NumberText::SystemDecimalSeparator();
    // Oldest charts get no date filter at all.
    settings.Filter = chart.Oldest() ? nullptr : &filter;
    SheetBuilder builder(settings);
    SheetRowStore store;
    builder.Activate(book, store, {&chart}, chart.Caption());
    const SheetRows* rows = store.ForSheet(chart.Caption());
    // Gives an empty SheetRows when the builder stored nothing under the caption.
    return rows ? *rows : SheetRows{};
}
