/*
 * Presents a stored-recording window to the table builder: most members forward to the window, and
 * Source gathers what a sheet needs. Source gives one slot per series of the wide or narrow
 * layout, with each slot's shown flag, whether it has values, and its decimals. It adds the time
 * span of the drawn points and the current time axis, so the builder can tell whether the view is
 * zoomed.
 */
#include "main/views/forms/file_chart_table.h"

#include "main/views/forms/file_chart_window.h"
#include "platform/path_text.h"

#include <algorithm>

std::string ChartCaption(const FileChartWindow& window) { return PathText::FromWidget(window.windowTitle()); }

// Only a window of kind FileOld counts as oldest.
bool FileChartTable::Oldest() const { return window_.Kind() == ChildKind::FileOld; }

std::string FileChartTable::Caption() const { return ChartCaption(window_); }

bool FileChartTable::GetViewChanged() const { return window_.GetViewChanged(); }

void FileChartTable::SetViewChanged(bool changed) { window_.SetViewChanged(changed); }

bool FileChartTable::FoundNoSamples() const { return window_.TableFoundNoSamples(); }

void FileChartTable::SetFoundNoSamples(bool found) { window_.SetTableFoundNoSamples(found); }

SheetSource FileChartTable::Source() const {
    const FileWindowPolicy& policy = window_.Policy();
    SheetSource source;
    source.Caption = Caption();
    source.Recording = window_.Recording();
    // All series with the extra panels, otherwise only the narrow count.
    source.Slots = window_.ExtraPanels() ? policy.SeriesCount : policy.NarrowSeries;
    bool anyShown = false;
    for (int k = 0; k < source.Slots; ++k) {
        source.Shown.push_back(window_.SeriesShown(k));
        source.HasValues.push_back(window_.ChannelHasValues(k));
        source.Decimals[static_cast<std::size_t>(k)] = window_.SeriesDecimals(k);
        anyShown = anyShown || source.Shown.back();
    }
    // The time range of the drawn points of the shown series (of all while none is shown): an
    // axis that spans it is not zoomed.
    double lo = 0, hi = 0;
    bool found = false;
    // Unlike the slot loop, this loop scans every series. Example: shown series spanning 10 to 20
    // and 15 to 30 give DataMin 10 and DataMax 30; with no points at all, both stay 0.
    for (int k = 0; k < policy.SeriesCount; ++k) {
        const SeriesPoints& points = window_.Points(k);
        if (points.Empty() || (anyShown && !window_.SeriesShown(k)))
            continue;
        lo = found ? std::min(lo, points.FirstTime()) : points.FirstTime();
        hi = found ? std::max(hi, points.LastTime()) : points.LastTime();
        found = true;
    }
    source.DataMin = lo;
    source.DataMax = hi;
    const ChartAxes axes = window_.Axes();
    source.AxisMin = axes.Bottom.Min;
    source.AxisMax = axes.Bottom.Max;
    return source;
}
