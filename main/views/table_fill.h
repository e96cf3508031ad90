#pragma once

// Filling one sheet of a table window from a chart window of a stored recording: which samples
// become rows (the reference channel, the chart's visible range, the date filter, the row limit),
// the heading row, the value and alarm cells, and the rows kept for the data report.

#include "main/views/table_rows.h"
#include "main/views/table_texts.h"
#include "platform/delphi_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CDevice;
class Workbook;

// What a fill reads of a chart window.
struct SheetSource {
    std::string Caption;                  // the window's whole caption, UTF-8
    const CDevice* Recording = nullptr;
    int Slots = 20;                       // channel slots of the window: 20 or 10 (16 or 8 for the oldest)
    std::vector<bool> Shown;              // per slot: its series is visible
    std::vector<bool> HasValues;          // per slot: the channel has drawn samples
    std::array<std::uint8_t, 20> Decimals{};  // the window's decimals per slot
    double DataMin = 0, DataMax = 0;      // smallest and largest time over all series
    double AxisMin = 0, AxisMax = 0;      // the time axis as shown
};

// The date-filter dialog: preset with a first and last acquisition; the chosen pair in whole
// seconds, or nothing when it was closed without OK.
class DateFilter {
public:
    virtual ~DateFilter() = default;
    virtual std::optional<std::pair<TDateTime, TDateTime>> Choose(TDateTime first, TDateTime last) = 0;
};

// What tells the two table windows apart, and the user's settings a fill follows.
struct FillSettings {
    bool Oldest = false;             // the table of the oldest generation: no date filter, no alarm
                                     // columns, its own rule for a zoomed chart and row limit
    const TableTexts* Texts = nullptr;
    bool TranslationLoaded = false;  // values are then always text cells
    char DecimalSeparator = '.';     // the desktop's
    bool Alarms = false;             // alarm-state columns (TFormMain::MostraAlarmes)
    DateFilter* Filter = nullptr;    // none: every candidate qualifies
};

// Data rows a sheet holds at most.
inline constexpr int kNewerRowLimit = 16380;
inline constexpr int kOldestRowLimit = 16383;

// The samples a fill looks at: `Count` indexes of the reference channel from `First`.
struct Candidates {
    bool NoSample = false;  // the visible range holds no sample
    bool Zoomed = false;    // the range was cut to the visible part (the user is told where it starts)
    int First = 0;
    int Count = 0;
};
Candidates FindCandidates(const std::vector<TDateTime>& times, int count, const SheetSource& source, bool oldest);

// The reference channel: among shown slots with values, the one with the smallest acquisition
// multiplier (the lowest slot among equals); -1 when none is shown.
int ReferenceSlot(const SheetSource& source);

// A value cell: its text as the sheet and the report show it ("????" for a missing value or one
// that does not convert) and, for every other value, the number it holds, so a spreadsheet that
// opens the workbook reckons with it. The text is the value printed with the slot's decimals; on a
// desktop whose separator is not "." and without a translation its first "." becomes that
// separator and the sheet shows the number in the general format (`ShowsText` false), else the
// sheet shows the printed text.
struct ValueCell {
    std::string Text;
    std::optional<double> Number;
    bool ShowsText = true;
};
ValueCell MakeValueCell(float value, int decimals, bool translationLoaded, char decimalSeparator);

// The alarm cell of a state: nothing (an empty text cell) for -9999.0, else -1, 0 or 1 (0 for any
// other whole state).
std::optional<double> AlarmCellNumber(float state);

// The sheet's name: the caption's part after its last '/' or '\' (UTF-8 as the caption).
std::string SheetNameOf(const std::string& caption);

// The shown slots of the sheet filled last.
struct SheetLayout {
    std::vector<bool> ShownChannels;
    std::vector<std::string> ChannelTags;
    int ShownCount = 0;
};

enum class FillOutcome {
    Filled,     // rows written and kept
    NoSamples,  // the visible range held no sample (the user was told); nothing written
    CutShort,   // something failed midway; the rows written so far are kept (the user was told)
};

// Fills sheet `sheet` of the workbook from the source; the user's messages go through Ui. `rows`
// takes the sheet's rows unless the outcome is NoSamples. The sheet is keyed by the whole caption
// and named as the caption names it; its A1 holds the caption's cp1252 copy, each character cp1252
// cannot hold made '_'.
FillOutcome FillSheet(Workbook& book, int sheet, const SheetSource& source, const FillSettings& settings,
                      SheetLayout& layout, SheetRows& rows);

// The heading row of the current sheet.
void WriteHeader(Workbook& book, const SheetSource& source, const SheetLayout& layout, const FillSettings& settings);
