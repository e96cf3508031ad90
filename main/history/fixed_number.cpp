#include "main/history/fixed_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>

char* FormatFixed(char* out, float value, int decimals) {
    static constexpr double Scale[4] = {1.0, 10.0, 100.0, 1000.0};
    // A float has 24 significant bits and 10^3 fits in 7 more, so the scaled value is exact in a
    // double and rounding it to an integer rounds the decimal expansion as printf does.
    const double scaled = std::fabs(static_cast<double>(value)) * Scale[decimals];
    if (!std::isfinite(scaled) || scaled >= 1.0e18)
        return std::to_chars(out, out + 60, static_cast<double>(value), std::chars_format::fixed, decimals).ptr;
    uint64_t units = static_cast<uint64_t>(std::nearbyint(scaled));
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + units % 10);
        units /= 10;
    } while (units != 0 || count <= decimals);
    if (std::signbit(value))
        *out++ = '-';
    while (count > decimals)
        *out++ = digits[--count];
    if (decimals > 0) {
        *out++ = '.';
        while (count > 0)
            *out++ = digits[--count];
    }
    return out;
}
