/*
 * Arithmetic of a live chart: the window span in seconds and points, the points to trim, the
 * scaling, the value text and a padded value axis.
 */
#include "main/monitor/live_chart_math.h"

#include "main/history/sample_values.h"

#include <algorithm>
#include <charconv>

int WindowSeconds(TDateTime windowSize) {
    const auto parts = DelphiTime::Decode(windowSize);
    if (!parts)
        return 0;
    return parts->Hour * 3600 + parts->Minute * 60 + parts->Second;
}

int MaxPointsFor(TDateTime windowSize, int periodMs) {
    const unsigned period = static_cast<unsigned>(std::max(periodMs, 1));
    // Example: a one-minute window (60 s) at 250 ms keeps 60 * 1000 / 250 = 240 points.
    return static_cast<int>(static_cast<unsigned>(WindowSeconds(windowSize)) * 1000u / period);
}

// A negative maxPoints counts as 0, so every point goes.
int PointsToDrop(int count, int maxPoints) { return count > maxPoints ? count - std::max(maxPoints, 0) : 0; }

double DisplayedValue(float raw, int decimals) { return raw / hst::PowerOfTen(decimals); }

std::string PenValueText(double value, int decimals) {
    const int places = decimals >= 0 && decimals <= 2 ? decimals : 3;
    char text[400];  // room for any double in fixed notation
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places).ptr;
    return std::string(text, end);
}

ValueAxis FitValueAxis(double lowest, double highest) {
    const double margin = 0.1 * (highest - lowest);
    // Example: values 0 to 50 give a margin of 5 and an axis of -7 to 57; equal values give only
    // the 2 on each side.
    return {lowest - margin - 2.0, highest + margin + 2.0};
}
