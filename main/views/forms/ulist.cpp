/*
 * Table window that holds one sheet per chart window of its generation, with a memo above
 * describing one recording. The constructor sets up the widgets, then sets Constructed and runs
 * FormCreate, FormShow and FormActivate. Each of those, like ShowSourceSheet, does nothing once
 * closeEvent has cleared Constructed. FormActivate wraps the host's initialized chart windows as
 * FileChartTable objects and lets the SheetBuilder fill the Workbook. sourceCaption_ names the
 * chart window being described, and BookDataSelChange and RemoveSheet move it to the sheet in
 * view. Each sheet's rows are also kept in the host's Amostras store, and they leave it with their
 * sheet or when the window closes.
 */
#include "main/views/forms/ulist.h"

#include "main/frame/language.h"
#include "main/views/forms/file_chart_table.h"
#include "main/views/forms/file_chart_window.h"
#include "main/views/forms/table_window_host.h"
#include "main/views/forms/workbook_view.h"
#include "main/views/table_fill.h"
#include "main/views/table_memo.h"
#include "main/views/table_rows.h"
#include "platform/cp1252.h"
#include "platform/number_text.h"
#include "platform/ui/help_opener.h"
#include "platform/ui/user_job.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {
// The help topic that F1 opens in this window.
const char* const kHelpTopic = "Plotmir.chm::html/pltm4awi.htm";
}  // namespace

// The newer generations' table, with `oldest` set to false.
TFormList::TFormList(TableWindowHost& host, const std::string& sourceCaption, QWidget* parent)
    : TFormList(host, sourceCaption, false, parent) {}

// Members are built in declaration order, so book_ exists before bookData_ is handed a reference
// to it. builder_ starts with default FillSettings; FormActivate gives it the real ones before any
// build.
TFormList::TFormList(TableWindowHost& host, const std::string& sourceCaption, bool oldest, QWidget* parent)
    : QWidget(parent), host_(host), oldest_(oldest), texts_(BuiltinTableTexts()), builder_(FillSettings{}),
      memoInfo_(new QPlainTextEdit(this)), splitter_(new QSplitter(Qt::Vertical, this)),
      bookData_(new WorkbookView(book_, this)) {
    setObjectName(oldest ? "FormListOld" : "FormList");
    // The widget is deleted after it closes. For that reason the host is told in closeEvent,
    // through TableWindowClosed, and must not use the window afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Cp1252::ToQString(texts_.Caption));
    resize(760, 480);
    memoInfo_->setObjectName("MemoInfo");
    memoInfo_->setReadOnly(true);
    memoInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier("Courier New");
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(13);
    memoInfo_->setFont(courier);
    splitter_->setObjectName("Splitter1");
    splitter_->addWidget(memoInfo_);
    splitter_->addWidget(bookData_);
    splitter_->setStretchFactor(1, 1);
    // The memo starts 65 pixels high. Because the sheet has stretch factor 1, any growth of the
    // window goes to the sheet.
    splitter_->setSizes({65, 400});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(splitter_);
    connect(bookData_, &WorkbookView::SelChange, this, &TFormList::BookDataSelChange);

    sourceCaption_ = sourceCaption;
    // Constructed must be set before the three calls, since each returns at once without it. The
    // order matters: translated texts come first, then the sheet settings, then the build.
    Constructed = true;
    FormCreate();
    FormShow();
    FormActivate();
}

TFormList::~TFormList() = default;

// The oldest generation gets no alarm columns and a null date filter. For the newer ones, alarms
// follow the host's preference and the host's DateFilter is used.
FillSettings TFormList::Settings() {
    FillSettings settings;
    settings.Oldest = oldest_;
    settings.Texts = &texts_;
    settings.TranslationLoaded = g_LanguageLoaded;
    settings.DecimalSeparator = NumberText::SystemDecimalSeparator();
    settings.Alarms = !oldest_ && host_.MostraAlarmes();
    settings.Filter = oldest_ ? nullptr : &host_.Filter();
    return settings;
}

void TFormList::FormCreate() {
    if (!Constructed)
        return;
    if (g_LanguageLoaded)
        Language();
}

void TFormList::Language() {
    texts_ = TranslatedTableTexts(TranslatedLine);
    setWindowTitle(Cp1252::ToQString(texts_.Caption));
}

// Reapplies the sheet settings to every sheet the book holds now. It is called again whenever a
// build adds or removes sheets.
void TFormList::FormShow() {
    if (!Constructed)
        return;
    ApplySheetSettings(book_);
    bookData_->Refresh();
}

// Only children that are FileChartWindow objects count, kept in the order the host lists them.
std::vector<QWidget*> TFormList::ChartWindows() const {
    std::vector<QWidget*> charts;
    for (QWidget* child : host_.ChildWindows())
        if (dynamic_cast<FileChartWindow*>(child))
            charts.push_back(child);
    return charts;
}

void TFormList::FormActivate() {
    // An activation that arrives while a build is still running, for example when a dialog of the
    // build takes focus and gives it back, returns here instead of starting a second build.
    if (!Constructed || builder_.Building())
        return;
    builder_.Settings() = Settings();
    // `tables` owns the adapters, and `charts` points into them. Those pointers are valid only
    // until this call returns.
    std::vector<std::unique_ptr<FileChartTable>> tables;
    std::vector<TableChart*> charts;
    for (QWidget* child : ChartWindows()) {
        auto* window = static_cast<FileChartWindow*>(child);
        // A chart window that is not yet initialized gets no sheet in this pass.
        if (!window->Initialized())
            continue;
        tables.push_back(std::make_unique<FileChartTable>(*window));
        charts.push_back(tables.back().get());
    }
    // A sheet filled here is read from its recording under its date filter and messages: a job,
    // whichever activation of the window asks for it.
    std::optional<UserJob> job;
    // The UserJob exists only when the builder reports that a build is due. It stays alive until
    // the method returns, so it covers the whole Activate call.
    if (builder_.BuildDue(book_, charts))
        job.emplace();
    // Comparing sheet counts before and after Activate decides whether FormShow has to reapply the
    // settings.
    const int sheetsBefore = book_.NumSheets();
    TableChart* source = builder_.Activate(book_, host_.Amostras(), charts, sourceCaption_);
    if (!Constructed)
        return;  // closed while a dialog of the build was open
    if (book_.NumSheets() != sheetsBefore)
        FormShow();
    bookData_->Refresh();
    // Every chart handed to the builder is a FileChartTable, so the downcast of the returned
    // source holds.
    if (source)
        WriteInfo(static_cast<FileChartTable*>(source)->Window());
}

// Sheets are numbered from 1, and the first sheet whose caption matches is shown. If no sheet
// matches, neither the sheet in view nor the memo changes.
void TFormList::ShowSourceSheet() {
    if (!Constructed)
        return;
    for (int s = 1; s <= book_.NumSheets(); ++s)
        if (SheetCaption(book_, s) == sourceCaption_) {
            book_.SetSheet(s);
            bookData_->Refresh();
            if (const FileChartWindow* window = FindSourceWindow())
                WriteInfo(*window);
            return;
        }
}

// Returns the first chart window whose whole caption matches sourceCaption_, or null when that
// window is gone.
FileChartWindow* TFormList::FindSourceWindow() const {
    for (QWidget* child : ChartWindows()) {
        auto* window = static_cast<FileChartWindow*>(child);
        if (ChartCaption(*window) == sourceCaption_)
            return window;
    }
    return nullptr;
}

void TFormList::WriteInfo(const FileChartWindow& window) {
    // InfoCaption is updated even when the window has no recording. In that case the memo keeps
    // its old text.
    InfoCaption = ChartCaption(window);
    if (!window.Recording())
        return;
    std::vector<bool> shown;
    // One flag per series of the window's policy records whether that series is shown, so
    // InfoLines can describe just the visible series.
    for (int k = 0; k < window.Policy().SeriesCount; ++k)
        shown.push_back(window.SeriesShown(k));
    const auto lines = InfoLines(*window.Recording(), InfoCaption, shown, texts_, oldest_, PluginInputTypeName);
    memoInfo_->clear();
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    memoInfo_->setPlainText(text.join('\n'));
    // Moving the cursor to the start keeps the top of the new text in view.
    memoInfo_->moveCursor(QTextCursor::Start);
}

void TFormList::BookDataSelChange() {
    // The report describes the window whose rows are in view, as the memo does: the window the
    // sheet was filled from, not another of the same file name.
    const std::string held = SheetCaption(book_, book_.CurrentSheet());
    // A sheet with no caption names no window, so the described window and sourceCaption_ are left
    // as they are.
    if (held.empty())
        return;
    sourceCaption_ = held;
    if (const FileChartWindow* window = FindSourceWindow())
        WriteInfo(*window);
}

// With a single sheet holding "A", closing "A", or any window while that sheet has no caption,
// closes the whole table; closing "B" leaves it as it is. With several sheets, only the first
// sheet captioned `caption` is deleted and its rows leave Amostras; when none matches, the book is
// only refreshed.
void TFormList::RemoveSheet(const std::string& caption) {
    if (book_.NumSheets() == 1) {
        // The last sheet goes with its window (or with any window while it holds none); a sheet
        // of another window stays open.
        const std::string held = SheetCaption(book_, 1);
        if (held.empty() || held == caption) {
            CloseFrame();
            return;
        }
    } else {
        for (int s = 1; s <= book_.NumSheets(); ++s)
            if (SheetCaption(book_, s) == caption) {
                book_.DeleteSheets(s, 1);
                host_.Amostras().Remove(caption);
                break;
            }
        bookData_->Refresh();
    }
    // The closed window may have been the one described: the sheet in view is described now.
    BookDataSelChange();
}

// Inside an MDI area the subwindow frame is closed so that it goes away too; otherwise the widget
// closes itself.
void TFormList::CloseFrame() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void TFormList::closeEvent(QCloseEvent* event) {
    // Because Constructed is cleared here, the cleanup runs only once. It also stops any later
    // call, including the rest of a FormActivate still in progress, from touching the window.
    if (Constructed) {
        Constructed = false;
        for (int s = 1; s <= book_.NumSheets(); ++s)
            host_.Amostras().Remove(SheetCaption(book_, s));
        host_.TableWindowClosed(*this);
    }
    // The close is always accepted; the table window never refuses to close.
    event->accept();
}

// Report sheets come from the host's Amostras store, keyed by the chart caption, not from this
// window's Workbook.
std::optional<ReportSheet> TFormList::SheetOf(const std::string& caption) const {
    return host_.Amostras().ReportSheetOf(caption);
}

bool TFormList::MemoHasFocus() const { return memoInfo_->hasFocus(); }

std::vector<std::string> TFormList::MemoLines() const {
    std::vector<std::string> lines;
    for (const QString& line : memoInfo_->toPlainText().split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// These bounds describe the sheet in view.
int TFormList::MaxRow() const { return book_.Current().MaxRow; }
int TFormList::MaxCol() const { return book_.Current().MaxCol; }
int TFormList::MinCol() const { return book_.Current().MinCol; }

// A cell the sheet does not hold reads as an empty string. Numbers are written with the system
// decimal separator.
std::string TFormList::CellText(int row, int col) const {
    const Workbook::Cell* cell = book_.Current().CellAt(row, col);
    return cell ? cell->Shown(NumberText::SystemDecimalSeparator()) : std::string();
}

// For Row1 3, Row2 7 and columns ColumnName gives as "A" and "B", the result is "A3:B7". A single
// cell at that start gives just "A3".
std::string TFormList::SelectionText() const {
    const Workbook::Selection& s = book_.Current().Sel;
    const std::string first = ColumnName(s.Col1) + std::to_string(s.Row1);
    if (s.Row1 == s.Row2 && s.Col1 == s.Col2)
        return first;
    return first + ":" + ColumnName(s.Col2) + std::to_string(s.Row2);
}

void TFormList::CopySelection() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(book_.SelectionText(NumberText::SystemDecimalSeparator())));
}

// F1 opens the help topic, and every other key goes on to QWidget.
void TFormList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        HelpOpener().Open(kHelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}
