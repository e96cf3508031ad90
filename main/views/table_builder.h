#pragma once

// The building passes of a table window: one sheet per chart window of the table's generation, in
// the order of the main window's children, every sheet refilled on the first build and after any of
// the windows changed its view. A window opened since then gets its sheet when the table is next
// activated, and only it is filled (its date filter asked once); the other sheets keep their rows.
// After a build the sheet in view is that of the window the memo describes. A window whose
// fill found no sample in its view is not filled again (nor the user told again) until its view
// changes; a new table window tries it once more.

#include "main/views/table_fill.h"

#include <string>
#include <vector>

class SheetRowStore;
class Workbook;

// The whole caption (UTF-8) of the chart window a sheet was filled from, the sheet's key; empty for
// an unfilled sheet.
std::string SheetCaption(const Workbook& book, int sheet);

// The sheet settings of a table's workbook: fixed columns 2 and 3 on every sheet; the current
// sheet stays current and only the last selected sheet keeps its selection mark.
void ApplySheetSettings(Workbook& book);

// What the building passes see of a chart window of a stored recording.
class TableChart {
public:
    virtual ~TableChart() = default;
    virtual bool Oldest() const = 0;  // a chart window of the oldest generation
    // The whole caption, UTF-8: it tells the window from every other one.
    virtual std::string Caption() const = 0;
    virtual bool GetViewChanged() const = 0;
    virtual void SetViewChanged(bool changed) = 0;
    // Set when the window's last fill found no sample in its view (the user was told).
    virtual bool FoundNoSamples() const = 0;
    virtual void SetFoundNoSamples(bool found) = 0;
    virtual SheetSource Source() const = 0;
};

class SheetBuilder {
public:
    // The table of the generation of `settings.Oldest`.
    explicit SheetBuilder(const FillSettings& settings) : settings_(settings) {}

    // One activation. `charts` are the chart windows among the main window's children, in index
    // order. Answers the chart window the memo has to describe now (the first whose caption is
    // `sourceCaption`), or null when the memo stays as it is. Does nothing while a build is under
    // way (the date filter's dialog reactivates the window).
    TableChart* Activate(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts,
                         const std::string& sourceCaption);

    // Whether an activation with these windows now would fill a sheet (and ask its date filter).
    bool BuildDue(const Workbook& book, const std::vector<TableChart*>& charts) const;

    bool Filled() const { return filled_; }
    bool RefillPending() const { return refillPending_; }
    bool Building() const { return building_; }
    // The shown slots of the sheet filled last.
    const SheetLayout& Layout() const { return layout_; }
    FillSettings& Settings() { return settings_; }

private:
    bool Mine(const TableChart& chart) const { return chart.Oldest() == settings_.Oldest; }
    // A window of the table's generation whose last fill here found no sample and whose view has
    // not changed since: it gets no sheet.
    bool LeftEmpty(const TableChart& chart) const { return LeftEmpty(chart, told_); }
    static bool LeftEmpty(const TableChart& chart, bool told) {
        return told && chart.FoundNoSamples() && !chart.GetViewChanged();
    }
    // What an activation finds: the windows of the table's generation that want a sheet, whether
    // one of them changed its view, and the sheets that hold a window's rows.
    struct Counts {
        int Wanted = 0;
        bool ViewChanged = false;
        int Held = 0;
    };
    Counts Count(const Workbook& book, const std::vector<TableChart*>& charts, bool told) const;
    // Fills a sheet for every chart window of the table's generation, in order; a window of the
    // other generation gets no sheet and is told about once per activation.
    void FillAll(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts);
    // Fills a sheet for each chart window of the table's generation that has none, placed in the
    // order of the windows, or the workbook's unfilled sheet.
    void FillMissing(Workbook& book, SheetRowStore& store, const std::vector<TableChart*>& charts);
    // A window of the other generation: true, and the user is told once per activation.
    bool OtherGeneration(const TableChart& chart);
    // Fills `sheet` from `chart`; false when its view held no sample (the sheet is then deleted
    // unless it is the workbook's only one).
    bool FillFrom(Workbook& book, SheetRowStore& store, int sheet, TableChart& chart);

    FillSettings settings_;
    SheetLayout layout_;
    bool filled_ = false;
    bool refillPending_ = false;
    bool building_ = false;
    bool mixedShown_ = false;
    bool told_ = false;  // this table had filled its sheets before the activation under way
};
