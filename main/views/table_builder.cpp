#include "main/views/table_builder.h"

#include "main/views/table_rows.h"
#include "main/views/workbook.h"
#include "platform/cp1252.h"
#include "platform/flag_scope.h"
#include "platform/ui.h"

#include <algorithm>

std::string SheetCaption(const Workbook& book, int sheet) {
    const Workbook::Cell* cell = book.SheetAt(sheet).CellAt(1, 1);
    return cell && cell->Type == Workbook::Cell::Kind::Text ? cell->Text : std::string();
}

TableChart* SheetBuilder::Activate(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts,
                                   const std::string& sourceCaption) {
    if (building_)
        return nullptr;
    FlagScope scope(building_);
    mixedShown_ = false;
    told_ = filled_;
    int n = 0;
    for (TableChart* chart : charts)
        if (Mine(*chart)) {
            if (!LeftEmpty(*chart))
                ++n;
            if (chart->GetViewChanged())
                refillPending_ = true;
        }
    // The sheets that hold a window's rows (not the empty one a workbook keeps when no fill found
    // samples).
    int held = 0;
    for (int s = 1; s <= book.NumSheets(); ++s)
        if (!SheetCaption(book, s).empty())
            ++held;
    bool rewriteMemo = false;
    // Fewer such sheets than windows. This pass fills every sheet with the views as they are now,
    // so the refill for a changed view is not asked of the user a second time.
    if (held < n) {
        FillAll(book, store, charts);
        ApplySheetSettings(book);
        rewriteMemo = true;
    } else if (!filled_ || refillPending_) {
        FillAll(book, store, charts);
        rewriteMemo = true;
    }
    for (TableChart* chart : charts)
        if (Mine(*chart))
            chart->SetViewChanged(false);
    refillPending_ = false;
    if (!rewriteMemo)
        return nullptr;
    for (TableChart* chart : charts)
        if (chart->Caption() == sourceCaption)
            return chart;
    return nullptr;
}

void SheetBuilder::FillAll(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts) {
    filled_ = true;
    int k = 0;
    for (TableChart* chart : charts) {
        if (!Mine(*chart)) {
            if (!mixedShown_) {
                mixedShown_ = true;
                Ui::Get().Message(Ui::Icon::None, QString(),
                                  Cp1252::ToQString((*settings_.Texts)[TableMsg::MixedGenerations]));
            }
            continue;
        }
        if (LeftEmpty(*chart))
            continue;
        ++k;
        while (book.NumSheets() < k)
            book.InsertSheets(book.NumSheets() + 1, 1);
        const SheetSource source = chart->Source();
        // The rows of the sheet's previous chart window give way to the new fill.
        store.Remove(SheetCaption(book, k));
        SheetRows rows;
        const FillOutcome outcome = FillSheet(book, k, source, settings_, layout_, rows);
        chart->SetFoundNoSamples(outcome == FillOutcome::NoSamples);
        if (outcome == FillOutcome::NoSamples) {
            // The sheet that failed goes, not another one; the workbook keeps one sheet.
            if (book.NumSheets() > 1)
                book.DeleteSheets(k, 1);
            --k;
            continue;
        }
        store.Put(std::move(rows));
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
