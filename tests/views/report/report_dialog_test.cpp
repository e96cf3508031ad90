#include "file_limits.h"
#include "pdf_pages.h"
#include "pdf_text.h"
#include "report_descriptions.h"
#include "report_fakes.h"
#include "scripted_ui_scope.h"
#include "numbered_lines.h"
#include "replace_question.h"
#include "shots.h"
#include "temp_home.h"
#include "typed_text.h"

#include "main/frame/language.h"
#include "main/views/forms/freport.h"
#include "main/views/forms/report_renderer.h"
#include "platform/cp1252.h"
#include "platform/ini_file.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ReportSheet Sheet(std::vector<std::string> heads, std::size_t rows, std::vector<std::string> values) {
    ReportSheet sheet;
    sheet.Heads = std::move(heads);
    for (std::size_t i = 0; i < rows; ++i)
        sheet.Rows.push_back({"01/02/2024 10:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".0", values});
    return sheet;
}

class ReportDialogTest : public ::testing::Test {
protected:
    // Runs "Gerar Relatório" on a dialog for `caption` and writes the report to a PDF; returns its path
    // (empty when no report was made).
    QString Generate(TFormReport& form) {
        QString written;
        form.SetOutput([&](const ReportDocument& document, const QString& title) {
            written = home.path() + "/report.pdf";
            std::string error;
            ASSERT_TRUE(WriteReportPdf(document, written, title, error)) << error;
        });
        form.Button1Click();
        return written;
    }
    std::unique_ptr<TFormReport> Dialog(const std::string& caption) {
        auto form = std::make_unique<TFormReport>(caption, &table, [this] {
            std::vector<ReportSourceWindow*> list;
            for (auto& source : sources)
                list.push_back(source.get());
            return list;
        });
        form->FormShow();
        return form;
    }

    TempHome home;
    ScriptedUiScope ui;
    FakeTable table;
    std::vector<std::unique_ptr<FakeSource>> sources;
};

TEST_F(ReportDialogTest, OneRowOfThreeValuesOnAnA4PageWithTheDesignedTitle) {
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    table.sheets["/data/a.hst"] = Sheet({"TEMP", "PRESS", "FLOW"}, 1, {"21.5", "????", "3.25"});
    auto form = Dialog("/data/a.hst");
    EXPECT_EQ(form->LabeledEdit2->text(), "Plotmira DataReport");  // no [Relatorio] yet
    form->LabeledEdit1->setText("Ana");
    const QString pdf = Generate(*form);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ui.MessageTexts().empty());

    const QString info = PdfInfo(pdf);
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    const QString text = PdfText(pdf);
    for (const char* expected : {"Plotmira DataReport", "TIMESTAMP", "TEMP", "PRESS", "FLOW", "01/02/2024 10:00:00.0",
                                 "21.5", "????", "3.25", "Numero de Registros:", "5.0seg", "1 of 1", "Ana"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("[Canal")) << text.toStdString();
    EXPECT_FALSE(text.contains("[TimeStamp]"));

    const IniFile ini(TFormReport::ReportIniPath());
    EXPECT_EQ(ini.ReadString("Relatorio", "Titulo", "?"), "Plotmira DataReport");
    EXPECT_EQ(ini.ReadString("Relatorio", "Responsavel", "?"), "Ana");
    EXPECT_EQ(ini.ReadString("Relatorio", "Empresa", "?"), "");
}

TEST_F(ReportDialogTest, TwoPagesWithTheAuthorOnceOnTheLastFromACp1252Ini) {
    std::ofstream(TFormReport::ReportIniPath(), std::ios::binary)
        << "[Relatorio]\r\nResponsavel=Jo\xE3o\r\nTitulo=Ensaio t\xE9rmico\r\nEmpresa=Kelvane\r\n";
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    table.sheets["/data/a.hst"] = Sheet({"TEMP"}, 30, {"21.5"});
    auto form = Dialog("/data/a.hst");
    EXPECT_EQ(form->LabeledEdit1->text(), QString::fromUtf8("João"));
    EXPECT_EQ(form->LabeledEdit2->text(), QString::fromUtf8("Ensaio térmico"));
    const QString pdf = Generate(*form);
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression("Pages:\\s+2\\n")));
    const QStringList pages = PdfText(pdf).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("1 of 2"));
    EXPECT_TRUE(pages[1].contains("2 of 2"));
    EXPECT_EQ(CountOf(pages[0], QString::fromUtf8("João")), 0);
    EXPECT_EQ(CountOf(pages[1], QString::fromUtf8("João")), 1);
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("Ensaio térmico")));
    EXPECT_TRUE(pages[1].contains("TIMESTAMP")) << "heads on every page";
    SaveShotFile(pdf, "report-two-pages.pdf");
    form->resize(489, 420);
    SaveShot(*form, "report-dialog");
    EXPECT_EQ(CountOf(pages.join(""), "01/02/2024 10:00:"), 30);
    // Written back in cp1252.
    const std::string bytes = ReadBytes(QString::fromStdString(TFormReport::ReportIniPath())).toStdString();
    EXPECT_NE(bytes.find("Responsavel=Jo\xE3o"), std::string::npos);
}

// The description is only printed: typed in any script, it prints whole, while the fields the
// settings keep stay cp1252.
TEST_F(ReportDialogTest, TheDescriptionIsTypedAndPrintedInAnyScript) {
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    auto form = Dialog("/data/a.hst");
    form->show();
    TakeTip();
    TypeText(form->Memo1, QString::fromUtf8("Описание da medição"));
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    TypeText(form->Memo1, QString::fromUtf8("説明: 温度 °C"));
    EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8("Описание da medição\n説明: 温度 °C"));
    EXPECT_EQ(TakeTip(), QString());
    TypeText(form->LabeledEdit1, QString::fromUtf8("Иван"));
    EXPECT_EQ(form->LabeledEdit1->text(), QString());
    EXPECT_TRUE(TakeTip().contains(QString::fromUtf8("н")));

    const QString text = PdfText(Generate(*form));
    for (const char* expected : {"Описание da medição", "説明", "温度", "°C"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// At most 800 characters as the user counts them (one for "𠮷" as for "x"): what goes past the
// limit is taken back out of what was typed or pasted, never off the text's end or inside a
// character; the settings' fields take 35 as typed, a longer saved text shown whole.
TEST_F(ReportDialogTest, TheDescriptionTakesEightHundredCharactersAsTyped) {
    std::ofstream(TFormReport::ReportIniPath(), std::ios::binary)
        << "[Relatorio]\r\nTitulo=" << std::string(40, 'T') << "\r\n";
    auto form = Dialog("/data/a.hst");
    form->show();
    EXPECT_EQ(form->LabeledEdit2->text(), QString(40, 'T'));
    TypeText(form->LabeledEdit1, QString(36, 'a'));
    EXPECT_EQ(form->LabeledEdit1->text(), QString(35, 'a'));

    const QString base(795, 'x');
    TypeText(form->Memo1, base + QString::fromUtf8("説明𠮷😀ab"));
    EXPECT_EQ(form->Memo1->toPlainText(), base + QString::fromUtf8("説明𠮷😀a"));
    form->Memo1->moveCursor(QTextCursor::End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form->Memo1, Qt::Key_Backspace);
    EXPECT_EQ(form->Memo1->toPlainText(), base + QString::fromUtf8("説明"));
    form->Memo1->moveCursor(QTextCursor::Start);
    QApplication::clipboard()->setText(QString::fromUtf8("АБВГД"));
    form->Memo1->paste();
    EXPECT_EQ(form->Memo1->toPlainText(), QString::fromUtf8("АБВ") + base + QString::fromUtf8("説明"));
}

// The box of the green chart picture on a page drawn at `dpi`, in millimetres; empty when the page
// shows none of it.
QRectF ChartBox(const QImage& page, int dpi) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const QColor c = page.pixelColor(x, y); c.green() > 200 && c.red() < 60 && c.blue() < 60)
                box |= QRect(x, y, 1, 1);
    const double mm = 25.4 / dpi;
    return box.isEmpty() ? QRectF() : QRectF(box.x() * mm, box.y() * mm, box.width() * mm, box.height() * mm);
}

// The PDF of 60 rows under descriptions from one line to the most the dialog takes: each row once,
// each page's footer alone below all else, and the chart whole on one page within its printable part.
TEST_F(ReportDialogTest, EveryRowAndTheWholeChartPrintWhateverTheDescription) {
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11, Qt::green));
    table.sheets["/data/a.hst"] = Sheet({"TEMP"}, 60, {"21.5"});
    for (const ReportDescription& description : AcceptedDescriptions()) {
        SCOPED_TRACE(description.name);
        auto form = Dialog("/data/a.hst");
        form->Memo1->setPlainText(QString::fromUtf8(description.text));
        const QString pdf = Generate(*form);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(QRegularExpression("Numero de Registros:\\s+60\\s*\\n").match(text).hasMatch());
        for (int i = 0; i < 60; ++i) {
            const QString stamp = QString("01/02/2024 10:00:%1.0").arg(i, 2, 10, QChar('0'));
            EXPECT_EQ(CountOf(text, stamp), 1) << stamp.toStdString();
        }
        for (const QString& line : QString::fromUtf8(description.text).split('\n', Qt::SkipEmptyParts)) {
            if (line.size() < 50) {  // a line the page does not wrap
                EXPECT_EQ(CountOf(text, line), 1) << line.toStdString();
            }
        }

        QStringList pages = text.split('\f');
        pages.removeLast();  // after the last page's end
        const std::vector<QImage> pictures = PdfPages(pdf, 30);
        ASSERT_EQ(pictures.size(), static_cast<std::size_t>(pages.size()));
        std::vector<QRectF> charts;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QStringList lines = pages[p].split('\n', Qt::SkipEmptyParts);
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.last().trimmed().toStdString(), QString("%1 of %2").arg(p + 1).arg(pages.size()).toStdString());
            if (const QRectF box = ChartBox(pictures[static_cast<std::size_t>(p)], 30); !box.isEmpty())
                charts.push_back(box);
        }
        ASSERT_EQ(charts.size(), 1u) << "the chart on one page";
        // 200 x 100 mm between the margins, above the page's footer (its top 11 mm above the paper's foot).
        EXPECT_NEAR(charts[0].width(), 200.0, 2.0);
        EXPECT_NEAR(charts[0].height(), 100.0, 2.0);
        EXPECT_GE(charts[0].top(), ReportDocument::MarginTop - 1.0);
        EXPECT_LE(charts[0].bottom(), ReportDocument::PageHeight - 11.0 + 1.0);
    }
}

TEST_F(ReportDialogTest, WithoutAPictureTheMessageComesFirstThenTheReport) {
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    sources.back()->drawsPicture = false;
    table.sheets["/data/a.hst"] = Sheet({"TEMP"}, 1, {"1.0"});
    auto form = Dialog("/data/a.hst");
    const QString pdf = Generate(*form);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Map picture is not supported."});
    EXPECT_TRUE(PdfText(pdf).contains("Plotmira DataReport"));
}

TEST_F(ReportDialogTest, HeadsComeFromTheSheetTheRowsComeFromEightColumnsAtMost) {
    // Series shown in slots 2 and 5 fill the first two value columns of their sheet.
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    table.sheets["/data/a.hst"] = Sheet({"SLOT2", "SLOT5"}, 1, {"2.0", "5.0"});
    QString text = PdfText(Generate(*Dialog("/data/a.hst")));
    EXPECT_TRUE(QRegularExpression("TIMESTAMP\\s+SLOT2\\s+SLOT5\\s*\\n").match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(QRegularExpression("10:00:00.0\\s+2.0\\s+5.0\\s*\\n").match(text).hasMatch()) << text.toStdString();

    // A sheet of nine shown slots, the last one beyond slot 8: eight heads and values print, each
    // under its own head.
    table.sheets["/data/a.hst"] = Sheet({"H1", "H2", "H3", "H4", "H5", "H6", "H7", "H8", "H11"}, 1,
                                        {"1", "2", "3", "4", "5", "6", "7", "8", "11"});
    text = PdfText(Generate(*Dialog("/data/a.hst")));
    EXPECT_TRUE(QRegularExpression("H1\\s+H2\\s+H3\\s+H4\\s+H5\\s+H6\\s+H7\\s+H8\\s*\\n").match(text).hasMatch()) << text.toStdString();
    EXPECT_FALSE(text.contains("H11"));
}

TEST_F(ReportDialogTest, TheSourceIsTheCaptionsWindowWhicheverWasActiveAndItsPictureIsTakenAnew) {
    sources.push_back(std::make_unique<FakeSource>("/data/b.hst", 11, Qt::blue));
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11, Qt::red));
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 10, Qt::yellow));
    table.sheets["/data/a.hst"] = Sheet({"AAA"}, 1, {"1.0"});
    table.sheets["/data/b.hst"] = Sheet({"BBB"}, 1, {"2.0"});
    // A stale picture of another recording is in the file when the report starts.
    QImage stale(800, 600, QImage::Format_RGB32);
    stale.fill(Qt::blue);
    stale.save(QString::fromStdString(TFormReport::PicturePath()), "BMP");

    auto form = Dialog("/data/a.hst");
    const QString text = PdfText(Generate(*form));
    EXPECT_EQ(form->SourceKind, 1);  // the oldest generation's window wins
    EXPECT_EQ(sources[2]->pictures, 1);
    EXPECT_EQ(sources[0]->pictures + sources[1]->pictures, 0);
    EXPECT_EQ(QImage(QString::fromStdString(TFormReport::PicturePath())).pixelColor(400, 300), QColor(Qt::yellow));
    EXPECT_TRUE(text.contains("AAA"));
    EXPECT_FALSE(text.contains("BBB"));
}

// The window the table describes was closed: the user is told which, no report is made.
TEST_F(ReportDialogTest, NoWindowOfTheCaptionWritesTheSettingsAndSaysTheWindowIsClosed) {
    sources.push_back(std::make_unique<FakeSource>("/data/b.hst", 11));
    auto form = Dialog("/data/Estufa Açúcar.hst");
    form->LabeledEdit3->setText("Kelvane");
    EXPECT_TRUE(Generate(*form).isEmpty());
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<QString>{QString::fromUtf8("A janela do gráfico \"/data/Estufa Açúcar.hst\" está fechada.")});
    EXPECT_EQ(IniFile(TFormReport::ReportIniPath()).ReadString("Relatorio", "Empresa", ""), "Kelvane");
}

// Settings that cannot be saved (a full disk, here the file-size limit) are told, and the file keeps
// its bytes. A FIFO chosen as the logo is refused naming it, without waiting for a writer.
TEST_F(ReportDialogTest, SettingsThatCannotBeSavedAreToldAndAFifoIsNoLogo) {
    const std::string old = "[Relatorio]\r\nEmpresa=Antiga\r\n";
    std::ofstream(TFormReport::ReportIniPath(), std::ios::binary) << old;
    auto form = Dialog("/data/a.hst");
    form->LabeledEdit3->setText("Kelvane Instrumentos");
    {
        const FileSizeLimit full(old.size());
        EXPECT_TRUE(Generate(*form).isEmpty());
    }
    // The settings are told, then the window of the caption that is not open.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{QString::fromUtf8("Erro ao salvar configurações !"),
                                                       QString::fromUtf8("A janela do gráfico \"/data/a.hst\" está fechada.")}));
    EXPECT_EQ(ReadBytes(QString::fromStdString(TFormReport::ReportIniPath())).toStdString(), old);

    const TestFifo fifo(home.path().toStdString() + "/logo.png");
    ui.AnswerOpenFile(Ui::FileAnswer{QString::fromStdString(fifo.path()), 1});
    try {
        form->Image1Click();
        ADD_FAILURE() << "a FIFO was taken as the logo";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(fifo.path()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(form->LogoPath().empty());
}

// The logo's path is kept in the settings file's code page, accents included.
TEST_F(ReportDialogTest, ALogoChosenIsShownKeptAndPrinted) {
    const QString logo = home.path() + QString::fromUtf8("/logotipo ação.png");
    QImage picture(288, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(logo));
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    auto form = Dialog("/data/a.hst");
    ui.AnswerOpenFile(Ui::FileAnswer{logo, 1});
    form->Image1Click();
    EXPECT_EQ(IniFile(TFormReport::ReportIniPath()).ReadString("Relatorio", "ArquivoLogo", ""), Cp1252::FromQString(logo));
    auto again = Dialog("/data/a.hst");
    EXPECT_EQ(again->LogoPath(), logo.toStdString());
    // A logo that went missing since: the message, and the report without it.
    QFile::remove(logo);
    EXPECT_FALSE(Generate(*again).isEmpty());
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Logo picture is not supported."});
}

// A logo whose name the settings file cannot keep is used all the same: shown and printed in the
// reports of the dialog. Only its remembering is refused, with a word that says so; the logo
// remembered before stays for the next time.
TEST_F(ReportDialogTest, ALogoNameTheSettingsCannotKeepIsUsedButNotRemembered) {
    const QString kept = home.path() + QString::fromUtf8("/logotipo ação.png");
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    for (const char* name : {"/Логотип.png", "/ロゴ/会社.png"}) {
        const QString logo = home.path() + QString::fromUtf8(name);
        SCOPED_TRACE(logo.toStdString());
        ui.Clear();
        std::filesystem::create_directories(std::filesystem::path(logo.toStdString()).parent_path());
        for (const QString& path : {kept, logo}) {
            QImage picture(288, 100, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(path));
        }
        auto form = Dialog("/data/a.hst");
        ui.AnswerOpenFile(Ui::FileAnswer{kept, 1});
        form->Image1Click();
        ui.AnswerOpenFile(Ui::FileAnswer{logo, 1});
        form->Image1Click();
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<QString>{QString::fromUtf8("O logotipo \"%1\" é usado nos relatórios desta janela, mas "
                                                         "não será lembrado: as configurações não podem guardar o "
                                                         "seu nome.")
                                           .arg(logo)});
        EXPECT_EQ(form->LogoPath(), logo.toStdString());
        EXPECT_FALSE(form->Image1->pixmap().isNull());

        std::string printed;
        form->SetOutput([&](const ReportDocument& document, const QString&) {
            if (const ReportObject* picture = document.Pages.at(0).Find("Picture1"))
                printed = picture->PicturePath;
        });
        form->Button1Click();
        EXPECT_EQ(printed, logo.toStdString());
        EXPECT_EQ(IniFile(TFormReport::ReportIniPath()).ReadString("Relatorio", "ArquivoLogo", ""),
                  Cp1252::FromQString(kept));
        EXPECT_EQ(Dialog("/data/a.hst")->LogoPath(), kept.toStdString());
    }
}

}  // namespace

namespace {

TEST_F(ReportDialogTest, ATranslationRenamesTheSectionsAndLabelsButNotTheSecondsUnit) {
    const std::string file = home.path().toStdString() + "/Language.trl";
    std::ofstream(file, std::ios::binary) << NumberedLines(371);
    ASSERT_TRUE(LoadLanguageFile(file));
    sources.push_back(std::make_unique<FakeSource>("/data/a.hst", 11));
    auto form = Dialog("/data/a.hst");
    EXPECT_EQ(form->LabelEdit1->text(), "L357");
    EXPECT_EQ(form->Button1->text(), "L361");
    EXPECT_EQ(form->GroupBox2->title(), "L363");
    const QString text = PdfText(Generate(*form));
    UnloadLanguage();
    for (const char* expected : {"L363", "L365:", "L366:", "L367:", "L368:", "L369:", "5.0seg"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("L364"));
}

TEST_F(ReportDialogTest, ThePreviewShowsThePagesAndExportsThemAsPdf) {
    ReportData data;
    data.Title = "Plotmira DataReport";
    data.Rows = {{"01/02/2024 10:00:00.0", {"1.0"}}};
    const QString exported = home.path() + "/exported.pdf";
    ui.AnswerSaveFile(Ui::FileAnswer{exported, 1});
    ui.AnswerSaveFile(Ui::FileAnswer{exported, 1});
    ui.AnswerQuestion(Ui::Answer::Yes);  // replace it
    bool seen = false;
    QByteArray exportedBytes;
    QObject timerScope;  // the timer never outlives the locals it captures
    QTimer::singleShot(0, &timerScope, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        seen = true;
        preview->resize(700, 800);
        SaveShot(*preview, "report-preview");
        QAction* pdf = preview->findChild<QAction*>("ExportPdf");
        ASSERT_NE(pdf, nullptr);
        pdf->trigger();
        exportedBytes = ReadBytes(exported);
        {
            const FileSizeLimit full(1024);  // a full disk: the export over the file fails whole
            pdf->trigger();
        }
        preview->reject();
    });
    PreviewReport(LayOutReport(data), "Plotmira DataReport", nullptr);
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Não foi possível gravar \"%1\". %2")
                                                          .arg(exported, QString::fromUtf8(std::strerror(EFBIG)))});
    EXPECT_EQ(ReadBytes(exported), exportedBytes);
    EXPECT_TRUE(PdfText(exported).contains("Plotmira DataReport"));
    EXPECT_TRUE(PdfInfo(exported).contains(QRegularExpression("Title:\\s+Plotmira DataReport\\n"))) << PdfInfo(exported).toStdString();
}

// The preview's PDF export: the save dialog proposes the title as the name, and a name is completed
// with ".pdf" unless it ends with it. A "/" in the title names no folder; a dot in it is no suffix.
TEST_F(ReportDialogTest, ThePdfIsProposedUnderTheTitleAndEndsInItsSuffix) {
    const auto exportFromPreview = [](const std::string& title) {
        ReportData data;
        data.Title = Cp1252::FromUtf8(title);
        data.Rows = {{"01/02/2024 10:00:00.0", {"1.0"}}};
        QObject timerScope;
        QTimer::singleShot(0, &timerScope, [] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            preview->findChild<QAction*>("ExportPdf")->trigger();
            preview->reject();
        });
        PreviewReport(LayOutReport(data), Cp1252::ToQString(data.Title), nullptr);
    };
    const struct {
        const char* title;
        const char* proposed;
    } cases[] = {
        {"Lote 3.5", "Lote 3.5.pdf"},
        {"Relatório 13/03/2024", "Relatório 13_03_2024.pdf"},
        {"Ensaio.pdf", "Ensaio.pdf"},
    };
    for (const auto& c : cases) {
        const QString proposed = QString::fromUtf8(c.proposed);
        ui.Clear();
        ui.AnswerSaveFile(Ui::FileAnswer{home.path() + "/" + proposed, 1});  // the proposal taken
        exportFromPreview(c.title);
        const auto calls = ui.Calls();
        ASSERT_EQ(calls.size(), 1u) << c.title;
        EXPECT_EQ(calls[0].text, proposed) << calls[0].text.toStdString();
        EXPECT_TRUE(PdfText(home.path() + "/" + proposed).contains(QString::fromUtf8(c.title))) << c.title;
    }

    // "Lote 3.5" typed beside the "Lote 3.5.pdf" just written: the replace question, whose No keeps it.
    SaveOverACompletedNameAnsweredNo(ui, home.path() + "/Lote 3.5.pdf", home.path() + "/Lote 3.5",
                                     [&] { exportFromPreview("Lote 3.5"); });
    EXPECT_FALSE(QFile::exists(home.path() + "/Lote 3.5"));
}

}  // namespace
