#pragma once

#include "platform/delphi_time.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The data report's one template, laid out on A4 portrait pages without any drawing: the title part
// from the first page on, one data line per table row under the column heads of each page it is on,
// the signature after the last row and "[Page#] of [TotalPages#]" at the foot of every page. A page
// holds what fits above its footer and the rest goes on the next: the description a line at a time,
// the information and the chart sections whole. The renderer only draws what this gives. The
// report's data are cp1252 texts, as the files, the settings and the dialog's fields keep them, save
// the description: only printed, it is UTF-8 and whole. What the pages print is UTF-8.
// Positions and sizes are millimetres from the paper's top left corner.

// One row of a data table as the sheet shows it (strInterfaceAmostraHistorico).
struct ReportRow {
    std::string TimeStamp;            // the date cell and the time cell joined by one blank
    std::vector<std::string> Values;  // the value cells in column order, as shown
};

// What the report prints. The typed texts (organisation, title, description, author) print as typed:
// only the template's own fields take variables.
struct ReportData {
    std::string Organisation;
    std::string Title;
    std::string Description;  // UTF-8, lines separated by '\n'
    std::string Author;
    std::string LogoPath;          // a picture the renderer can load, or empty for none
    std::string ChartPicturePath;  // likewise

    std::string InfoHeading = "Informa\xE7\xF5" "es";
    std::string ChartHeading = "Gr\xE1" "fico";
    std::string CountLabel = "Numero de Registros:";
    std::string IntervalLabel = "Intervalo entre registros:";
    std::string FirstLabel = "Data Inicial:";
    std::string LastLabel = "Data Final:";
    std::string IntervalText;       // base interval text followed by "seg"
    std::string FirstAcquisition;   // date and time texts
    std::string LastAcquisition;

    std::array<std::string, 8> Heads{};  // the eight value column heads; empty ones print nothing
    std::vector<ReportRow> Rows;
    TDateTime PreparedAt = 0;  // "[Date]" and "[Time]"
};

enum class ReportFont { Normal, Bold, Heading, Data };
enum class ReportAlign { Left, Centre, Right };

struct ReportObject {
    std::string Name;  // the template object ("Memo19", "Picture2")
    double X = 0, Y = 0, W = 0, H = 0;
    bool IsPicture = false;
    std::string Text;         // final text in UTF-8, lines separated by '\n'
    std::string PicturePath;  // pictures
    bool KeepAspect = false;  // pictures: fit keeping the aspect ratio, else stretch
    ReportFont Font = ReportFont::Normal;
    ReportAlign Align = ReportAlign::Left;
};

struct ReportPage {
    std::vector<ReportObject> Objects;
    // The object of a name on this page, or null.
    const ReportObject* Find(std::string_view name) const;
};

struct ReportDocument {
    static constexpr double PageWidth = 210.0;
    static constexpr double PageHeight = 297.0;
    static constexpr double MarginLeft = 5.0, MarginRight = 5.0, MarginTop = 10.0, MarginBottom = 5.0;
    std::vector<ReportPage> Pages;
};

// The point size of each font and the advance of one character of the monospaced font in mm.
double ReportPointSize(ReportFont font);
double ReportCharWidth(ReportFont font);

// The value of a report variable for record k of the rows (frxReport3GetValue), the name compared
// without regard to case: "TimeStamp", and "Canal1" to "Canal8" (empty when the record holds fewer
// values). Nothing for any other name, or for a record that does not exist.
std::optional<std::string> ReportVariable(const std::vector<ReportRow>& rows, std::size_t k, std::string_view name);

// Replaces every "[name]" of a template text for which `value` answers; the others stay.
template <class Resolve>
std::string ExpandTemplateFields(std::string_view text, Resolve value) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('[', pos);
        const std::size_t close = open == std::string_view::npos ? open : text.find(']', open + 1);
        if (close == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        const std::optional<std::string> v = value(text.substr(open + 1, close - open - 1));
        out.append(v ? *v : std::string(text.substr(open, close - open + 1)));
        pos = close + 1;
    }
    return out;
}

// Breaks a UTF-8 text into the lines a box of `columns` columns of the monospaced font shows: at its
// own line ends, then at the last blank that fits, or inside a word longer than the box. A character
// takes one column, a wide one (CJK, fullwidth forms) two, as its glyph is about twice as wide.
std::vector<std::string> WrapText(std::string_view text, std::size_t columns);

ReportDocument LayOutReport(const ReportData& data);
