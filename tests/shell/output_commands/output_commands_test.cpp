/*
 * Tests OutputCommands, which handles the print, copy, report, printer set-up and help commands,
 * against a host built from lambdas over the fixture's fields and against test windows. KindWindow
 * reports only a child kind. TableWindow adds FakeTable's memo and sheet. PdfDialogs replaces the
 * print dialog: it points the printer at a PDF file and records the options it is offered. Tests
 * set active and fileWindows to choose what the host reports, then inspect the PDF written, the
 * clipboard, the opened URLs, the report captions and the scripted messages.
 */
#include "main/frame/language.h"
#include "main/shell/forms/output_commands.h"
#include "main/views/forms/freport.h"
#include "scripted_ui_scope.h"
#include "shots.h"
#include "temp_home.h"
#include "tests/views/report/pdf_text.h"
#include "tests/views/report/report_fakes.h"

#include "main/frame/child_window.h"
#include "platform/app_paths.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A child window of a kind, for the commands that only look at the kind.
class KindWindow : public QWidget, public MdiChild {
public:
    explicit KindWindow(ChildKind kind) : kind_(kind) { resize(320, 200); }
    ChildKind Kind() const override { return kind_; }

private:
    ChildKind kind_;
};

// A list-kind window whose memo, cells and selection come from the FakeTable fields each test
// sets.
class TableWindow : public QWidget, public MdiChild, public FakeTable {
public:
    ChildKind Kind() const override { return ChildKind::List; }
};

// The print dialog confirmed with the printer writing a PDF file.
class PdfDialogs : public PrinterDialogs {
public:
    explicit PdfDialogs(QString path) : path_(std::move(path)) {}
    // Records the options, sends the output to the PDF path and returns confirm. Setting confirm
    // to false would act as a cancelled dialog.
    bool Print(QPrinter& printer, const Options& options, QWidget*) override {
        asked.push_back(options);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return confirm;
    }
    // Counts the set-up calls, so the help test can check that printer set-up reaches the
    // installed dialogs.
    void Setup(QPrinter&, QWidget*) override { ++setups; }
    std::vector<Options> asked;
    bool confirm = true;
    int setups = 0;

private:
    QString path_;
};

class OutputCommandsTest : public ::testing::Test {
protected:
    // The host's callbacks read the fixture's fields when they are called. Tests can therefore
    // change active and fileWindows between commands without rebuilding commands.
    OutputCommandsTest() {
        OutputCommandsHost host;
        host.activeChild = [this] { return active; };
        // The child list is just the active window, even when that is null.
        host.children = [this] { return std::vector<QWidget*>{active}; };
        host.fileWindowCount = [this] { return fileWindows; };
        host.messages = &messages;
        commands = std::make_unique<OutputCommands>(std::move(host));
        // The raw pointer stays valid while commands owns this object. A test that installs other
        // dialogs must not use dialogs afterwards.
        auto owned = std::make_unique<PdfDialogs>(pdf);
        dialogs = owned.get();
        commands->SetPrinterDialogs(std::move(owned));
        // URLs are recorded instead of opened, and the call reports success.
        commands->SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url.toLocalFile());
            return true;
        });
        // The report form is not shown; only its source caption is kept for the checks.
        commands->SetReportShower([this](TFormReport& form) { reportCaptions.push_back(form.SourceCaption); });
    }
    std::vector<QString> Messages() const { return ui.MessageTexts(); }

    TempHome home;
    ScriptedUiScope ui;
    MessageTable messages = BuiltinMessages();
    // Declared after home, so home already exists when its path is read here, since members are
    // initialised in declaration order.
    QString pdf = home.path() + "/print.pdf";
    QWidget* active = nullptr;
    int fileWindows = 1;
    std::unique_ptr<OutputCommands> commands;
    PdfDialogs* dialogs = nullptr;
    std::vector<QString> opened;
    std::vector<std::string> reportCaptions;
};

TEST_F(OutputCommandsTest, PrintCopyAndReportForEachKindOfActiveWindow) {
    const QString m77 = QString::fromUtf8("Selecione uma janela com a tabela de coletas!");
    struct Case {
        ChildKind kind;
        bool printsImage;
        QString printMessage, copyMessage, reportMessage;
    };
    // Graph, File and the two older file kinds print and copy an image. The file kinds also answer
    // the report command with m77. Other refuses both print and copy, and gives no report message.
    const Case cases[] = {
        {ChildKind::Graph, true, {}, {}, {}},
        {ChildKind::File, true, {}, {}, m77},
        {ChildKind::FileOLD2, true, {}, {}, m77},
        {ChildKind::FileOld, true, {}, {}, m77},
        {ChildKind::Other, false, QString::fromUtf8("Esta janela não pode ser impressa!"),
         QString::fromUtf8("Esta janela não pode ser copiada!"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        KindWindow window(c.kind);
        active = &window;
        // The old PDF and the clipboard are cleared, so each case's checks see only that case's
        // output.
        QFile::remove(pdf);
        QApplication::clipboard()->clear();
        commands->ItemPrintClick();
        commands->ItemCopyClick();
        commands->Relatrios1Click();
        std::vector<QString> expected;
        // Expected messages follow command order (print, copy, report), with the empty ones
        // skipped.
        for (const QString& text : {c.printMessage, c.copyMessage, c.reportMessage})
            if (!text.isEmpty())
                expected.push_back(text);
        EXPECT_EQ(Messages(), expected);
        EXPECT_EQ(QFile::exists(pdf), c.printsImage);
        EXPECT_EQ(!QApplication::clipboard()->image().isNull(), c.printsImage);
        if (c.printsImage) {
            // An image print fills exactly one page.
            EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression("Pages:\\s+1\\n")));
        }
        ui.Clear();
    }
    // None of these kinds is a table window, so no report was shown in any case.
    EXPECT_TRUE(reportCaptions.empty());

    active = nullptr;
    // With no active window, print and copy each say there is no window, and report says nothing.
    commands->ItemPrintClick();
    commands->ItemCopyClick();
    commands->Relatrios1Click();
    EXPECT_EQ(Messages(), (std::vector<QString>{QString::fromUtf8("Não há janela para imprimir!"),
                                                QString::fromUtf8("Não há janela para copiar!")}));
    // No chart window of a recording open: the report command does nothing, whatever is active.
    ui.Clear();
    KindWindow file(ChildKind::File);
    active = &file;
    // With fileWindows at 0, the m77 message that the File kind gave above is not shown.
    fileWindows = 0;
    commands->Relatrios1Click();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OutputCommandsTest, ATableWindowPrintsItsMemoOrItsWholeSheetCopiesAndReports) {
    TableWindow table;
    table.source = "/data/a.hst";
    // A non-Latin file name checks that the memo text reaches the PDF intact.
    table.memo = {"Nome do Arquivo: /data/Запись.hst", "Primeira Aquisição: 01/02/2024"};
    table.memoFocus = true;
    active = &table;
    commands->ItemPrintClick();
    ASSERT_EQ(dialogs->asked.size(), 1u);
    // A memo print asks for page numbers; the sheet print below asks for a selection instead.
    EXPECT_TRUE(dialogs->asked[0].pageNumbers);
    const QString memo = PdfText(pdf);
    EXPECT_TRUE(memo.contains(QString::fromUtf8("Primeira Aquisição: 01/02/2024"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QString::fromUtf8("Nome do Arquivo: /data/Запись.hst"))) << memo.toStdString();
    EXPECT_TRUE(PdfInfo(pdf).contains(QString::fromUtf8("Informações Gerais")));

    // The sheet with A1:B2 selected: the range is offered, the whole used sheet is printed.
    table.memoFocus = false;
    // The source path sits in the first column, and with minCol 2 the check below expects that
    // column to be left out of the print.
    table.minCol = 2;
    table.cells = {{"/data/a.hst", "Data", "Hora", "TEMP"}};
    for (int r = 2; r <= 9; ++r)
        table.cells.push_back({"", "01/02/2024", "10:00:0" + std::to_string(r) + ".0", "V" + std::to_string(r)});
    // The selection is offered as an option, but the whole used sheet is printed, which is why row
    // 9's V9 appears.
    table.selection = "A1:B2";
    commands->ItemPrintClick();
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_TRUE(dialogs->asked[1].selection);
    EXPECT_FALSE(dialogs->asked[1].pageNumbers);
    const QString sheet = PdfText(pdf);
    EXPECT_TRUE(sheet.contains("V9")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("TEMP"));
    EXPECT_FALSE(sheet.contains("/data/a.hst")) << "the key column is not shown";
    SaveShotFile(pdf, "sheet-print.pdf");

    // The orientation follows the printer each time: landscape, then portrait again.
    for (auto [orientation, size] : {std::pair{QPageLayout::Landscape, "842 x 595 pts"},
                                     std::pair{QPageLayout::Portrait, "595 x 842 pts"}}) {
        // A4 is set again each time, so only the orientation differs. PdfInfo gives A4 as 842 x
        // 595 points when landscape.
        commands->Printer().setPageSize(QPageSize(QPageSize::A4));
        commands->Printer().setPageOrientation(orientation);
        commands->ItemPrintClick();
        EXPECT_TRUE(PdfInfo(pdf).contains(size)) << PdfInfo(pdf).toStdString();
    }

    // Copy goes to the table's own copy routine, counted once.
    commands->ItemCopyClick();
    EXPECT_EQ(table.copies, 1);
    commands->Relatrios1Click();
    // The report caption is the table's source path.
    EXPECT_EQ(reportCaptions, std::vector<std::string>{"/data/a.hst"});
    EXPECT_TRUE(Messages().empty());
}

// The printer set-up is the platform's print dialog without the choices of one print: the user
// picks the printer (here the only one there is, a PDF file) and its properties (landscape), and
// confirms with OK. The next print starts from those choices.
TEST_F(OutputCommandsTest, PrinterSetUpChoosesThePrinterAndItsPropertiesKeptForPrinting) {
    // The real set-up dialog; the print dialog confirmed as it comes, recording what it was given.
    class SetUpThenPrint : public PrinterDialogs {
    public:
        // Records the file name and orientation the printer carries when a print is asked for, and
        // confirms without writing anything.
        bool Print(QPrinter& printer, const Options&, QWidget*) override {
            printed.emplace_back(printer.outputFileName(), printer.pageLayout().orientation());
            return true;
        }
        // Set-up uses the real Qt dialog, which the timers below drive.
        void Setup(QPrinter& printer, QWidget* parent) override { QtPrinterDialogs().Setup(printer, parent); }
        std::vector<std::pair<QString, QPageLayout::Orientation>> printed;
    };
    auto owned = std::make_unique<SetUpThenPrint>();
    SetUpThenPrint& printing = *owned;
    commands->SetPrinterDialogs(std::move(owned));
    const QString chosen = home.path() + QString::fromUtf8("/Relatórios/forno.pdf");
    ASSERT_TRUE(QDir().mkpath(home.path() + QString::fromUtf8("/Relatórios")));

    bool seen = false;
    QObject timerScope;  // the timer never outlives the locals it captures
    // The print dialog is modal, so a zero-delay timer acts inside its loop, and seen proves that
    // the timer ran.
    QTimer::singleShot(0, &timerScope, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no print dialog";
        seen = true;
        EXPECT_EQ(dialog->windowTitle(), "Configurar Impressora");
        auto* printers = dialog->findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        EXPECT_GE(printers->count(), 1);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), "&OK");
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)" comes last
        if (auto* file = dialog->findChild<QLineEdit*>("filename"))
            file->setText(chosen);
        // Its properties: the page turned to landscape.
        QTimer::singleShot(0, [buttons] {
            QWidget* properties = QApplication::activeModalWidget();
            ASSERT_NE(properties, nullptr);
            auto* landscape = properties->findChild<QRadioButton*>("landscape");
            ASSERT_NE(landscape, nullptr);
            landscape->click();
            properties->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            QTimer::singleShot(0, [buttons] { buttons->button(QDialogButtonBox::Ok)->click(); });
        });
        dialog->findChild<QPushButton*>("properties")->click();
    });
    // Returns only after the timers have closed the dialog.
    commands->ItemConfigPrinterClick();
    ASSERT_TRUE(seen);
    EXPECT_EQ(commands->Printer().pageLayout().orientation(), QPageLayout::Landscape);

    KindWindow window(ChildKind::File);
    active = &window;
    // The print starts from the file name and landscape orientation chosen in set-up.
    commands->ItemPrintClick();
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0].first, chosen);
    EXPECT_EQ(printing.printed[0].second, QPageLayout::Landscape);
    EXPECT_TRUE(PdfInfo(chosen).contains("842 x 595 pts")) << PdfInfo(chosen).toStdString();  // A4 across
    EXPECT_TRUE(Messages().empty());
}

TEST_F(OutputCommandsTest, APrinterThatCannotStartSaysErroAoImprimir) {
    KindWindow window(ChildKind::File);
    active = &window;
    // The folder does not exist, so the printer cannot start. The fixture's dialogs copied the old
    // path, which is why new ones are installed with this path.
    pdf = "/nonexistent-folder/print.pdf";
    auto owned = std::make_unique<PdfDialogs>(pdf);
    commands->SetPrinterDialogs(std::move(owned));
    commands->ItemPrintClick();
    EXPECT_EQ(Messages(), std::vector<QString>{"Erro ao Imprimir"});
}

TEST_F(OutputCommandsTest, GuideVideoAndHelpContents) {
    // Before any guide file exists, the click reports an open error and opens nothing.
    commands->GuiaRpido1Click();
    EXPECT_EQ(Messages(), std::vector<QString>{"Open File Error."});
    EXPECT_TRUE(opened.empty());

    const std::string folder = AppPaths::UserFolder(AppProgram::Plotmira);
    for (const char* name : {"PlotmiraTutorialPortugues.mp4", "VireonTutorialIngles.mp4", "Plotmir.chm"})
        std::ofstream(folder + name) << "x";
    commands->GuiaRpido1Click();
    // With a translation loaded, the guide opens the English video instead of the Portuguese one.
    LoadLanguageFile(folder + "Plotmir.chm");  // any file loads as a translation
    commands->GuiaRpido1Click();
    UnloadLanguage();
    commands->ItemContentsClick();
    const QString base = QString::fromStdString(folder);
    EXPECT_EQ(opened, (std::vector<QString>{base + "PlotmiraTutorialPortugues.mp4", base + "VireonTutorialIngles.mp4",
                                            base + "Plotmir.chm"}));
    // The only message is the open error from the first click.
    EXPECT_EQ(Messages().size(), 1u);

    // Printer set-up reaches the installed dialogs' Setup exactly once.
    commands->ItemConfigPrinterClick();
    EXPECT_EQ(dialogs->setups, 1);
}

}  // namespace
