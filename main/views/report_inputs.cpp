/*
 * Formats a recording's base interval, given as a fraction of a day, as hours, minutes, seconds
 * and tenths of a second.
 */
#include "main/views/report_inputs.h"

#include <cmath>
#include <cstdio>

std::string BaseIntervalText(TDateTime interval) {
    const double fraction = interval - std::floor(interval);
    // The modulo turns a fraction that rounds up to a whole day back into zero. For example, 90.5
    // s is 90500 ms, which gives m 1, s 30, tenths 5 and the text "1min30.5".
    const long long totalMs = std::llround(fraction * 86400000.0) % 86400000LL;
    const int h = static_cast<int>(totalMs / 3600000);
    const int m = static_cast<int>(totalMs / 60000 % 60);
    const int s = static_cast<int>(totalMs / 1000 % 60);
    const int tenths = static_cast<int>(totalMs % 1000 / 100);
    char text[40];
    if (h > 0)
        std::snprintf(text, sizeof text, "%dh%02dmin%02d.%01d", h, m, s, tenths);
    else if (m > 0)
        std::snprintf(text, sizeof text, "%dmin%02d.%01d", m, s, tenths);
    else if (s > 0)
        std::snprintf(text, sizeof text, "%d.%01d", s, tenths);
    else
        std::snprintf(text, sizeof text, "0.%01d", tenths);
    return text;
}
