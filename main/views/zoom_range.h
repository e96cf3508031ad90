#pragma once

#include "main/views/chart_zoom.h"

#include <optional>
#include <string>

// The texts of the zoom range dialog and the arithmetic behind its fields. Dates "dd/mm/yyyy",
// times "hh:nn:ss"; value limits in the general number format with the desktop's decimal separator.
struct ZoomRangeFields {
    std::string InitialDate, InitialTime, FinishDate, FinishTime;
    std::string LowLimit, HighLimit;
};

// Which chart the dialog works on: a live chart's limits are written with 15 significant digits, a
// stored recording's with 5.
enum class RangeChartKind { Monitor, File };

// A number in the general format with up to `digits` significant digits ("12.346", "1.2346E5").
std::string FormatGeneral(double value, int digits, char decimalSeparator);

// Fills the fields from a chart's axes (limits taken in single precision).
void FillFromAxes(ZoomRangeFields& fields, const ChartAxes& axes, RangeChartKind kind, char decimalSeparator);
// No chart: yesterday at `now` as start, `now` as end; the limits stay.
void FillWithoutChart(ZoomRangeFields& fields, TDateTime now);

// The spin buttons: one day, one second (the date stays when midnight is crossed), 1.0. Nothing
// when the field's text does not convert (the field is then left as it was).
std::optional<std::string> SpinDate(const std::string& text, int step);
std::optional<std::string> SpinTime(const std::string& text, int step);
std::optional<std::string> SpinLimit(const std::string& text, int step, char decimalSeparator);

// What OK asks of the chart.
struct ZoomRangeRequest {
    enum class Outcome { Apply, LimitsOutOfOrder, BadDateTime, BadNumber } Result = Outcome::Apply;
    ChartAxes Axes;
    // The text that did not convert: "<date> <time>" of the start or the end, or a limit.
    std::string BadText;
};
// Limits that are no number first return to the texts remembered at showing (in `fields`).
ZoomRangeRequest ReadRangeRequest(ZoomRangeFields& fields, const ZoomRangeFields& shown, RangeChartKind kind,
                                  char decimalSeparator);

// "Maximum(to) must be greater than the minimum(from)"
extern const char* const kRangeOrderMessage;
