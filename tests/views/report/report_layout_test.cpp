/*
 * Checks the layout that turns ReportData into pages of named objects. Template variables fill
 * only the row fields, and cp1252 texts become UTF-8. Every page carries the heads and a "p of
 * total" footer, and bands stay inside the printable area, clear of each other and in order. Long
 * descriptions wrap by display columns, and the base interval prints as hours, minutes and
 * seconds. Helpers gather objects by name or position for the comparisons, and the Memo names are
 * used as the layout gives them.
 */
#include "report_descriptions.h"

#include "main/views/report_inputs.h"
#include "main/views/report_layout.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gathers the Text of every object with this name, page by page and then in object order, so the
// count also tells how many times a band printed.
std::vector<std::string> Texts(const ReportDocument& document, const std::string& name) {
    std::vector<std::string> texts;
    for (const ReportPage& page : document.Pages)
        for (const ReportObject& object : page.Objects)
            if (object.Name == name)
                texts.push_back(object.Text);
    return texts;
}

ReportData WithRows(std::size_t count) {
    ReportData data;
    for (std::size_t i = 0; i < count; ++i)
        data.Rows.push_back({"01/02/2024 10:00:0" + std::to_string(i % 10) + ".0", {"1.5", "2.5", "3.5"}});
    return data;
}

// Field names match whatever their case. Canal4 to Canal8 are known names the row has no value
// for, so they answer empty. Canal9, an unknown name or a row index past the end answer nullopt.
TEST(ReportVariables, AnswerTheRecordsFieldsWithoutRegardToCase) {
    const std::vector<ReportRow> rows = {{"01/02/2024 10:00:00.0", {"1.0", "????", "3"}}};
    EXPECT_EQ(ReportVariable(rows, 0, "TimeStamp"), "01/02/2024 10:00:00.0");
    EXPECT_EQ(ReportVariable(rows, 0, "timestamp"), "01/02/2024 10:00:00.0");
    EXPECT_EQ(ReportVariable(rows, 0, "Canal2"), "????");
    EXPECT_EQ(ReportVariable(rows, 0, "CANAL3"), "3");
    EXPECT_EQ(ReportVariable(rows, 0, "Canal4"), "");
    EXPECT_EQ(ReportVariable(rows, 0, "Canal8"), "");
    EXPECT_EQ(ReportVariable(rows, 0, "Canal9"), std::nullopt);
    EXPECT_EQ(ReportVariable(rows, 0, "Date"), std::nullopt);
    EXPECT_EQ(ReportVariable(rows, 1, "TimeStamp"), std::nullopt);
}

// The title, description, author and organisation print exactly as typed even when they hold
// bracketed names. Only the row fields are filled: Memo3 the time stamp, Memo6 the third channel
// and Memo7 a channel the row lacks. Memo31 holds the row count and Memo25 the page footer, here
// one row on one page.
TEST(ReportTemplate, OnlyTemplateFieldsTakeVariablesTypedTextsPrintAsTyped) {
    ReportData data = WithRows(1);
    data.Title = "[TimeStamp] [Page#]";
    data.Description = "[Canal1] [Date]";
    data.Author = "[TotalPages#]";
    data.Organisation = "[Time]";
    const ReportDocument document = LayOutReport(data);
    EXPECT_EQ(Texts(document, "Memo19"), std::vector<std::string>{"[TimeStamp] [Page#]"});
    EXPECT_EQ(Texts(document, "Memo21"), std::vector<std::string>{"[Canal1] [Date]"});
    EXPECT_EQ(Texts(document, "Memo23"), std::vector<std::string>{"[TotalPages#]"});
    EXPECT_EQ(Texts(document, "Memo20"), std::vector<std::string>{"[Time]"});
    EXPECT_EQ(Texts(document, "Memo3"), std::vector<std::string>{"01/02/2024 10:00:00.0"});
    EXPECT_EQ(Texts(document, "Memo6"), std::vector<std::string>{"3.5"});
    EXPECT_EQ(Texts(document, "Memo7"), std::vector<std::string>{""});
    EXPECT_EQ(Texts(document, "Memo30"), std::vector<std::string>{""});
    EXPECT_EQ(Texts(document, "Memo31"), std::vector<std::string>{"1"});
    EXPECT_EQ(Texts(document, "Memo25"), std::vector<std::string>{"1 of 1"});
}

// The pages print UTF-8: the cp1252 texts of the files and settings converted, the description,
// typed in any script, whole.
TEST(ReportTemplate, PagesPrintTheCp1252TextsConvertedAndTheDescriptionWhole) {
    ReportData data;
    // The literal is split in two so that the hex escape does not take the following C as one more
    // hex digit.
    data.Rows = {{"01/02/2024 10:00:00.0", {"21,5 \xB0" "C"}}};
    data.Organisation = "Medi\xE7\xE3o";
    data.Title = "Ensaio t\xE9rmico \x80";
    data.Author = "Jo\xE3o";
    data.Heads[0] = "\xC1gua";
    // The description is already UTF-8 and includes a character outside the basic plane. It must
    // print unchanged rather than be converted a second time.
    data.Description = "Описание: 説明 𠮷 Medição";
    const ReportDocument document = LayOutReport(data);
    EXPECT_EQ(Texts(document, "Memo20"), std::vector<std::string>{"Medição"});
    EXPECT_EQ(Texts(document, "Memo19"), std::vector<std::string>{"Ensaio térmico €"});
    EXPECT_EQ(Texts(document, "Memo23"), std::vector<std::string>{"João"});
    EXPECT_EQ(Texts(document, "Memo11"), std::vector<std::string>{"Água"});
    EXPECT_EQ(Texts(document, "Memo4"), std::vector<std::string>{"21,5 °C"});
    // Memo39 and Memo38 are fixed captions of the layout, checked here for being UTF-8 as well.
    EXPECT_EQ(Texts(document, "Memo39"), std::vector<std::string>{"Informações"});
    EXPECT_EQ(Texts(document, "Memo38"), std::vector<std::string>{"Gráfico"});
    EXPECT_EQ(Texts(document, "Memo21"), std::vector<std::string>{"Описание: 説明 𠮷 Medição"});
}

TEST(ReportLayout, PagesHeadsOnEveryPageFooterAfterTheLastRowOnly) {
    // With 0 rows the layout must still make a page; 200 rows force several pages.
    for (std::size_t rows : {0u, 1u, 30u, 200u}) {
        SCOPED_TRACE(rows);
        const ReportDocument document = LayOutReport(WithRows(rows));
        ASSERT_FALSE(document.Pages.empty());
        // Memo3 appears once per row. Memo19 and Memo23 appear once per document, Memo19 on the
        // first page and Memo23 on the last.
        EXPECT_EQ(Texts(document, "Memo3").size(), rows);
        EXPECT_EQ(Texts(document, "Memo23").size(), 1u);
        EXPECT_EQ(Texts(document, "Memo19").size(), 1u);
        EXPECT_NE(document.Pages.front().Find("Memo19"), nullptr);
        EXPECT_NE(document.Pages.back().Find("Memo23"), nullptr);
        const std::string total = std::to_string(document.Pages.size());
        for (std::size_t p = 0; p < document.Pages.size(); ++p) {
            const ReportPage& page = document.Pages[p];
            ASSERT_NE(page.Find("Memo25"), nullptr);
            // The footer numbers pages from 1 against the final total, so every page's footer
            // depends on the page count of the whole layout.
            EXPECT_EQ(page.Find("Memo25")->Text, std::to_string(p + 1) + " of " + total);
            EXPECT_NE(page.Find("Memo10"), nullptr) << "heads on page " << p + 1;
            for (const ReportObject& object : page.Objects) {
                // The 1e-9 slack lets a band sit exactly on a margin despite rounding in
                // floating-point sums.
                EXPECT_GE(object.X, ReportDocument::MarginLeft - 1e-9) << object.Name;
                EXPECT_LE(object.X + object.W, ReportDocument::PageWidth - ReportDocument::MarginRight + 1e-9) << object.Name;
                EXPECT_GE(object.Y, ReportDocument::MarginTop - 1e-9) << object.Name;
                EXPECT_LE(object.Y + object.H, ReportDocument::PageHeight - ReportDocument::MarginBottom + 1e-9) << object.Name;
            }
        }
    }
    // With WithRows, 30 rows and the first page's bands need exactly two pages. This count depends
    // on the row height and the page geometry.
    EXPECT_EQ(LayOutReport(WithRows(30)).Pages.size(), 2u);
    EXPECT_EQ(Texts(LayOutReport(WithRows(0)), "Memo31"), std::vector<std::string>{"0"});
}

// Drops spaces and newlines, so a wrapped description can be compared with the original wherever
// the wrapping broke lines or dropped blanks.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' ' && c != '\n'; });
    return out;
}

// The page and top of the first (or last) object of a name.
std::pair<std::size_t, double> Position(const ReportDocument& document, const std::string& name, bool last = false) {
    // A name that is never found yields (Pages.size(), 0), which sorts after every real position.
    std::pair<std::size_t, double> found{document.Pages.size(), 0};
    for (std::size_t p = 0; p < document.Pages.size(); ++p)
        for (const ReportObject& object : document.Pages[p].Objects)
            if (object.Name == name && (last || found.first == document.Pages.size()))
                found = {p, object.Y};
    return found;
}

bool Overlap(const ReportObject& a, const ReportObject& b) {
    constexpr double slack = 1e-6;
    // The overlap is strict and allows a slack of 1e-6. Boxes that only touch, or overlap by less
    // than that, do not count, so bands laid edge to edge pass.
    return a.X + slack < b.X + b.W && b.X + slack < a.X + a.W && a.Y + slack < b.Y + b.H && b.Y + slack < a.Y + a.H;
}

// Whatever the description, every band stays within the page's printable area, above the page's
// footer and clear of every other band; each row prints once, in order, under the column heads of
// its page; the description prints whole and the chart whole on one page.
TEST(ReportLayout, EveryRowAndTheWholeChartFitThePagesWhateverTheDescription) {
    for (const ReportDescription& description : AcceptedDescriptions()) {
        // toUcs4 counts characters rather than UTF-16 units. Each description is held to 800
        // characters before the layout is checked with it.
        ASSERT_LE(QString::fromUtf8(description.text).toUcs4().size(), 800) << description.name;
        for (std::size_t rows : {0u, 1u, 60u}) {
            SCOPED_TRACE(std::string(description.name) + ", rows " + std::to_string(rows));
            ReportData data = WithRows(rows);
            // Distinct stamps such as "row 0", "row 1" let the check see each row printed once and
            // in order.
            for (std::size_t k = 0; k < rows; ++k)
                data.Rows[k].TimeStamp = "row " + std::to_string(k);
            data.Description = description.text;
            data.ChartPicturePath = "chart.bmp";
            const ReportDocument document = LayOutReport(data);

            std::vector<std::string> printedRows, descriptionLines;
            std::vector<const ReportObject*> charts;
            for (std::size_t p = 0; p < document.Pages.size(); ++p) {
                const ReportPage& page = document.Pages[p];
                const ReportObject* pageFooter = page.Find("Memo25");
                ASSERT_NE(pageFooter, nullptr) << "page " << p + 1;
                const ReportObject* heads = page.Find("Memo10");
                for (const ReportObject& object : page.Objects) {
                    EXPECT_GE(object.X, ReportDocument::MarginLeft - 1e-9) << object.Name << " page " << p + 1;
                    EXPECT_LE(object.X + object.W, ReportDocument::PageWidth - ReportDocument::MarginRight + 1e-9) << object.Name;
                    EXPECT_GE(object.Y, ReportDocument::MarginTop - 1e-9) << object.Name << " page " << p + 1;
                    EXPECT_LE(object.Y + object.H, ReportDocument::PageHeight - ReportDocument::MarginBottom + 1e-9) << object.Name;
                    // Every object other than the footer must end at or above the footer's top.
                    if (&object != pageFooter) {
                        EXPECT_LE(object.Y + object.H, pageFooter->Y + 1e-9) << object.Name << " over the footer of page " << p + 1;
                    }
                    // Each object is compared only with the objects before it on the page, so each
                    // pair is checked once.
                    for (const ReportObject* other = page.Objects.data(); other < &object; ++other)
                        EXPECT_FALSE(Overlap(object, *other)) << object.Name << " over " << other->Name << " on page " << p + 1;
                    if (object.Name == "Memo3") {
                        printedRows.push_back(object.Text);
                        ASSERT_NE(heads, nullptr) << "a row without heads on page " << p + 1;
                        // A row's top must be at or below the bottom of the heads on its own page.
                        EXPECT_LE(heads->Y + heads->H, object.Y + 1e-9);
                    }
                    if (object.Name == "Memo21")
                        descriptionLines.push_back(object.Text);
                    if (object.Name == "Picture2")
                        charts.push_back(&object);
                }
            }
            std::vector<std::string> expectedRows;
            for (const ReportRow& row : data.Rows)
                expectedRows.push_back(row.TimeStamp);
            EXPECT_EQ(printedRows, expectedRows);
            std::string description;
            for (const std::string& part : descriptionLines)
                description += part;
            // Blanks are ignored because wrapping may break lines at spaces and drop them.
            EXPECT_EQ(WithoutBlanks(description), WithoutBlanks(data.Description));
            ASSERT_EQ(charts.size(), 1u);
            EXPECT_GE(charts[0]->H, 100.0 - 1e-9) << "the chart kept its height";
            EXPECT_EQ(Texts(document, "Memo31"), std::vector<std::string>{std::to_string(rows)});
            // The bands in their order down the pages: the title's, the heads, the rows, the signature.
            std::vector<std::string> order = {"Memo19", "Memo21", "Memo29", "Memo38", "Picture2", "Memo10"};
            // Memo3 exists only when there are rows. Its first and last positions bracket every
            // row between the heads and Memo23.
            if (rows > 0)
                order.insert(order.end(), {"Memo3", "LastMemo3"});
            order.push_back("Memo23");
            std::vector<std::pair<std::size_t, double>> positions;
            for (const std::string& name : order)
                positions.push_back(name == "LastMemo3" ? Position(document, "Memo3", true) : Position(document, name));
            // Pairs sort by page first and then by top, so the order is checked across pages, not
            // only within one page.
            EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
            EXPECT_NE(document.Pages.back().Find("Memo23"), nullptr);
        }
    }
}

TEST(ReportLayout, LongDescriptionsWrapAtBlanksAndInsideLongWords) {
    // A line breaks at the last blank that fits. A word longer than the width is cut at the width,
    // CR LF ends a line, and empty text gives one empty line.
    EXPECT_EQ(WrapText("abc def ghi", 7), (std::vector<std::string>{"abc def", "ghi"}));
    EXPECT_EQ(WrapText("abcdefghij", 4), (std::vector<std::string>{"abcd", "efgh", "ij"}));
    EXPECT_EQ(WrapText("one\r\ntwo", 10), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(WrapText("", 10), (std::vector<std::string>{""}));

    // Characters, not bytes, fill a line; a wide character takes two columns, and one wider than the
    // box still takes a line of its own.
    const struct {
        const char* text;
        std::size_t columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"Описание отчёта", 8, {"Описание", "отчёта"}},
        {"Medição de água", 7, {"Medição", "de água"}},
        {"説明説明 АБВ", 5, {"説明", "説明", "АБВ"}},
        {"説明書", 4, {"説明", "書"}},
        {"𠮷𠮷𠮷", 4, {"𠮷𠮷", "𠮷"}},
        {"説x", 1, {"説", "x"}},
    };
    // With 5 columns, two wide characters take 4 columns and a third would need 6, so the first
    // word splits in two. With 1 column, a wide character still gets a line alone.
    for (const auto& c : cases)
        EXPECT_EQ(WrapText(c.text, c.columns), c.lines) << c.text;
}

TEST(BaseIntervalText, FollowsTheTableWindowsRule) {
    const double second = 1.0 / 86400.0;
    // Intervals are given in days. 90 s prints as 1min30.0, and 3725.3 s as 1h02min05.3, with
    // two-digit minutes and seconds. Under a minute it prints seconds with one decimal. Whole days
    // are dropped, so one day plus 5 s prints 5.0.
    EXPECT_EQ(BaseIntervalText(90 * second), "1min30.0");
    EXPECT_EQ(BaseIntervalText(0.5 * second), "0.5");
    EXPECT_EQ(BaseIntervalText(5 * second), "5.0");
    EXPECT_EQ(BaseIntervalText(3725.3 * second), "1h02min05.3");
    EXPECT_EQ(BaseIntervalText(1.0 + 5 * second), "5.0");
}

}  // namespace
