/*
 * Fills one workbook sheet from a chart window's stored recording and keeps a copy of each written
 * row's texts for the report. FillSheet takes its rows from the times of a reference slot,
 * narrowed by FindCandidates to the part of the recording the view shows. For the newer generation
 * it then asks the optional date filter. It writes the date, time and value cells up to the
 * generation's row limit and, where asked, the alarm state columns. A view without samples ends
 * with NoSamples and a message. An exception ends with CutShort, and the rows written so far are
 * kept and marked.
 */
#include "main/views/table_fill.h"

#include "main/device/device.h"
#include "main/history/text_export.h"
#include "main/views/chart_readout.h"
#include "main/views/workbook.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/path_text.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace {

// Widths passed to SetColumnWidth for the date and time columns and for the value columns; column
// 1, the key, gets width 0.
constexpr int kDateTimeWidth = 2560;
constexpr int kValueWidth = 2304;

QString Q(const std::string& cp1252) { return Cp1252::ToQString(cp1252); }

// A message that begins with the chart window's caption, as the window shows it.
QString AboutWindow(const SheetSource& source, const std::string& cp1252) {
    // The caption goes through PathText::ToWidget, while the rest of the message is converted from
    // cp1252.
    return PathText::ToWidget(source.Caption) + Q(cp1252);
}

// What tells the sheet from the others, its copy in A1 and its name: the caption whole.
void MarkSheet(Workbook& book, int sheet, const SheetSource& source) {
    // Run on both the filled and the cut-short path, so SheetCaption finds the sheet held either
    // way.
    book.SetKey(source.Caption);
    book.SetText(1, 1, source.Caption);
    book.SetSheetName(sheet, SheetNameOf(source.Caption));
}

std::string DateCell(const DelphiTime::DateTimeParts& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", p.Day, p.Month, p.Year);
    return text;
}

// Tenths only, truncated: 9 h 7 min 3 s 450 ms gives "09:07:03.4".
std::string TimeCell(const DelphiTime::DateTimeParts& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%01d", p.Hour, p.Minute, p.Second, p.Millisecond / 100);
    return text;
}

// "<label>: dd/mm/yyyy hh:nn:ss.d"
std::string StampLine(const std::string& label, TDateTime t) { return ReadoutTimeText(label, t); }

// A slot past the end of Shown counts as not shown.
bool SlotShown(const SheetSource& source, int slot) {
    return slot < static_cast<int>(source.Shown.size()) && source.Shown[static_cast<std::size_t>(slot)];
}

// The recording must hold values for the slot. A HasValues vector too short to cover the slot does
// not exclude it; only an explicit false does.
bool SlotHasValues(const SheetSource& source, int slot) {
    const CDevice& r = *source.Recording;
    return slot < static_cast<int>(r.Values.size()) && !r.Values[static_cast<std::size_t>(slot)].empty() &&
           (slot >= static_cast<int>(source.HasValues.size()) || source.HasValues[static_cast<std::size_t>(slot)]);
}

// The value of a slot at a sample index; a channel shorter than the reference has none there.
float ValueAt(const CDevice& r, int slot, int i) {
    const auto& values = r.Values[static_cast<std::size_t>(slot)];
    // The usable length is the smaller of the stored values and the slot's sample count. With 10
    // values and a count of 8, index 9 yields MissingValue.
    const int count = std::min<int>(static_cast<int>(values.size()), r.SampleCounts[static_cast<std::size_t>(slot)]);
    return i < count ? values[static_cast<std::size_t>(i)] : CDevice::MissingValue;
}

float StateAt(const CDevice& r, int slot, int i) {
    // Bounded by the states vector's size alone, not by SampleCounts.
    const auto& states = r.States[static_cast<std::size_t>(slot)];
    return i < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(i)] : CDevice::MissingValue;
}

}  // namespace

std::string SheetNameOf(const std::string& caption) {
    // The part after the last '/' or '\\', so "a/b\\c" gives "c"; a trailing separator gives an
    // empty name.
    const auto cut = caption.find_last_of("/\\");
    return cut == std::string::npos ? caption : caption.substr(cut + 1);
}

// The shown slot with values whose multiplier is smallest; a tie keeps the lower slot, and -1
// means no slot qualifies.
int ReferenceSlot(const SheetSource& source) {
    int best = -1;
    for (int slot = 0; slot < source.Slots; ++slot) {
        if (!SlotShown(source, slot) || !SlotHasValues(source, slot))
            continue;
        if (best < 0 || source.Recording->Multipliers[static_cast<std::size_t>(slot)] <
                            source.Recording->Multipliers[static_cast<std::size_t>(best)])
            best = slot;
    }
    return best;
}

// s becomes the first sample at or after AxisMin and e the first at or after AxisMax. The scan
// stops once both are found.
Candidates FindCandidates(const std::vector<TDateTime>& times, int count, const SheetSource& source, bool oldest) {
    Candidates c;
    c.Count = count;
    const double amin = source.AxisMin, amax = source.AxisMax;
    int s = -1, e = -1;
    for (int i = 0; i < count && (s < 0 || e < 0); ++i) {
        const double t = times[static_cast<std::size_t>(i)];
        if (s < 0 && t >= amin)
            s = i;
        if (e < 0 && t >= amax)
            e = i;
    }
    if (s >= 0) {
        // The first sample in view, cut to whole seconds, still lies past AxisMax, so the view
        // holds nothing.
        if (DelphiTime::CutToWholeSeconds(times[static_cast<std::size_t>(s)]) > amax) {
            c.NoSample = true;
            c.Count = 0;
            return c;
        }
    } else {
        s = 0;
    }
    // No sample reaches AxisMax: e falls back to the last sample before it, or 0.
    if (e < 0) {
        e = 0;
        for (int i = count - 1; i >= 0; --i)
            if (times[static_cast<std::size_t>(i)] < amax) {
                e = i;
                break;
            }
    }
    // A bound differing from the data's bound means the user moved that side of the view.
    const bool leftMoved = source.DataMin != amin;
    const bool rightMoved = source.DataMax != amax;
    const int span = e - s + 1;
    // The newer generation zooms when either side moved and the span is not the whole recording.
    // The oldest generation zooms only when both sides moved.
    if (!oldest) {
        if ((leftMoved || rightMoved) && span < count) {
            c.First = s;
            c.Count = span;
            c.Zoomed = true;
        }
    } else if (leftMoved && rightMoved && span < count) {
        c.First = s;
        c.Count = span;
        c.Zoomed = true;
    } else if (rightMoved && span < count && e - s > 0) {
        c.Count = e - s;
    }
    return c;
}

// ShowsText is true when the cell keeps a '.' text or the parse failed. A value shown with the
// chosen separator that parses gets ShowsText false, and FillSheet then passes no text beside the
// number.
ValueCell MakeValueCell(float value, int decimals, bool translationLoaded, char decimalSeparator) {
    if (value == CDevice::MissingValue)
        return {"????", std::nullopt};
    std::string text = ReadoutValueText(value, decimals);
    if (translationLoaded || decimalSeparator == '.')
        return {text, NumberText::ParseFloat(text, '.'), true};
    // Only the first '.' is swapped for the local separator before parsing with it.
    ReplaceFirstChar(text, '.', decimalSeparator);
    const auto number = NumberText::ParseFloat(text, decimalSeparator);
    if (!number)
        return {"????", std::nullopt, true};
    return {text, number, false};
}

std::optional<double> AlarmCellNumber(float state) {
    if (state == CDevice::MissingValue)
        return std::nullopt;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(state));
    const double f = std::strtod(text, nullptr);
    return f >= -1 && f <= 1 ? f : 0.0;
}

// Row 1 holds the date and time heads in columns 2 and 3 and the shown slots' tags from column 4
// on, with blank column headings.
void WriteHeader(Workbook& book, const SheetSource& source, const SheetLayout& layout, const FillSettings& settings) {
    const TableTexts& texts = *settings.Texts;
    book.SetTopLeftText("#");
    book.SetText(1, 2, Cp1252::ToUtf8(texts[TableMsg::Date]));
    book.SetText(1, 3, Cp1252::ToUtf8(texts[TableMsg::Time]));
    book.SetColumnHeading(2, " ");
    book.SetColumnHeading(3, " ");
    int col = 4;
    for (int slot = 0; slot < source.Slots; ++slot)
        if (layout.ShownChannels[static_cast<std::size_t>(slot)]) {
            book.SetText(1, col, Cp1252::ToUtf8(layout.ChannelTags[static_cast<std::size_t>(slot)]));
            book.SetColumnHeading(col, " ");
            ++col;
        }
    book.SetColumnWidth(1, 0);
    book.SetColumnWidth(2, kDateTimeWidth);
    book.SetColumnWidth(3, kDateTimeWidth);
    if (!layout.ShownChannels.empty() && !layout.ShownChannels[0])
        for (int c = 4; c <= layout.ShownCount + 4; ++c)
            book.SetColumnWidth(c, kValueWidth);
    // Alarm heads are written for shown slots below 8, whatever settings.Alarms says; the oldest
    // generation gets none.
    if (settings.Oldest)
        return;
    for (int slot = 0; slot < std::min(8, source.Slots); ++slot)
        if (layout.ShownChannels[static_cast<std::size_t>(slot)]) {
            // Alarm columns sit after the value columns, offset by the slot index, not by the
            // count of shown slots.
            const int alarmCol = layout.ShownCount + 4 + slot;
            book.SetText(1, alarmCol, "Alm. " + std::to_string(slot + 1));
            book.SetColumnHeading(alarmCol, " ");
        }
}

FillOutcome FillSheet(Workbook& book, int sheet, const SheetSource& source, const FillSettings& settings,
                      SheetLayout& layout, SheetRows& rows) {
    const TableTexts& texts = *settings.Texts;
    const CDevice& r = *source.Recording;
    book.SetSheet(sheet);
    // The sheet is reset before the no-sample check, so a NoSamples return leaves it empty.
    book.Reset();
    layout = {};
    layout.ShownChannels.assign(static_cast<std::size_t>(source.Slots), false);
    layout.ChannelTags.assign(static_cast<std::size_t>(source.Slots), std::string());
    for (int slot = 0; slot < source.Slots; ++slot)
        if (SlotShown(source, slot)) {
            layout.ShownChannels[static_cast<std::size_t>(slot)] = true;
            layout.ChannelTags[static_cast<std::size_t>(slot)] = r.Tags[static_cast<std::size_t>(slot)];
            ++layout.ShownCount;
        }

    const int reference = ReferenceSlot(source);
    const std::vector<TDateTime> noTimes;
    // An empty vector gives `times` something to refer to when no slot qualifies; n is then 0.
    const auto& times = reference >= 0 ? r.Times[static_cast<std::size_t>(reference)] : noTimes;
    const int n = reference >= 0 ? std::min<int>(r.SampleCounts[static_cast<std::size_t>(reference)],
                                                 static_cast<int>(times.size()))
                                 : 0;
    Candidates candidates;
    if (n > 0) {
        candidates = FindCandidates(times, n, source, settings.Oldest);
        if (candidates.NoSample) {
            Ui::Get().Information(Q(texts[TableMsg::Attention]), AboutWindow(source, ": " + texts[TableMsg::NoSamples]));
            return FillOutcome::NoSamples;
        }
    }
    const int limit = settings.Oldest ? kOldestRowLimit : kNewerRowLimit;

    rows = {};
    rows.Caption = source.Caption;
    for (int slot = 0; slot < source.Slots; ++slot)
        if (layout.ShownChannels[static_cast<std::size_t>(slot)] && SlotHasValues(source, slot))
            rows.Heads.push_back(layout.ChannelTags[static_cast<std::size_t>(slot)]);

    int written = 0;
    try {
        // The filter's whole seconds are compared with the sample times cut to the second, so the
        // last second of the range keeps its samples.
        std::optional<std::pair<TDateTime, TDateTime>> range;
        bool filtered = false;
        // Only the newer generation with samples asks the filter, and it does so before the header
        // is written. No answer leaves `range` empty, and every row is then skipped.
        if (!settings.Oldest && settings.Filter && n > 0) {
            filtered = true;
            range = settings.Filter->Choose(source.AxisMin, source.AxisMax);
        }
        // A zoomed view: the user is told where its rows start, once the filter was answered.
        if (candidates.Zoomed)
            Ui::Get().Message(Ui::Icon::None, QString(), Q(StampLine(texts[TableMsg::FirstAcquisition], source.AxisMin)));
        WriteHeader(book, source, layout, settings);
        const int channels = static_cast<int>(r.Values.size());
        book.SetMaxCol(layout.ShownCount + 3 + (settings.Alarms && !settings.Oldest ? channels : 0));

        std::vector<int> sampleOfRow;
        // Room for the most rows the limit allows. Filtering can leave fewer, so the extent is set
        // again after the loop.
        const auto expected = static_cast<std::size_t>(std::min(candidates.Count, limit));
        sampleOfRow.reserve(expected);
        rows.Rows.reserve(expected);
        book.SetMaxRow(1 + static_cast<int>(expected));  // room for the rows at once; set exactly below
        // Counts rows that passed the filter but came after the limit; they trigger the warning.
        int leftOut = 0;
        for (int i = candidates.First; i < candidates.First + candidates.Count; ++i) {
            const TDateTime t = times[static_cast<std::size_t>(i)];
            if (filtered) {
                const TDateTime cut = DelphiTime::CutToWholeSeconds(t);
                if (!range || cut < range->first || cut > range->second)
                    continue;
            }
            if (written >= limit) {
                ++leftOut;
                continue;
            }
            // Data start at row 2 under the header row.
            const int row = written + 2;
            // A time that cannot be decoded prints default parts rather than stopping the fill.
            const auto parts = DelphiTime::Decode(t).value_or(DelphiTime::DateTimeParts{});
            strInterfaceAmostraHistorico record;
            record.Values.reserve(rows.Heads.size());
            const std::string date = DateCell(parts), time = TimeCell(parts);
            book.SetText(row, 2, date);
            book.SetText(row, 3, time);
            record.TimeStamp = date + " " + time;
            int col = 4;
            for (int slot = 0; slot < source.Slots; ++slot) {
                if (!layout.ShownChannels[static_cast<std::size_t>(slot)] || !SlotHasValues(source, slot))
                    continue;
                const ValueCell cell = MakeValueCell(ValueAt(r, slot, i), source.Decimals[static_cast<std::size_t>(slot)],
                                                     settings.TranslationLoaded, settings.DecimalSeparator);
                if (cell.Number)
                    book.SetNumber(row, col, *cell.Number, cell.ShowsText ? cell.Text : std::string());
                else
                    book.SetText(row, col, cell.Text);
                record.Values.push_back(cell.Text);
                ++col;
            }
            rows.Rows.push_back(std::move(record));
            // Keeps the sample index behind each written row, since the filter and the limit make
            // rows and samples differ.
            sampleOfRow.push_back(i);
            ++written;
        }
        book.SetMaxRow(1 + written);
        if (leftOut > 0) {
            std::string warning = texts[TableMsg::TooManyRows];
            // For the oldest generation the warning adds the view's start and the time of the last
            // row written.
            if (settings.Oldest)
                warning += "\n\n" + StampLine(texts[TableMsg::FirstAcquisition], source.AxisMin) + "\n" +
                           StampLine(texts[TableMsg::LastAcquisition], times[static_cast<std::size_t>(sampleOfRow.back())]);
            Ui::Get().Warning(Q(texts[TableMsg::Attention]), Q(warning));
        }

        // Walks every channel of the recording, not only the shown ones. A channel without states
        // gets an empty cell; a hidden channel with states is left untouched.
        if (settings.Alarms && !settings.Oldest)
            for (int w = 0; w < written; ++w)
                for (int slot = 0; slot < channels; ++slot) {
                    const int col = layout.ShownCount + 4 + slot;
                    const bool hasStates = !r.States[static_cast<std::size_t>(slot)].empty();
                    if (!hasStates) {
                        book.SetText(w + 2, col, "");
                        continue;
                    }
                    if (!SlotShown(source, slot))
                        continue;
                    // The state is looked up at the row's sample index, not at its row.
                    const auto number = AlarmCellNumber(StateAt(r, slot, sampleOfRow[static_cast<std::size_t>(w)]));
                    if (number)
                        book.SetNumber(w + 2, col, *number);
                    else
                        book.SetText(w + 2, col, "");
                }

        MarkSheet(book, sheet, source);
        book.SetMinCol(2);
        return FillOutcome::Filled;
    } catch (const std::exception& error) {
        // A record can be pushed before `written` grows, so the rows are cut back to match the
        // sheet's extent.
        if (rows.Rows.size() > static_cast<std::size_t>(written))
            rows.Rows.resize(static_cast<std::size_t>(written));
        book.SetMaxRow(1 + written);
        MarkSheet(book, sheet, source);
        Ui::Get().Warning(Q(texts[TableMsg::Attention]),
                          AboutWindow(source, Cp1252::FromUtf8(": a tabela ficou incompleta (")) +
                              QString::fromUtf8(error.what()) + ").");
        return FillOutcome::CutShort;
    }
}
