#pragma once

#include "main/frame/child_window.h"
#include "main/views/table_access.h"
#include "main/views/table_builder.h"
#include "main/views/table_texts.h"
#include "main/views/workbook.h"

#include <QWidget>

#include <string>
#include <vector>

class FileChartWindow;
class QPlainTextEdit;
class QSplitter;
class TableWindowHost;
class WorkbookView;

// The table window ("Lista de Dados") of the chart windows of the two newer file generations: a
// sheet per chart window with a row per sample, under a memo describing one recording. TFormListOld
// is the same window for the oldest generation.
class TFormList : public QWidget, public MdiChild, public TableWindowAccess {
    Q_OBJECT
public:
    // `sourceCaption`: the caption of the chart window that was active when the table was asked for.
    TFormList(TableWindowHost& host, const std::string& sourceCaption, QWidget* parent = nullptr);
    ~TFormList() override;

    ChildKind Kind() const override { return oldest_ ? ChildKind::ListOld : ChildKind::List; }

    // Builds the sheets as the window's activation does.
    void FormActivate() override;
    void FormShow();
    // A chart window of the table's generation closes: its sheet goes; when it is the last sheet,
    // or the last sheet holds no window's rows, the table window closes instead. A table that
    // stays open describes the window of its current sheet.
    void RemoveSheet(const std::string& caption);
    // The current sheet or the selection changed: the memo and the report describe the chart
    // window of the current sheet.
    void BookDataSelChange();
    void Language();
    // The Table command on the chart window of `SourceCaption` once the table is built: that
    // window's sheet comes into view and the memo describes the window.
    void ShowSourceSheet();
    // Rewrites the memo from a chart window.
    void WriteInfo(const FileChartWindow& window);
    FileChartWindow* FindSourceWindow() const;

    bool Constructed = false;
    std::string InfoCaption;  // the chart window the memo describes now (UTF-8); the XLS export's name

    // The chart window the table describes and the report uses (its whole caption, UTF-8): the
    // chart window last activated, or the current sheet's once the sheet in view changed or lost
    // its window.
    std::string SourceCaption() const override { return sourceCaption_; }
    void SetSourceCaption(const std::string& caption) { sourceCaption_ = caption; }

    // TableWindowAccess (the main window's print, copy and report commands).
    std::optional<ReportSheet> SheetOf(const std::string& caption) const override;
    bool MemoHasFocus() const override;
    std::vector<std::string> MemoLines() const override;
    int MaxRow() const override;
    int MaxCol() const override;
    int MinCol() const override;
    std::string CellText(int row, int col) const override;
    std::string SelectionText() const override;
    void CopySelection() override;

    Workbook& Book() { return book_; }
    WorkbookView* BookData() const { return bookData_; }
    QPlainTextEdit* MemoInfo() const { return memoInfo_; }
    const SheetBuilder& Builder() const { return builder_; }
    const TableTexts& Texts() const { return texts_; }

protected:
    TFormList(TableWindowHost& host, const std::string& sourceCaption, bool oldest, QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    std::vector<QWidget*> ChartWindows() const;
    FillSettings Settings();
    void CloseFrame();

    TableWindowHost& host_;
    bool oldest_;
    std::string sourceCaption_;
    TableTexts texts_;
    Workbook book_;
    SheetBuilder builder_;
    QPlainTextEdit* memoInfo_;
    QSplitter* splitter_;
    WorkbookView* bookData_;
};
