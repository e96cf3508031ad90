#include "main/history/export_heading.h"
#include "main/shell/forms/export_commands.h"
#include "main/shell/forms/print_pages.h"
#include "main/shell/forms/save_commands.h"
#include "main/shell/forms/table_commands.h"
#include "main/views/forms/ulist.h"
#include "main/views/forms/workbook_view.h"
#include "main/views/table_rows.h"
#include "main/views/xls_writer.h"
#include "platform/cp1252.h"
#include "file_limits.h"
#include "replace_question.h"
#include "tests/shell/table_windows/table_harness.h"
#include "tests/views/report/pdf_text.h"
#include "xls_read_back.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

const QString kPickChart = QString::fromUtf8("Selecione um gráfico de arquivo ou coleta!");
const QString kPickTable = QString::fromUtf8("Selecione uma janela com a tabela de coletas!");

class FileCommandTest : public TableHarness {
protected:
    // The preset name of the last save dialog.
    QString LastPreset() const {
        const auto calls = ui.Calls();
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->kind == Ui::Kind::SaveFile)
                return it->text;
        return {};
    }
};

}  // namespace

TEST_F(FileCommandTest, EachCommandByActiveWindow) {
    auto main = StartWithFilter();
    // No file window: Table and Graphic say so; Export, Export Selection and XLS do nothing.
    Trigger(*main, "ItemList");
    Trigger(*main, "ItemGraphic");
    main->ItemExportClick();
    main->ExpXLSClick();
    const QString none = QString::fromUtf8("Não há gráficos de arquivo abertos!");
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{none, none}));
    ui.Clear();

    FileChartWindow* chart = Open(*main, "a.hst", GenerationCurrent);
    ASSERT_NE(chart, nullptr);
    main->ExpXLSClick();  // a chart window active
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{kPickTable});
    ui.Clear();
    Trigger(*main, "ItemList");
    ASSERT_NE(main->FormListWindow, nullptr);
    main->ItemExportClick();  // a table active: nothing
    EXPECT_TRUE(ui.MessageTexts().empty());
    main->ItemExpSelClick();  // a table active: pick a chart
    main->ItemSaveClick();
    main->ItemSaveAsClick();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<QString>{kPickChart, kPickChart, kPickChart}));
    ui.Clear();
    Trigger(*main, "ItemList");  // a table active: nothing
    EXPECT_TRUE(ui.MessageTexts().empty());

    // A live chart: Export says so, Export Selection does not, Save goes to the live branch.
    auto* live = new FakeGraph("?");
    main->mdiArea()->addSubWindow(live)->show();
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(live->parentWidget()));
    std::vector<bool> liveSaves;
    main->Saves().LiveBranch = [&](QWidget* w, bool saveAs) {
        EXPECT_EQ(w, live);
        liveSaves.push_back(saveAs);
    };
    main->ItemExportClick();
    main->ItemExpSelClick();
    main->ItemSaveClick();
    main->ItemSaveAsClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{kPickChart});
    EXPECT_EQ(liveSaves, (std::vector<bool>{false, true}));
}

TEST_F(FileCommandTest, SaveAndSaveAsByGenerationAndIntoAReadOnlyFolder) {
    auto main = StartWithFilter();
    FileChartWindow* old = Open(*main, "velho.hst", GenerationOldest);
    ASSERT_NE(old, nullptr);
    main->ItemSaveAsClick();  // the oldest generation has no Save As
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{kPickChart});
    ui.Clear();

    const QString saved = folder.filePath("copia");
    ui.AnswerSaveFile(Ui::FileAnswer{saved, 1});
    main->ItemSaveClick();
    EXPECT_EQ(LastPreset(), folder.filePath("velho.hst"));
    EXPECT_TRUE(QFileInfo::exists(saved + ".hst"));
    EXPECT_EQ(GenerationOfFile((saved + ".hst").toStdString()), GenerationOldest);

    // A folder the user cannot write into: the failure is shown, nothing is reported as saved.
    const QString locked = folder.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_EQ(chmod(locked.toLocal8Bit().constData(), 0555), 0);
    if (QFileInfo(locked).isWritable() && getuid() == 0) {
        // root writes anywhere: the folder's missing sub-folder stands in for it.
        ui.AnswerSaveFile(Ui::FileAnswer{locked + "/none/x.hst", 1});
    } else {
        ui.AnswerSaveFile(Ui::FileAnswer{locked + "/x.hst", 1});
    }
    main->ItemSaveClick();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("x.hst")) << ui.MessageTexts()[0].toStdString();
    chmod(locked.toLocal8Bit().constData(), 0755);
}

// Save As with a name typed without ".hst" beside a recording of that name: the recording is
// replaced only after a Yes; No brings the dialog back.
TEST_F(FileCommandTest, SaveAsAsksBeforeReplacingTheRecordingOfTheCompletedName) {
    auto main = StartWithFilter();
    ASSERT_NE(Open(*main, "a.hst", GenerationCurrent), nullptr);
    const QString existing = folder.filePath(QString::fromUtf8("Estufa Açúcar.hst"));
    const QString typed = folder.filePath(QString::fromUtf8("Estufa Açúcar"));
    SaveOverACompletedNameAnsweredNo(ui, existing, typed, [&main] { main->ItemSaveAsClick(); });
    EXPECT_EQ(LastPreset(), existing);

    ui.Clear();
    ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
    ui.AnswerQuestion(Ui::Answer::Yes);
    main->ItemSaveAsClick();
    EXPECT_EQ(GenerationOfFile(existing.toStdString()), GenerationCurrent);
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(FileCommandTest, ExportsProposeTheCaptionAsTextFileAndComposeTheHeading) {
    auto main = StartWithFilter();
    FileChartWindow* chart = Open(*main, "Teste.hst", GenerationCurrent);
    ASSERT_NE(chart, nullptr);
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("saida"), 1});
    main->ItemExportClick();
    EXPECT_EQ(LastPreset(), folder.filePath("Teste.txt"));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("saida.txt")));
    EXPECT_EQ(g_ExportHeading.Columns.substr(0, 28), " N#  Data       Hora        ");
    EXPECT_EQ(g_ExportHeading.Columns.substr(28, 18), "T1       T2       ");
    EXPECT_EQ(g_ExportHeading.Rule, ExportRule10);

    chart->ZoomIn();
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("parte.txt"), 1});
    main->ItemExpSelClick();
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("parte.txt")));
    EXPECT_EQ(g_ExportHeading.Rule, ExportRule8);  // a range always has the eight-column rule
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// The export is cp1252 text, and its "Nome do Arquivo" line names the file as the user typed it.
TEST_F(FileCommandTest, ExportsNameTheirFileInTheirOwnCodePage) {
    auto main = StartWithFilter();
    FileChartWindow* chart = Open(*main, "Estufa Açúcar.hst", GenerationCurrent);
    ASSERT_NE(chart, nullptr);
    chart->ZoomIn();
    const struct {
        const char* command;
        void (TFormMain::*click)();
        const char* typed;
        const char* written;
    } cases[] = {
        {"whole", &TFormMain::ItemExportClick, "Exportação", "Exportação.txt"},
        {"range", &TFormMain::ItemExpSelClick, "Seleção Março.txt", "Seleção Março.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath(QString::fromUtf8(c.typed)), 1});
        ((*main).*c.click)();
        EXPECT_EQ(LastPreset(), folder.filePath(QString::fromUtf8("Estufa Açúcar.txt")));
        const QString path = folder.filePath(QString::fromUtf8(c.written));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QByteArray line = QByteArray::fromStdString("Nome do Arquivo:    " + Cp1252::FromQString(path) + "\r\n");
        EXPECT_TRUE(text.contains(line)) << text.left(200).toStdString();
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// A name the export's cp1252 header cannot hold is asked about where it is given, the question showing
// the name the header will hold: Yes exports to the file as named, its header naming it with '_' in
// place of each character cp1252 cannot hold; No exports nothing. A name cp1252 holds is not asked.
TEST_F(FileCommandTest, AnExportNameTheHeaderCannotHoldIsAskedAbout) {
    auto main = StartWithFilter();
    ASSERT_NE(Open(*main, "forno.hst", GenerationCurrent), nullptr);
    const struct {
        const char* typed;
        const char* stored;  // the name in the header
    } cases[] = {{"Отчёт.txt", "_____.txt"}, {"データ.txt", "___.txt"}, {"Medição.txt", "Medição.txt"}};
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.typed));
        const QString stored = folder.filePath(QString::fromUtf8(c.stored));
        const bool asked = path != stored;
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (yes ? " yes" : " no"));
            ui.Clear();
            ui.AnswerSaveFile(Ui::FileAnswer{path, 1});
            if (asked)
                ui.AnswerQuestion(yes ? Ui::Answer::Yes : Ui::Answer::No);
            main->ItemExportClick();
            std::vector<QString> questions;
            for (const ScriptedUi::Call& call : ui.Calls())
                if (call.kind == Ui::Kind::Question)
                    questions.push_back(call.text);
            if (asked) {
                ASSERT_EQ(questions.size(), 1u);
                EXPECT_TRUE(questions[0].contains("\"" + path + "\"")) << questions[0].toStdString();
                EXPECT_TRUE(questions[0].contains("\"" + stored + "\"")) << questions[0].toStdString();
            } else {
                EXPECT_TRUE(questions.empty());
            }
            QFile file(path);
            ASSERT_EQ(file.open(QIODevice::ReadOnly), yes || !asked);
            if (file.isOpen()) {
                const QByteArray line = QByteArray::fromStdString("Nome do Arquivo:    " + Cp1252::FromQString(stored) + "\r\n");
                EXPECT_TRUE(file.readAll().contains(line));
                file.close();
                file.remove();
            }
        }
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(FileCommandTest, XlsExportWritesTheWholeWorkbookUnderTheMemoCaption) {
    auto main = StartWithFilter();
    ASSERT_NE(Open(*main, "a.hst", GenerationCurrent), nullptr);
    ASSERT_NE(Open(*main, "b.hst", GenerationV181), nullptr);
    auto* table = ShowTable(*main);
    ASSERT_NE(table, nullptr);
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("tabela"), 1});
    main->ExpXLSClick();
    EXPECT_EQ(LastPreset(), folder.filePath("b.xls"));  // the memo describes the last window
    const QString path = folder.filePath("tabela.xls");
    ASSERT_TRUE(QFileInfo::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray::fromStdString(XlsBytes(table->Book())));
    EXPECT_EQ(table->Book().NumSheets(), 2);

    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("nada/x.xls"), 1});  // a folder that is not there
    main->ExpXLSClick();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(ui.MessageTexts()[0].contains("x.xls"));

    // Over the file on a full disk (here: past the file-size limit), and onto a FIFO: the box names
    // the file and says why; the old workbook keeps its bytes, the FIFO stays a FIFO.
    const QByteArray old = QByteArray::fromStdString(XlsBytes(table->Book()));
    const TestFifo fifo(folder.filePath("fifo.xls").toStdString());
    const struct {
        QString target;
        QString reason;
    } cases[] = {{path, QString::fromUtf8(std::strerror(EFBIG))}, {QString::fromStdString(fifo.path()), "Not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        ui.Clear();
        ui.AnswerSaveFile(Ui::FileAnswer{c.target, 1});
        ui.AnswerQuestion(Ui::Answer::Yes);  // replace it
        {
            const FileSizeLimit full(static_cast<rlim_t>(old.size() / 2));
            main->ExpXLSClick();
        }
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<QString>{QString::fromUtf8("Não foi possível gravar \"%1\". %2").arg(c.target, c.reason)});
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);
    EXPECT_TRUE(std::filesystem::is_fifo(fifo.path()));
    EXPECT_EQ(QDir(folder.path()).entryList({"tabela.xls*"}, QDir::Files).size(), 1) << "no temporary file stays";
}

// Two recordings whose captions differ only in characters cp1252 cannot hold are two windows to the
// table, its export and the report: each has its own sheet, rows and memo, under its own name.
TEST_F(FileCommandTest, TwoRecordingsAreNeverTakenForOne) {
    const struct {
        const char* first;
        const char* second;
    } cases[] = {
        {"Запись.hst", "Данные.hst"},
        {"Запись/log.hst", "Данные/log.hst"},  // one file name in two equally long folder names
        {"forno.hst", "secador.hst"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        auto main = StartWithFilter();
        for (const char* name : {c.first, c.second})
            ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(QString::fromUtf8(name))).path()));
        FileChartWindow* first = Open(*main, c.first, GenerationCurrent, 2, 10);
        ASSERT_NE(first, nullptr);
        TFormList* table = ShowTable(*main);
        ASSERT_NE(table, nullptr);
        FileChartWindow* second = Open(*main, c.second, GenerationCurrent, 3, 4);
        ASSERT_NE(second, nullptr);
        filter.Presets.clear();
        ASSERT_EQ(ShowTable(*main), table);
        EXPECT_EQ(filter.Presets.size(), 1u);  // the second one's range is asked

        Workbook& book = table->Book();
        ASSERT_EQ(book.NumSheets(), 2);
        const struct {
            FileChartWindow* window;
            int rows;
        } windows[] = {{first, 11}, {second, 5}};
        for (const auto& w : windows) {
            const std::string caption = w.window->windowTitle().toStdString();
            int sheet = 0;
            for (int s = 1; s <= book.NumSheets(); ++s)
                if (SheetCaption(book, s) == caption)
                    sheet = s;
            ASSERT_NE(sheet, 0) << caption;
            EXPECT_EQ(book.SheetName(sheet), QFileInfo(w.window->windowTitle()).fileName().toStdString());
            EXPECT_EQ(table->BookData()->Tabs()->tabText(sheet - 1), QFileInfo(w.window->windowTitle()).fileName());
            EXPECT_EQ(book.SheetAt(sheet).MaxRow, w.rows);
            EXPECT_EQ(main->Amostras.ForSheet(caption)->Rows.size(), static_cast<std::size_t>(w.rows - 1));
        }
        // In view and described: the second one.
        EXPECT_EQ(SheetCaption(book, book.CurrentSheet()), second->windowTitle().toStdString());
        EXPECT_TRUE(table->MemoInfo()->toPlainText().contains(QString::fromUtf8("Nome do Arquivo:    ") + second->windowTitle() + "\n"));
        const std::vector<std::string> names = XlsSheetNames(book);
        EXPECT_NE(names[0], names[1]);

        const QString typed = folder.filePath(QString("tabela%1").arg(++n));
        ui.AnswerSaveFile(Ui::FileAnswer{typed, 1});
        main->ExpXLSClick();
        EXPECT_EQ(LastPreset(), second->windowTitle().chopped(4) + ".xls");
        EXPECT_TRUE(QFileInfo::exists(typed + ".xls"));

        // The report: the second one's rows and heads.
        const QString text = ReportText(*main);
        EXPECT_TRUE(QRegularExpression("Numero de Registros: +4\\n").match(text).hasMatch()) << text.toStdString();
        EXPECT_TRUE(text.contains("T3"));
        EXPECT_FALSE(text.contains("12:00:09.0"));
        EXPECT_TRUE(ui.MessageTexts().empty());
        ui.Clear();
    }
}

// Wherever the table shows, prints or stores the name of a recording, the name is whole, as the chart
// window's caption shows it: the memo, the memo printed, and cell A1 of the sheet in the .xls.
TEST_F(FileCommandTest, TheRecordingIsNamedWholeInTheMemoItsPrintAndTheXls) {
    int n = 0;
    for (const char* name : {"Запись.hst", "Отчёт/Данные.hst", "Medição.hst"}) {
        SCOPED_TRACE(name);
        auto main = StartWithFilter();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.filePath(QString::fromUtf8(name))).path()));
        FileChartWindow* window = Open(*main, name, GenerationCurrent);
        ASSERT_NE(window, nullptr);
        TFormList* table = ShowTable(*main);
        ASSERT_NE(table, nullptr);
        const QString caption = window->windowTitle();
        ASSERT_TRUE(caption.endsWith(QString::fromUtf8(name)));
        const QString line = QString::fromUtf8("Nome do Arquivo:    ") + caption;
        EXPECT_TRUE(table->MemoInfo()->toPlainText().contains(line + "\n"));

        const QString pdf = folder.filePath(QString("memo%1.pdf").arg(++n));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        PrintTextLines(table->MemoLines(), QString::fromUtf8("Informações Gerais"), printer);
        const QString printed = PdfText(pdf);
        EXPECT_TRUE(printed.contains(caption)) << printed.toStdString();

        const QString xls = folder.filePath(QString("tabela%1.xls").arg(n));
        ui.AnswerSaveFile(Ui::FileAnswer{xls, 1});
        main->ExpXLSClick();
        const auto cells = ReadXlsBack(xls.toStdString());
        EXPECT_TRUE(HasLine(cells, "text|0|0|" + caption.toStdString()));
        EXPECT_TRUE(ui.MessageTexts().empty());
        ui.Clear();
    }
}

TEST_F(FileCommandTest, HstdumpWritesTheWorkbookTheWindowsExportWrites) {
    auto main = StartWithFilter();
    const std::string file = WriteFile("forno.hst", table_fixtures::Recording(3, 10), GenerationCurrent);
    ASSERT_NE(OpenThroughMenu(*main, file), nullptr);
    ASSERT_NE(ShowTable(*main), nullptr);
    ui.AnswerSaveFile(Ui::FileAnswer{folder.filePath("tabela.xls"), 1});
    main->ExpXLSClick();
    QFile exported(folder.filePath("tabela.xls"));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));

    const QString dumped = folder.filePath("dump.xls");
    QProcess hstdump;
    hstdump.start(QStringLiteral(PLOTMIRA_TOOLS_DIR) + "/hstdump",
                  {"--xls", dumped, QString::fromStdString(file)});
    ASSERT_TRUE(hstdump.waitForFinished(60000));
    ASSERT_EQ(hstdump.exitCode(), 0) << hstdump.readAllStandardError().toStdString();
    QFile dump(dumped);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll(), exported.readAll());
}

TEST_F(FileCommandTest, ImportIsNotBuiltAndSaysSo) {
    auto main = StartWithFilter();
    ui.AnswerOpenFile(Ui::FileAnswer{folder.filePath("a.txt"), 1});
    main->ItemImportClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{QString::fromUtf8("Importação de arquivo ainda não implementada!")});
}
