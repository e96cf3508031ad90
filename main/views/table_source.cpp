/*
 * Builds the SheetSource of a freshly opened chart without the window. For each slot it builds the
 * series points with BuildSeriesPoints, and a slot is shown and has values exactly when its points
 * are not empty. DataMin and DataMax track the earliest first time and the latest last time over
 * the drawn series; both stay 0 when nothing is drawn. The axis is set to that data range, so the
 * source counts as unzoomed.
 */
#include "main/views/table_source.h"

#include "main/device/device.h"
#include "main/views/chart_series.h"

#include <algorithm>

SheetSource OpenedChartSource(const CDevice& recording, const std::string& caption, bool oldest) {
    SheetSource source;
    source.Caption = caption;
    source.Recording = &recording;
    const bool extra = NeedsExtraPanels(recording.SampleCounts);
    // NeedsExtraPanels picks the larger slot count: 16 or 20 slots instead of 8 or 10.
    source.Slots = oldest ? (extra ? 16 : 8) : (extra ? 20 : 10);
    ValueRange range;
    bool found = false;
    // Stands in for the times of a channel that has no times vector.
    const std::vector<TDateTime> noTimes;
    for (int k = 0; k < source.Slots; ++k) {
        const auto c = static_cast<std::size_t>(k);
        bool drawn = false;
        if (c < recording.Values.size()) {
            const SeriesPoints points = BuildSeriesPoints(recording.Values[c], c < recording.Times.size() ? recording.Times[c] : noTimes,
                                                          recording.SampleCounts[c], range);
            drawn = !points.Empty();
            if (drawn) {
                // The first drawn series sets both bounds; the `found` flag keeps the 0 defaults
                // out of the minimum and maximum.
                source.DataMin = found ? std::min(source.DataMin, points.FirstTime()) : points.FirstTime();
                source.DataMax = found ? std::max(source.DataMax, points.LastTime()) : points.LastTime();
                found = true;
            }
        }
        source.Shown.push_back(drawn);
        source.HasValues.push_back(drawn);
        source.Decimals[c] = recording.Decimals[c];
    }
    source.AxisMin = source.DataMin;
    source.AxisMax = source.DataMax;
    return source;
}
