#include "main/views/chart_readout.h"

#include "main/views/chart_series.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

std::optional<DrawnPoint> Drawn(const SeriesPoints& points, std::size_t i) {
    return DrawnPoint{i, static_cast<int>(points.Number(i))};
}

}  // namespace

std::optional<DrawnPoint> DrawnPointAtOrBefore(const SeriesPoints& points, double t) {
    const std::size_t after = points.UpperBound(t);
    if (after == 0)
        return std::nullopt;
    const std::size_t at = after - 1;
    // Inside missing samples the point before them is shown (the first point is never missing).
    const SeriesPoints::Break* gap = points.MissingAt(at);
    return Drawn(points, gap ? gap->Begin - 1 : at);
}

std::optional<DrawnPoint> DrawnPointAt(const SeriesPoints& points, double t) {
    const std::size_t at = points.LowerBound(t);
    if (at == points.Size())
        return std::nullopt;
    // Missing samples at the time give way to the drawn point after them (the last point is never
    // missing).
    const SeriesPoints::Break* gap = points.MissingAt(at);
    const std::size_t i = gap ? gap->End : at;
    return points.Time(i) == t ? Drawn(points, i) : std::nullopt;
}

std::string ReadoutTimeText(const std::string& label, TDateTime x) {
    const auto parts = DelphiTime::Decode(x);
    if (x == 0.0 || !parts)
        return label + ": ???";
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d.%d", parts->Day, parts->Month, parts->Year,
                  parts->Hour, parts->Minute, parts->Second, parts->Millisecond / 100);
    return label + ": " + text;
}

std::string ReadoutValueText(double value, int decimals) {
    // to_chars always writes '.', whatever locale the desktop sets for printf.
    const int places = decimals >= 0 && decimals <= 2 ? decimals : 3;
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    return std::string(text, result.ptr);
}
