/*
 * Converts between a chart's axis ranges and the text fields of a zoom range dialog. FillFromAxes
 * or FillWithoutChart fill the fields. The Spin functions step one field's text and return nothing
 * when it does not parse. ReadRangeRequest turns the fields back into axes, or into an outcome
 * naming the failing text. Limits pass through FormatGeneral, so they show in the general format
 * with the caller's decimal separator.
 */
#include "main/views/zoom_range.h"

#include "platform/number_text.h"

#include <charconv>
#include <cmath>

const char* const kRangeOrderMessage = "Maximum(to) must be greater than the minimum(from)";

std::string FormatGeneral(double value, int digits, char decimalSeparator) {
    char buffer[64];
    // The general format with a precision picks fixed or scientific notation as printf %g does,
    // with at most `digits` significant digits.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
    std::string text(buffer, end);
    // "1.2346e+05" -> "1.2346E5", "1e-06" -> "1E-6"
    if (const auto e = text.find('e'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        // stoi drops the exponent's plus sign and leading zeros.
        const int exponent = std::stoi(text.substr(e + 1));
        text = mantissa + "E" + std::to_string(exponent);
    }
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text[dot] = decimalSeparator;
    return text;
}

void FillFromAxes(ZoomRangeFields& fields, const ChartAxes& axes, RangeChartKind kind, char decimalSeparator) {
    fields.InitialDate = DelphiTime::DateToStr(axes.Bottom.Min);
    fields.InitialTime = DelphiTime::TimeToStr(axes.Bottom.Min);
    fields.FinishDate = DelphiTime::DateToStr(axes.Bottom.Max);
    fields.FinishTime = DelphiTime::TimeToStr(axes.Bottom.Max);
    // Monitor charts get 15 significant digits and others get 5. Both limits pass through float,
    // so 0.1 with 15 digits shows as 0.100000001490116.
    const int digits = kind == RangeChartKind::Monitor ? 15 : 5;
    fields.LowLimit = FormatGeneral(static_cast<float>(axes.Left.Min), digits, decimalSeparator);
    fields.HighLimit = FormatGeneral(static_cast<float>(axes.Left.Max), digits, decimalSeparator);
}

void FillWithoutChart(ZoomRangeFields& fields, TDateTime now) {
    // The range runs from the day before now to now, both at now's time of day.
    fields.InitialDate = DelphiTime::DateToStr(now - 1.0);
    fields.InitialTime = DelphiTime::TimeToStr(now);
    fields.FinishDate = DelphiTime::DateToStr(now);
    fields.FinishTime = DelphiTime::TimeToStr(now);
}

std::optional<std::string> SpinDate(const std::string& text, int step) {
    const auto date = DelphiTime::StrToDateTime(text);
    if (!date)
        return std::nullopt;
    return DelphiTime::DateToStr(*date + step);
}

std::optional<std::string> SpinTime(const std::string& text, int step) {
    // A time alone reads as a time of 30/12/1899.
    const auto time = DelphiTime::StrToDateTime("30/12/1899 " + text);
    if (!time)
        return std::nullopt;
    // The time is rounded to whole seconds before stepping. Adding 86400 before fmod wraps past
    // midnight, e.g. 00:00:00 stepped by -1 gives 86399 seconds, which is 23:59:59.
    double seconds = std::nearbyint(*time * 86400.0) + step;
    seconds = std::fmod(seconds + 86400.0, 86400.0);
    return DelphiTime::TimeToStr(seconds / 86400.0);
}

std::optional<std::string> SpinLimit(const std::string& text, int step, char decimalSeparator) {
    const auto value = NumberText::ParseFloat(text, decimalSeparator);
    if (!value)
        return std::nullopt;
    // The sum is taken in float and shown with 5 significant digits, e.g. "2.5" with step 1 gives
    // "3.5".
    return FormatGeneral(static_cast<float>(static_cast<float>(*value) + static_cast<float>(step)), 5, decimalSeparator);
}

ZoomRangeRequest ReadRangeRequest(ZoomRangeFields& fields, const ZoomRangeFields& shown, RangeChartKind kind,
                                  char decimalSeparator) {
    // An unreadable limit is replaced in fields by the shown one, so it fails only when the shown
    // text is unreadable too.
    if (!NumberText::ParseFloat(fields.LowLimit, decimalSeparator))
        fields.LowLimit = shown.LowLimit;
    if (!NumberText::ParseFloat(fields.HighLimit, decimalSeparator))
        fields.HighLimit = shown.HighLimit;
    ZoomRangeRequest request;
    const std::string startText = fields.InitialDate + " " + fields.InitialTime;
    const std::string endText = fields.FinishDate + " " + fields.FinishTime;
    const auto start = DelphiTime::StrToDateTime(startText);
    const auto end = DelphiTime::StrToDateTime(endText);
    const auto low = NumberText::ParseFloat(fields.LowLimit, decimalSeparator);
    const auto high = NumberText::ParseFloat(fields.HighLimit, decimalSeparator);
    if (!start || !end) {
        request.Result = ZoomRangeRequest::Outcome::BadDateTime;
        // When both texts fail, the start text is reported.
        request.BadText = !start ? startText : endText;
        return request;
    }
    if (!low || !high) {
        request.Result = ZoomRangeRequest::Outcome::BadNumber;
        request.BadText = !low ? fields.LowLimit : fields.HighLimit;
        return request;
    }
    double lowValue = *low, highValue = *high;
    // File charts compare limits at float precision, so two limits that differ only beyond it
    // count as equal and are refused.
    if (kind == RangeChartKind::File) {
        lowValue = static_cast<float>(lowValue);
        highValue = static_cast<float>(highValue);
    }
    if (lowValue >= highValue) {
        request.Result = ZoomRangeRequest::Outcome::LimitsOutOfOrder;
        return request;
    }
    request.Axes = {{*start, *end}, {lowValue, highValue}};
    return request;
}
