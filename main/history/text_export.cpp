/*
 * Writes a recording as a text table: a header block of labelled device facts, the two heading
 * lines, then one row per time stamp of the channel with the most samples among channels 0 to 15.
 * Each row holds its index, the decoded date and time, and one fixed-width column per requested
 * channel, with blanks where a value is missing. Rows can be limited to a time range whose bounds
 * are cut to whole seconds, and the scan can end at the first stamp past that range.
 */
#include "main/history/text_export.h"

#include "main/device/device.h"
#include "main/history/fixed_number.h"
#include "main/history/history_texts.h"
#include "main/history/hst_file.h"
#include "main/history/hst_layout.h"
#include "platform/path_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every line of the export ends in CR LF, header and rows alike.
constexpr const char* LineEnd = "\r\n";
constexpr size_t RowChannels = 16;  // the rows follow the longest of channels 0 to 15
// Each value is right-aligned in 8 characters and followed by one space, so a missing value takes
// 9 blanks to keep the later columns in place.
constexpr size_t ColumnWidth = 8;

// The result of snprintf is clamped to 0..255: a negative result gives an empty string, and a
// longer one keeps only what the 256-byte buffer holds.
std::string Format(const char* format, auto... args) {
    char text[256];
    const int length = std::snprintf(text, sizeof text, format, args...);
    return std::string(text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

// Leading zero units are dropped: 1 minute 5.3 s gives "1", Minutes, "05.3", Seconds. Tenths
// truncate the milliseconds (350 ms gives 3), and an interval that cannot be decoded gives
// all-zero parts, so "0.0" and Seconds.
std::string IntervalText(TDateTime interval, const HistoryTexts& t) {
    const auto p = DelphiTime::Decode(interval).value_or(DelphiTime::DateTimeParts{});
    const int tenths = p.Millisecond / 100;
    if (p.Hour != 0)
        return Format("%d%s%02d%s%02d.%01d%s", p.Hour, t.Hours.c_str(), p.Minute, t.Minutes.c_str(), p.Second,
                      tenths, t.Seconds.c_str());
    if (p.Minute != 0)
        return Format("%d%s%02d.%01d%s", p.Minute, t.Minutes.c_str(), p.Second, tenths, t.Seconds.c_str());
    if (p.Second != 0)
        return Format("%d.%01d%s", p.Second, tenths, t.Seconds.c_str());
    return Format("0.%01d%s", tenths, t.Seconds.c_str());
}

// Largest sample count among the channels that have a value list, up to CDevice::MaxChannels of
// them; 0 when there are none.
int32_t GreatestCount(const CDevice& device) {
    uint32_t greatest = 0;
    for (size_t k = 0; k < device.Values.size() && k < CDevice::MaxChannels; ++k)
        greatest = std::max(greatest, static_cast<uint32_t>(device.SampleCounts[k]));
    return static_cast<int32_t>(greatest);
}

std::string HeaderBlock(const CDevice& device, const std::string& textPath, const ExportHeading& heading,
                        const HistoryTexts& t) {
    std::string out;
    out += "Plotmira Kelvane - " + t.HistoryFile + LineEnd + LineEnd;
    out += t.Title + ": " + device.Title + LineEnd;
    // The path is first fitted to cp1252 with '_' for characters it cannot hold, so the conversion
    // only sees characters that cp1252 can represent.
    out += t.FileName + ":    " + PathText::ToCp1252(ExportedPathText(textPath)) + LineEnd;
    out += t.FirstAcquisition + ": " + DelphiTime::DateTimeToStr(device.FirstTime) + LineEnd;
    out += t.LastAcquisition + ":   " + DelphiTime::DateTimeToStr(device.LastTime) + LineEnd;
    out += t.BaseIntervalCount + ":       " + std::to_string(GreatestCount(device)) + LineEnd;
    out += t.BaseInterval + ": " + IntervalText(device.BaseInterval, t) + LineEnd;
    out += t.SerialNumber + ":    " + device.SerialNumber + LineEnd;
    // Firmware is read as hundredths: 203 gives "V2.03".
    out += t.FirmwareVersion + Format(": V%1d.%02d", device.Firmware / 100, device.Firmware % 100) + LineEnd + LineEnd;
    out += heading.Columns + LineEnd;
    out += heading.Rule + LineEnd;
    return out;
}

// The first of channels 0 to 15 with the most samples (its times give the rows); none when no
// channel has a time list.
const std::vector<TDateTime>* RowTimes(const CDevice& device) {
    // Only the first 16 time lists are compared. The comparison is strict, so a tie keeps the
    // lower channel: counts 5, 9, 9 choose channel 1.
    const size_t lists = std::min(device.Times.size(), RowChannels);
    if (lists == 0)
        return nullptr;
    size_t longest = 0;
    for (size_t k = 1; k < lists; ++k)
        if (static_cast<uint32_t>(device.SampleCounts[k]) > static_cast<uint32_t>(device.SampleCounts[longest]))
            longest = k;
    return &device.Times[longest];
}

void AppendValue(std::string& row, const CDevice& device, size_t k, size_t i, char separator) {
    const bool has = k < device.Values.size() && i < device.Values[k].size();
    const float value = has ? device.Values[k][i] : hst::MissingValue;
    // A value past the end of its channel's list is treated like a stored MissingValue, so the
    // Decimals entry is never read for it.
    if (value == hst::MissingValue) {
        row.append(ColumnWidth + 1, ' ');
        return;
    }
    // Up to 2 decimals are used as given; any larger setting becomes 3.
    const int decimals = device.Decimals[k] <= 2 ? device.Decimals[k] : 3;
    char digits[64];
    char* const end = FormatFixed(digits, value, decimals);
    const size_t length = static_cast<size_t>(end - digits);
    // Only the first '.' is swapped, so with ',' the text "12.50" becomes "12,50".
    if (char* point = std::find(digits, end, '.'); point != end)
        *point = separator;
    // A value longer than 8 characters is written whole and pushes the following columns to the
    // right.
    if (length < ColumnWidth)
        row.append(ColumnWidth - length, ' ');
    row.append(digits, length);
    row += ' ';
}

// One row into `row`: number, date, time with tenths, then the value columns.
void FormatRow(std::string& row, const CDevice& device, size_t i, TDateTime time, int columns, char separator) {
    const auto p = DelphiTime::Decode(time).value_or(DelphiTime::DateTimeParts{});
    // The number is the stamp's index in the row-time list, not a count of the rows written, so a
    // range keeps the original numbering. Beyond 9999 the field grows past 4 digits.
    row = Format("%04d %02d/%02d/%04d %02d:%02d:%02d.%01d ", static_cast<int>(i), p.Day, p.Month, p.Year, p.Hour,
                 p.Minute, p.Second, p.Millisecond / 100);
    // Columns beyond the channels that exist come out blank through AppendValue.
    for (size_t k = 0; k < static_cast<size_t>(columns); ++k)
        AppendValue(row, device, k, i, separator);
    row += LineEnd;
}

}  // namespace

void ReplaceFirstChar(std::string& text, char from, char to) {
    if (const auto at = text.find(from); at != std::string::npos)
        text[at] = to;
}

void WriteTextExport(OutputFile& out, const CDevice& device, const std::string& textPath, const ExportHeading& heading,
                     const HistoryTexts& texts, const TextExportRules& rules) {
    // The header is written even when no rows follow.
    out.Write(HeaderBlock(device, textPath, heading, texts));
    const std::vector<TDateTime>* times = RowTimes(device);
    if (!times)
        return;
    // The bounds are read only when a range is set; the zeros are otherwise never compared.
    const TDateTime from = rules.Rows ? DelphiTime::CutToWholeSeconds(rules.Rows->From) : 0;
    const TDateTime to = rules.Rows ? DelphiTime::CutToWholeSeconds(rules.Rows->To) : 0;
    std::string row;
    for (size_t i = 0; i < times->size(); ++i) {
        const TDateTime t = (*times)[i];
        if (rules.Rows) {
            // With StopAfterTo the first stamp past `to` ends the loop, so later stamps that fall
            // back into the range are not written. Without it every stamp is tested.
            if (t > to && rules.Rows->StopAfterTo)
                break;
            // Both bounds are inclusive, but stamps keep their tenths: with To at 10:00:00.7, cut
            // to 10:00:00, a stamp at 10:00:00.5 is skipped.
            if (t < from || t > to)
                continue;
        }
        // The one row string is reused for every row; FormatRow overwrites it each time.
        FormatRow(row, device, i, t, rules.Columns, rules.DecimalSeparator);
        out.Write(row);
    }
}

std::string ExportedPathText(const std::string& textPath) { return PathText::FittedToCp1252(textPath, '_'); }
