/*
 * Runs the hstdump tool with --report as a child process and checks the PDF it writes, through the
 * text and document information that PdfText and PdfInfo read back. Report builds one shell
 * command that pins the locale and sends stderr to a file, so a failed assertion can print the
 * tool's message. The first test checks the default title, then writes a report ini and checks
 * that its texts, the page count and the rows appear. The second checks that a bad recording and
 * an unwritable PDF path both exit 1 with a message.
 */
#include "sample_fixtures.h"

#include "pdf_text.h"
#include "temp_home.h"

#include "main/views/report_assembly.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

using namespace fixture;

namespace {

// Runs hstdump --report in the C locale; its stderr goes to `err`.
int Report(const std::string& pdf, const std::string& file, const std::string& err) {
    // Unsetting LANG and LC_NUMERIC and setting LC_ALL=C makes numbers print the same whatever the
    // caller's environment.
    const std::string command = "env -u LANG -u LC_NUMERIC LC_ALL=C " + std::string(PLOTMIRA_TOOLS_DIR) +
                                "/hstdump --report " + pdf + " " + file + " 2>" + err;
    // std::system returns a wait status, not an exit code. A run killed by a signal maps to -1, so
    // it can never match an expected 0 or 1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shared three samples repeated over 60 records: two pages of rows.
std::string SixtyRecordFile(const TempDir& dir) {
    // 20 passes over the three shared samples give 60 records, which the report test expects to
    // fill exactly two pages.
    std::vector<std::vector<Slot>> samples;
    for (int i = 0; i < 20; ++i)
        for (const auto& sample : ThreeSamples())
            samples.push_back(sample);
    return dir.write("forno.hst", FloatFile({Current}, samples));
}

}  // namespace

TEST(HstdumpReport, TheProgramsReportOfTheFileWithTheSavedTexts) {
    TempHome home;
    TempDir dir;
    const std::string file = SixtyRecordFile(dir), pdf = dir.file("r.pdf"), err = dir.file("err.txt");

    // Without [Relatorio] the dialog's own title.
    ASSERT_EQ(Report(pdf, file, err), 0) << ReadAll(err);
    EXPECT_TRUE(PdfText(QString::fromStdString(pdf)).contains("Plotmira DataReport"));

    // The ini is written in binary with CRLF line ends and single-byte characters. The checks
    // below expect the same words back in the PDF as UTF-8.
    std::ofstream(ReportIniPath(), std::ios::binary) << "[Relatorio]\r\nResponsavel=Jo\xE3o Ara\xFAjo\r\n"
                                                        "Titulo=Relat\xF3rio do Forno\r\nEmpresa=Cer\xE2mica Sul\r\n";
    ASSERT_EQ(Report(pdf, file, err), 0) << ReadAll(err);
    const QString info = PdfInfo(QString::fromStdString(pdf)), text = PdfText(QString::fromStdString(pdf));
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages: +2\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QString::fromUtf8("Title: +Relatório do Forno\n")))) << info.toStdString();
    // Each part must appear exactly once. The per-page footers "1 of 2" and "2 of 2" therefore
    // prove there are two pages, and a title repeated on each page would fail.
    for (const char* part : {"Relatório do Forno", "Cerâmica Sul", "João Araújo", "1 of 2", "2 of 2",
                             "Numero de Registros:               60", "Intervalo entre registros:         5.0seg",
                             "Data Inicial:                      29/02/2024 12:00:00"})
        EXPECT_EQ(CountOf(text, QString::fromUtf8(part)), 1) << part << "\n" << text.toStdString();
    // The heads on every page, then the first record's values as its sheet shows them.
    EXPECT_EQ(text.count(QRegularExpression("TIMESTAMP +T1 +Umidade +Contagem\n")), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("29/02/2024 12:00:00.0 +23.45 +55.5 +7\n"))) << text.toStdString();
    // The literal question marks are escaped because "?" is a regex quantifier.
    EXPECT_TRUE(text.contains(QRegularExpression("29/02/2024 12:00:05.0 +\\?\\?\\?\\? +-1.2 +0\n")))
        << text.toStdString();
}

TEST(HstdumpReport, AnUnreadableFileOrAnUnwritablePdfExitsOneWithAMessage) {
    TempHome home;
    TempDir dir;
    const std::string err = dir.file("err.txt");
    // A file that is no recording must not leave a PDF behind.
    EXPECT_EQ(Report(dir.file("r.pdf"), dir.write("bad.hst", "not a recording"), err), 1);
    EXPECT_NE(ReadAll(err).find("hstdump: "), std::string::npos) << ReadAll(err);
    EXPECT_FALSE(std::ifstream(dir.file("r.pdf")).good());

    // The same err file is reused; the 2> redirect truncates it on each run.
    EXPECT_EQ(Report(dir.file("no/such/dir/r.pdf"), SixtyRecordFile(dir), err), 1);
    EXPECT_NE(ReadAll(err).find("the PDF could not be written"), std::string::npos) << ReadAll(err);
}
