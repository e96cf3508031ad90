#include "main/views/report_layout.h"

#include "platform/cp1252.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
// Liberation Mono, like the font it stands in for, advances every character by 0.6 em.
constexpr double kMonoAdvance = 0.6;

constexpr double kLeft = ReportDocument::MarginLeft;
constexpr double kTop = ReportDocument::MarginTop;
constexpr double kWidth = ReportDocument::PageWidth - ReportDocument::MarginLeft - ReportDocument::MarginRight;
constexpr double kBottom = ReportDocument::PageHeight - ReportDocument::MarginBottom;

constexpr double kStampWidth = 40.0;
constexpr double kValueWidth = (kWidth - kStampWidth) / 8.0;
constexpr double kRowHeight = 4.5;
constexpr double kHeaderHeight = 6.0;
constexpr double kPageFooterHeight = 6.0;
constexpr double kPageFooterTop = kBottom - kPageFooterHeight;
constexpr double kFooterHeight = 22.0;
constexpr double kChartHeight = 100.0;
const std::string kRule(105, '_');

double LineHeight(ReportFont font) { return ReportPointSize(font) * kMmPerPoint * 1.3; }

// The columns a character takes in the monospaced font: two for the wide characters of the East
// Asian scripts and the pictographs, whose glyphs (from a CJK font) are about one em wide against the
// 0.6 em of the others.
std::size_t ColumnsOf(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                      (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) ||
                      (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

// What a page prints of a cp1252 text of the report's data.
std::string Printed(std::string_view cp1252) { return Cp1252::ToUtf8(cp1252); }

ReportObject Text(std::string name, double x, double y, double w, double h, std::string text,
                  ReportFont font = ReportFont::Normal, ReportAlign align = ReportAlign::Left) {
    ReportObject object;
    object.Name = std::move(name);
    object.X = x;
    object.Y = y;
    object.W = w;
    object.H = h;
    object.Text = std::move(text);
    object.Font = font;
    object.Align = align;
    return object;
}

ReportObject Picture(std::string name, double x, double y, double w, double h, const std::string& path, bool keepAspect) {
    ReportObject object = Text(std::move(name), x, y, w, h, {});
    object.IsPicture = true;
    object.PicturePath = path;
    object.KeepAspect = keepAspect;
    return object;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\n" : "") + lines[i];
    return out;
}

// Places the bands of the report down its pages: a band goes below the one before it when it fits
// above the page's footer, else at the top of the next page. A page holds what fits.
class PageFlow {
public:
    explicit PageFlow(ReportDocument& document) : document_(document) { NextPage(); }

    ReportPage& Page() { return document_.Pages.back(); }
    std::size_t PageNumber() const { return document_.Pages.size(); }
    double Room() const { return kPageFooterTop - y_; }
    bool Fits(double height) const { return height <= Room() + kSlack; }

    void NextPage() {
        document_.Pages.emplace_back();
        y_ = kTop;
    }

    // The top of a band of `height`: here when it fits, else on the next page (a band taller than a
    // page starts a page of its own). The band's room is taken.
    double Take(double height) {
        if (!Fits(height) && y_ > kTop)
            NextPage();
        const double top = y_;
        y_ += height;
        return top;
    }

private:
    static constexpr double kSlack = 1e-9;
    ReportDocument& document_;
    double y_ = kTop;
};

// The head of the report title: date and time, organisation, title and logo, ruled off below.
void AddTitleHead(const ReportData& data, PageFlow& flow) {
    const double line = LineHeight(ReportFont::Normal);
    const double top = flow.Take(18 + line + 1);
    auto& o = flow.Page().Objects;
    auto field = [&](std::string_view name) -> std::optional<std::string> {
        if (Cp1252::EqualsIgnoreCase(name, "Date"))
            return DelphiTime::DateToStr(data.PreparedAt);
        if (Cp1252::EqualsIgnoreCase(name, "Time"))
            return DelphiTime::TimeToStr(data.PreparedAt);
        return std::nullopt;
    };
    o.push_back(Text("Memo1", kLeft, top, 30, line, Printed(ExpandTemplateFields("[Date]", field))));
    o.push_back(Text("Memo2", kLeft, top + line, 30, line, Printed(ExpandTemplateFields("[Time]", field))));
    o.push_back(Text("Memo20", kLeft + 32, top, 112, LineHeight(ReportFont::Bold), Printed(data.Organisation), ReportFont::Bold));
    o.push_back(Text("Memo19", kLeft + 32, top + 7, 112, LineHeight(ReportFont::Heading), Printed(data.Title), ReportFont::Heading));
    if (!data.LogoPath.empty())
        o.push_back(Picture("Picture1", kLeft + kWidth - 50, top, 50, 17.4, data.LogoPath, true));
    o.push_back(Text("Memo27", kLeft, top + 18, kWidth, line, kRule));
}

// The description, wrapped to the page's width: the lines that fit on a page go there, the rest
// continue at the top of the next.
void AddDescription(const ReportData& data, PageFlow& flow) {
    const double line = LineHeight(ReportFont::Normal);
    const auto columns = static_cast<std::size_t>(kWidth / ReportCharWidth(ReportFont::Normal));
    const std::vector<std::string> lines = WrapText(data.Description, columns);
    std::size_t next = 0;
    do {
        if (!flow.Fits(line))
            flow.NextPage();
        const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor(flow.Room() / line + 1e-9)));
        const std::size_t count = std::min(fit, lines.size() - next);
        const std::vector<std::string> part(lines.begin() + static_cast<std::ptrdiff_t>(next),
                                            lines.begin() + static_cast<std::ptrdiff_t>(next + count));
        const double height = static_cast<double>(count) * line;
        flow.Page().Objects.push_back(Text("Memo21", kLeft, flow.Take(height), kWidth, height, JoinLines(part)));
        next += count;
    } while (next < lines.size());
}

// The information section: the number of rows, the interval and the first and last acquisition.
void AddInformation(const ReportData& data, PageFlow& flow) {
    const double line = LineHeight(ReportFont::Normal);
    const double bold = LineHeight(ReportFont::Bold);
    double y = flow.Take(1 + line + bold + 1.5 + 4 * line + 1) + 1;
    auto& o = flow.Page().Objects;
    o.push_back(Text("Memo26", kLeft, y, kWidth, line, kRule));
    o.push_back(Text("Memo39", kLeft, y + line + 0.5, kWidth, bold, Printed(data.InfoHeading), ReportFont::Bold));
    y += line + bold + 1.5;
    const std::pair<const char*, const char*> names[] = {{"Memo29", "Memo31"}, {"Memo32", "Memo33"}, {"Memo34", "Memo35"}, {"Memo36", "Memo37"}};
    const std::string values[] = {std::to_string(data.Rows.size()), data.IntervalText, data.FirstAcquisition, data.LastAcquisition};
    const std::string labels[] = {data.CountLabel, data.IntervalLabel, data.FirstLabel, data.LastLabel};
    for (int i = 0; i < 4; ++i) {
        o.push_back(Text(names[i].first, kLeft, y, 60, line, Printed(labels[i])));
        o.push_back(Text(names[i].second, kLeft + 62, y, kWidth - 62, line, Printed(values[i])));
        y += line;
    }
}

// The chart section: its heading and the chart picture, whole on one page.
void AddChart(const ReportData& data, PageFlow& flow) {
    const double line = LineHeight(ReportFont::Normal);
    const double bold = LineHeight(ReportFont::Bold);
    const double y = flow.Take(line + bold + 2 + kChartHeight + 3);
    auto& o = flow.Page().Objects;
    o.push_back(Text("Memo28", kLeft, y, kWidth, line, kRule));
    o.push_back(Text("Memo38", kLeft, y + line + 0.5, kWidth, bold, Printed(data.ChartHeading), ReportFont::Bold));
    if (!data.ChartPicturePath.empty())
        o.push_back(Picture("Picture2", kLeft, y + line + bold + 2, kWidth, kChartHeight, data.ChartPicturePath, false));
}

void AddPageHeader(const ReportData& data, double top, ReportPage& page) {
    page.Objects.push_back(Text("Memo10", kLeft, top, kStampWidth, kHeaderHeight, "TIMESTAMP", ReportFont::Bold));
    for (int i = 0; i < 8; ++i)
        page.Objects.push_back(Text("Memo" + std::to_string(11 + i), kLeft + kStampWidth + i * kValueWidth, top,
                                    kValueWidth, kHeaderHeight, Printed(data.Heads[static_cast<std::size_t>(i)]), ReportFont::Bold));
}

void AddDataRow(const ReportData& data, std::size_t k, double top, ReportPage& page) {
    static const char* const kValueMemos[8] = {"Memo4", "Memo5", "Memo6", "Memo7", "Memo8", "Memo9", "Memo22", "Memo30"};
    auto variable = [&](std::string_view name) { return ReportVariable(data.Rows, k, name); };
    page.Objects.push_back(Text("Memo3", kLeft, top, kStampWidth, kRowHeight,
                                Printed(ExpandTemplateFields("[TimeStamp]", variable)), ReportFont::Data));
    for (int i = 0; i < 8; ++i)
        page.Objects.push_back(Text(kValueMemos[i], kLeft + kStampWidth + i * kValueWidth, top, kValueWidth, kRowHeight,
                                    Printed(ExpandTemplateFields("[Canal" + std::to_string(i + 1) + "]", variable)), ReportFont::Data));
}

void AddFooter(const ReportData& data, double top, ReportPage& page) {
    const double line = LineHeight(ReportFont::Normal);
    page.Objects.push_back(Text("Memo24", kLeft + 60, top + 10, 80, line, std::string(40, '_'), ReportFont::Normal, ReportAlign::Centre));
    page.Objects.push_back(Text("Memo23", kLeft + 60, top + 10 + line, 80, line, Printed(data.Author), ReportFont::Normal, ReportAlign::Centre));
}

}  // namespace

const ReportObject* ReportPage::Find(std::string_view name) const {
    for (const ReportObject& object : Objects)
        if (object.Name == name)
            return &object;
    return nullptr;
}

double ReportPointSize(ReportFont font) {
    switch (font) {
    case ReportFont::Heading: return 13;
    case ReportFont::Bold: return 10;
    case ReportFont::Data: return 8;
    case ReportFont::Normal: break;
    }
    return 9;
}

double ReportCharWidth(ReportFont font) { return ReportPointSize(font) * kMmPerPoint * kMonoAdvance; }

std::optional<std::string> ReportVariable(const std::vector<ReportRow>& rows, std::size_t k, std::string_view name) {
    if (k >= rows.size())
        return std::nullopt;
    const ReportRow& row = rows[k];
    if (Cp1252::EqualsIgnoreCase(name, "TimeStamp"))
        return row.TimeStamp;
    if (name.size() == 6 && Cp1252::EqualsIgnoreCase(name.substr(0, 5), "Canal") && name[5] >= '1' && name[5] <= '8') {
        const auto d = static_cast<std::size_t>(name[5] - '0');
        return d <= row.Values.size() ? row.Values[d - 1] : std::string();
    }
    return std::nullopt;
}

std::vector<std::string> WrapText(std::string_view text, std::size_t columns) {
    std::vector<std::string> lines;
    columns = std::max<std::size_t>(columns, 1);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        const std::u32string chars = QString::fromUtf8(paragraph.data(), static_cast<qsizetype>(paragraph.size())).toStdU32String();
        auto line = [&chars](std::size_t from, std::size_t to) {
            return QString::fromUcs4(chars.data() + from, static_cast<qsizetype>(to - from)).toStdString();
        };
        std::size_t from = 0;
        do {
            // The characters that fit from `from`, and the last blank among them or just after them.
            std::size_t width = 0, fit = from, blank = std::u32string::npos;
            for (; fit < chars.size() && width + ColumnsOf(chars[fit]) <= columns; width += ColumnsOf(chars[fit++]))
                if (chars[fit] == U' ' && fit > from)
                    blank = fit;
            if (fit == chars.size()) {
                lines.push_back(line(from, fit));
                break;
            }
            if (fit > from && chars[fit] == U' ')
                blank = fit;
            if (blank != std::u32string::npos) {
                lines.push_back(line(from, blank));
                from = blank + 1;
            } else {
                fit = std::max(fit, from + 1);  // a character wider than the box takes a line of its own
                lines.push_back(line(from, fit));
                from = fit;
            }
        } while (from < chars.size());
        start = end + 1;
    }
    return lines;
}

ReportDocument LayOutReport(const ReportData& data) {
    ReportDocument document;
    PageFlow flow(document);
    AddTitleHead(data, flow);
    AddDescription(data, flow);
    AddInformation(data, flow);
    AddChart(data, flow);

    // The rows and the signature after them, under the column heads of every page they are on: a
    // band goes where it fits with the heads above it, or to the next page under heads of its own.
    std::size_t headedPage = 0;
    auto place = [&](double height, const auto& add) {
        const bool headed = headedPage == flow.PageNumber();
        if (!flow.Fits(height + (headed ? 0 : kHeaderHeight)))
            flow.NextPage();
        if (headedPage != flow.PageNumber()) {
            AddPageHeader(data, flow.Take(kHeaderHeight), flow.Page());
            headedPage = flow.PageNumber();
        }
        add(flow.Take(height));
    };
    for (std::size_t k = 0; k < data.Rows.size(); ++k)
        place(kRowHeight, [&](double top) { AddDataRow(data, k, top, flow.Page()); });
    place(kFooterHeight, [&](double top) { AddFooter(data, top, flow.Page()); });

    // The page footer needs the page count: a second pass once every page is known.
    const std::string total = std::to_string(document.Pages.size());
    for (std::size_t p = 0; p < document.Pages.size(); ++p) {
        auto field = [&](std::string_view name) -> std::optional<std::string> {
            if (name == "Page#")
                return std::to_string(p + 1);
            if (name == "TotalPages#")
                return total;
            return std::nullopt;
        };
        document.Pages[p].Objects.push_back(Text("Memo25", kLeft + kWidth / 2, kPageFooterTop + 1, kWidth / 2, kPageFooterHeight - 1,
                                                 ExpandTemplateFields("[Page#] of [TotalPages#]", field),
                                                 ReportFont::Normal, ReportAlign::Right));
    }
    return document;
}
