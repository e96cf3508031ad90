/*
 * Converts engineering values to the numbers a sample record stores, multiplying by a power of ten
 * and keeping the missing value apart, and reports when the result leaves the float or 16-bit
 * range. PowerOfTen serves both these writers and the inline reader ValueFromFile in the header.
 */
#include "main/history/sample_values.h"

#include "main/history/hst_layout.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace hst {
double PowerOfTen(int exponent) {
    // Built once, by repeated multiplication, for exponents 0 to 22, each of which a double holds
    // exactly; negative or larger exponents fall through to std::pow.
    static const auto exact = [] {
        std::array<double, 23> table{};
        double p = 1.0;
        for (double& entry : table) {
            entry = p;
            p *= 10.0;
        }
        return table;
    }();
    if (exponent >= 0 && exponent < static_cast<int>(exact.size()))
        return exact[static_cast<size_t>(exponent)];
    return std::pow(10.0, exponent);
}

std::optional<float> FloatForFile(float value, int decimals) {
    // The missing value and non-finite values pass through unscaled, so the missing value reads
    // back as itself.
    if (value == MissingValue || !std::isfinite(value))
        return value;
    const double scaled = static_cast<double>(value) * PowerOfTen(decimals);
    if (!FitsFloat(scaled))
        return std::nullopt;
    return static_cast<float>(scaled);
}

std::optional<int16_t> Int16ForFile(float value, int decimals) {
    if (value == MissingValue)
        return MissingState;
    const double product = static_cast<double>(value) * PowerOfTen(decimals);
    if (!FitsFloat(product))
        return std::nullopt;
    const double scaled = std::round(product);
    // Checked after rounding: 3276.75 at one decimal gives 32767.5, which rounds away from zero to
    // 32768 and so returns nothing.
    if (!(scaled >= INT16_MIN && scaled <= INT16_MAX))
        return std::nullopt;
    return static_cast<int16_t>(scaled);
}

int16_t StateForFile(float state) {
    // The bound keeps the float below the int64 limit, so the cast is defined; the integer part is
    // then cut to its low 16 bits, so 65537.9 is stored as 1.
    if (!std::isfinite(state) || std::fabs(state) >= 9.2e18f)
        return MissingState;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(state)));
}

}  // namespace hst
