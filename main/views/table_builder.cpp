#include "main/views/table_builder.h"

#include "main/views/table_rows.h"
#include "main/views/workbook.h"
#include "platform/cp1252.h"
#include "platform/flag_scope.h"
#include "platform/ui.h"

#include <algorithm>

std::string SheetCaption(const Workbook& book, int sheet) { return book.SheetAt(sheet).Key; }

TableChart* SheetBuilder::Activate(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts,
                                   const std::string& sourceCaption) {
    if (building_)
        return nullptr;
    FlagScope scope(building_);
    mixedShown_ = false;
    told_ = filled_;
    const Counts counts = Count(book, charts, told_);
    refillPending_ = refillPending_ || counts.ViewChanged;
    const int n = counts.Wanted;
    const int held = counts.Held;
    bool rewriteMemo = false;
    if (!filled_ || refillPending_) {
        // Every sheet with the views as they are now, the windows without a sheet included, so
        // that no window is asked about twice in one activation.
        FillAll(book, store, charts);
        if (held < n)
            ApplySheetSettings(book);
        rewriteMemo = true;
    } else if (held < n) {
        // Windows opened since the last build: each gets its sheet; the others keep their rows.
        FillMissing(book, store, charts);
        ApplySheetSettings(book);
        rewriteMemo = true;
    }
    for (TableChart* chart : charts)
        if (Mine(*chart))
            chart->SetViewChanged(false);
    refillPending_ = false;
    if (!rewriteMemo)
        return nullptr;
    for (TableChart* chart : charts)
        if (chart->Caption() == sourceCaption) {
            // The rows in view are those of the window the memo describes.
            for (int s = 1; s <= book.NumSheets(); ++s)
                if (SheetCaption(book, s) == sourceCaption) {
                    book.SetSheet(s);
                    break;
                }
            return chart;
        }
    return nullptr;
}

SheetBuilder::Counts SheetBuilder::Count(const Workbook& book, const std::vector<TableChart*>& charts,
                                         bool told) const {
    Counts counts;
    for (TableChart* chart : charts)
        if (Mine(*chart)) {
            if (!LeftEmpty(*chart, told))
                ++counts.Wanted;
            if (chart->GetViewChanged())
                counts.ViewChanged = true;
        }
    // The sheets that hold a window's rows (not the empty one a workbook keeps when no fill found
    // samples).
    for (int s = 1; s <= book.NumSheets(); ++s)
        if (!SheetCaption(book, s).empty())
            ++counts.Held;
    return counts;
}

bool SheetBuilder::BuildDue(const Workbook& book, const std::vector<TableChart*>& charts) const {
    if (building_)
        return false;
    const Counts counts = Count(book, charts, filled_);
    return !filled_ || refillPending_ || counts.ViewChanged || counts.Held < counts.Wanted;
}

bool SheetBuilder::OtherGeneration(const TableChart& chart) {
    if (Mine(chart))
        return false;
    if (!mixedShown_) {
        mixedShown_ = true;
        Ui::Get().Message(Ui::Icon::None, QString(), Cp1252::ToQString((*settings_.Texts)[TableMsg::MixedGenerations]));
    }
    return true;
}

bool SheetBuilder::FillFrom(Workbook& book, SheetRowStore& store, int sheet, TableChart& chart) {
    const SheetSource source = chart.Source();
    // The rows of the sheet's previous chart window give way to the new fill.
    store.Remove(SheetCaption(book, sheet));
    SheetRows rows;
    const FillOutcome outcome = FillSheet(book, sheet, source, settings_, layout_, rows);
    chart.SetFoundNoSamples(outcome == FillOutcome::NoSamples);
    if (outcome == FillOutcome::NoSamples) {
        // The sheet that failed goes, not another one; the workbook keeps one sheet.
        if (book.NumSheets() > 1)
            book.DeleteSheets(sheet, 1);
        return false;
    }
    store.Put(std::move(rows));
    return true;
}

void SheetBuilder::FillMissing(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts) {
    int k = 0;  // the window's place among those with a sheet
    for (TableChart* chart : charts) {
        if (OtherGeneration(*chart) || LeftEmpty(*chart))
            continue;
        ++k;
        bool held = false;
        int unfilled = 0;
        for (int s = 1; s <= book.NumSheets(); ++s) {
            const std::string caption = SheetCaption(book, s);
            held = held || caption == chart->Caption();
            if (caption.empty() && !unfilled)
                unfilled = s;
        }
        if (held)
            continue;
        // The empty sheet a workbook keeps when no fill found samples, or a new one in its place.
        int sheet = unfilled;
        if (!sheet) {
            sheet = std::min(k, book.NumSheets() + 1);
            book.InsertSheets(sheet, 1);
        }
        if (!FillFrom(book, store, sheet, *chart))
            --k;
    }
}

void SheetBuilder::FillAll(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts) {
    filled_ = true;
    int k = 0;
    for (TableChart* chart : charts) {
        if (OtherGeneration(*chart) || LeftEmpty(*chart))
            continue;
        ++k;
        while (book.NumSheets() < k)
            book.InsertSheets(book.NumSheets() + 1, 1);
        if (!FillFrom(book, store, k, *chart))
            --k;
    }
    // Sheets left over from windows whose fill failed.
    while (book.NumSheets() > std::max(1, k)) {
        store.Remove(SheetCaption(book, book.NumSheets()));
        book.DeleteSheets(book.NumSheets(), 1);
    }
}

void ApplySheetSettings(Workbook& book) {
    int noted = 0;
    for (int s = 1; s <= book.NumSheets(); ++s)
        if (book.SheetSelected(s))
            noted = s;
    const int current = book.CurrentSheet();
    for (int s = 1; s <= book.NumSheets(); ++s) {
        book.SetSheet(s);
        book.SetFixedCol(2);
        book.SetFixedCols(2);
    }
    book.SetSheet(current);
    for (int s = 1; s <= book.NumSheets(); ++s)
        book.SetSheetSelected(s, s == noted);
}
