/*
 * Tests text export of a recording. Whole exports through CHistory and CHistoryOLD2, and a range
 * export through CHistory, are compared with expected files under TEST_DATA_DIR while a
 * comma-decimal locale is set globally. The oldest generation's column count and rule are also
 * checked. Headings come from ComposeExportHeading, which takes the generation, whether it is a
 * range export, and the channels holding samples. Other tests check which rows a range export
 * keeps and how the base interval and firmware are written.
 */
#include "main/history/export_heading.h"
#include "main/history/history.h"
#include "main/history/history_texts.h"
#include "main/history/historyold.h"
#include "main/history/historyold2.h"
#include "main/history/text_export.h"
#include "main/device/device.h"
#include "sample_fixtures.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

using namespace fixture;

namespace {

// This facet makes the C++ global locale print decimal commas.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Runs the test body under a desktop that writes decimal commas, as far as this machine has one.
class CommaLocale {
public:
    // std::locale::global returns the previous global locale, which is kept for the destructor.
    // The locale takes ownership of the facet made with new.
    CommaLocale() : savedCpp_(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))),
                    savedC_(std::setlocale(LC_ALL, nullptr)) {
        // The first name this machine accepts wins; if none is accepted, the C locale stays as it
        // was.
        for (const char* name : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "C.UTF-8"})
            if (std::setlocale(LC_ALL, name))
                break;
    }
    // Both locales are put back, so later tests start from the ones this test found.
    ~CommaLocale() {
        std::setlocale(LC_ALL, savedC_.c_str());
        std::locale::global(savedCpp_);
    }

private:
    std::locale savedCpp_;
    std::string savedC_;
};

// The shared recording, read from its current-generation fixture.
CDevice Recording(const TempDir& dir) {
    HIST_ID request;
    // Only the version is set, so the header keeps its default 30-byte model field of the current
    // generation.
    request.FilePath = dir.write("a.hst", FloatFile({Current}));
    CDevice device(RecordingId());
    EXPECT_TRUE(CHistory(request, HistoryRead).ReadFile(device));
    return device;
}

std::string Expected(const char* name) {
    return ReadAll(std::string(TEST_DATA_DIR) + "/" + name);
}

template <class History, class Request>
std::string Export(const TempDir& dir, const CDevice& d, bool range, char separator) {
    Request request;
    request.FilePath = dir.file("out.txt");
    History history(request, HistoryCreate);
    // CHistoryOLD2 gets the current generation's heading, which is why its whole export must match
    // the same expected text as CHistory.
    const HistoryGeneration generation = std::is_same_v<History, CHistoryOld> ? GenerationOldest : GenerationCurrent;
    const ExportHeading heading = ComposeExportHeading(d, generation, range, g_HistoryTexts.ColumnTemplate);
    // The range spans the whole recording, and the separator reaches only the whole export.
    const HistoryResult result = range ? history.ExportTextRange(d, d.FirstTime, d.LastTime, heading)
                                       : history.ExportText(d, heading, separator);
    EXPECT_TRUE(result) << result.Message;
    // The text names the file it was written to; the expected texts name "out.txt".
    std::string text = ReadAll(request.FilePath);
    const std::string path = request.FilePath;
    // Only the first mention of the path is replaced.
    if (const auto at = text.find(path); at != std::string::npos)
        text.replace(at, path.size(), "out.txt");
    return text;
}

}  // namespace

TEST(TextExport, WholeExportMatchesTheExpectedTextUnderACommaDesktop) {
    TempDir dir;
    const CDevice d = Recording(dir);
    // The locale is switched after reading, so only the export runs under decimal commas.
    CommaLocale comma;
    EXPECT_EQ((Export<CHistory, HIST_ID>(dir, d, false, ',')), Expected("export_whole.txt"));
    EXPECT_EQ((Export<CHistoryOLD2, HISTOLD2_ID>(dir, d, false, ',')), Expected("export_whole.txt"));
}

TEST(TextExport, RangeExportAlwaysWritesAPointAndTwentyColumns) {
    TempDir dir;
    const CDevice d = Recording(dir);
    CommaLocale comma;
    EXPECT_EQ((Export<CHistory, HIST_ID>(dir, d, true, ',')), Expected("export_range.txt"));
}

TEST(TextExport, OldestGenerationHasSixteenColumnsAndTheEightColumnRule) {
    TempDir dir;
    const CDevice d = Recording(dir);
    // No comma locale is set here, and the separator is a point.
    const std::string text = Export<CHistoryOld, HISTOLD_ID>(dir, d, false, '.');
    EXPECT_NE(text.find(std::string(ExportRule8) + "\r\n"), std::string::npos);
    // The third sample's row starts with the number 0002, because rows are numbered from zero.
    const std::string lastRow = text.substr(text.rfind("0002 "));
    // After the 27 leading characters, the row holds exactly 16 columns of 9 characters and a
    // CRLF.
    EXPECT_EQ(lastRow.size(), 27 + 16 * 9 + 2);
}

TEST(TextExport, RangeRowsKeepTheirNumbersAndBoundsDropMilliseconds) {
    TempDir dir;
    CDevice d(RecordingId());
    std::array<int32_t, 20> counts{};
    counts[0] = 20;
    d.SetChannelCounts(counts.data(), 20);
    for (size_t i = 0; i < 20; ++i) {
        // Sample i lies i seconds after T0 and holds the value i.
        d.Times[0][i] = T0 + static_cast<double>(i) / 86400.0;  // one a second
        d.Values[0][i] = static_cast<float>(i);
    }
    d.Times[0][15] = T0 + 11.0 / 86400.0;  // back inside the range after leaving it
    const double ms600 = 0.6 / 86400.0;
    auto rowsOf = [&](auto&& history) {
        // The bounds lie 10.6 s and 12.6 s after T0. With milliseconds dropped, samples 10 to 12
        // fall inside, and so does sample 15 at 11 s.
        const HistoryResult r = history.ExportTextRange(d, T0 + 10.0 / 86400.0 + ms600, T0 + 12.0 / 86400.0 + ms600, {});
        EXPECT_TRUE(r);
        std::string text = ReadAll(history.Request.FilePath);
        std::vector<std::string> numbers;
        // Rows begin after four CRLFs in a row, and each row's first four characters are its
        // number. The loop relies on the last row ending in CRLF, so the step lands exactly on the
        // text's end.
        for (size_t at = text.find("\r\n\r\n\r\n\r\n") + 8; at < text.size(); at = text.find("\r\n", at) + 2)
            numbers.push_back(text.substr(at, 4));
        return numbers;
    };
    HIST_ID request;
    request.FilePath = dir.file("a.txt");
    // CHistory also keeps sample 15, which re-entered the range, and writes it with its own
    // number.
    EXPECT_EQ(rowsOf(CHistory(request, HistoryCreate)), (std::vector<std::string>{"0010", "0011", "0012", "0015"}));
    HISTOLD_ID old;
    old.FilePath = dir.file("b.txt");
    // CHistoryOld stops at the first sample after the range, so sample 15 is not written.
    EXPECT_EQ(rowsOf(CHistoryOld(old, HistoryCreate)), (std::vector<std::string>{"0010", "0011", "0012"}));
}

TEST(TextExport, BaseIntervalTexts) {
    // Below one minute only the seconds appear, with one decimal; from one minute on, minutes and
    // seconds get two digits. For example, 1 h 5 min 3 s gives 1h05min03.0seg.
    const std::pair<std::array<int, 4>, const char*> cases[] = {
        {{0, 0, 1, 0}, "1.0seg"}, {{0, 0, 0, 500}, "0.5seg"}, {{1, 5, 3, 0}, "1h05min03.0seg"},
        {{0, 2, 0, 700}, "2min00.7seg"}, {{1, 0, 0, 0}, "1h00min00.0seg"}, {{0, 0, 0, 0}, "0.0seg"}};
    TempDir dir;
    for (const auto& [hms, text] : cases) {
        CDevice d(RecordingId());
        d.BaseInterval = DelphiTime::EncodeTime(hms[0], hms[1], hms[2], hms[3]).value();
        // Firmware 7 is written as V0.07, in hundredths.
        d.Firmware = 7;
        HIST_ID request;
        request.FilePath = dir.file("a.txt");
        ASSERT_TRUE(CHistory(request, HistoryCreate).ExportText(d, {"cols", "rule"}, '.'));
        const std::string out = ReadAll(request.FilePath);
        EXPECT_NE(out.find(g_HistoryTexts.BaseInterval + ": " + text + "\r\n"), std::string::npos) << text;
        // The header lines are followed by a blank line, then the heading's columns and rule
        // exactly as passed.
        EXPECT_NE(out.find(g_HistoryTexts.FirmwareVersion + ": V0.07\r\n\r\ncols\r\nrule\r\n"), std::string::npos);
    }
}

TEST(TextExport, HeadingTakesTagsPaddedToNineAndTheLayoutsRule) {
    CDevice d(RecordingId());
    d.Tags[0] = "T1";
    d.Tags[1] = "Temperatura1";
    ExportHeading h = ComposeExportHeading(d, GenerationCurrent, false, g_HistoryTexts.ColumnTemplate);
    // T1 is padded to 9 characters, Temperatura1 keeps all 12, and 6 more empty 9-character
    // columns bring the total to 8. The leading part before the tags is 28 characters.
    EXPECT_EQ(h.Columns, " N#  Data       Hora        T1       Temperatura1" + std::string(6 * 9, ' '));
    EXPECT_EQ(h.Rule, ExportRule10);
    EXPECT_EQ(ComposeExportHeading(d, GenerationOldest, false, "CC N#  Canal").Rule, ExportRule8);
    EXPECT_EQ(ComposeExportHeading(d, GenerationOldest, false, "CC N#  Canal").Columns.substr(0, 5), " N#  ");
    // With no channel holding samples, a range heading gets the 8-column rule.
    EXPECT_EQ(ComposeExportHeading(d, GenerationCurrent, true, "").Rule, ExportRule8);
    std::array<int32_t, 20> counts{};
    counts[11] = 1;
    d.SetChannelCounts(counts.data(), 20);
    h = ComposeExportHeading(d, GenerationCurrent, true, g_HistoryTexts.ColumnTemplate);
    // Once channel 11 holds a sample, the range heading grows to 16 columns: 28 leading
    // characters, T1 at 9, Temperatura1 at 12, and 14 more of 9.
    EXPECT_EQ(h.Rule, ExportRule16);
    EXPECT_EQ(h.Columns.size(), 28 + 9 + 12 + 14 * 9);
}
