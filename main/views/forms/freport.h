#pragma once

#include "main/views/report_inputs.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TableWindowAccess;

// The data report dialog: the user's author, organisation, title, description and logo, kept in
// "Plotmira.ini" [Relatorio]; "Gerar Relatório" describes the chart window of the table's caption
// with the rows of that window's sheet and shows the report's preview.
class TFormReport : public QDialog {
    Q_OBJECT
public:
    // The chart windows open in the main window, in window order.
    using SourceList = std::function<std::vector<ReportSourceWindow*>()>;
    // Where a generated report goes: the preview, or a file in tests.
    using Output = std::function<void(const ReportDocument&, const QString& title)>;

    // caption: the chart window the table shows (its whole caption, UTF-8); table: the table window
    // whose sheets give the rows.
    TFormReport(std::string caption, const TableWindowAccess* table, SourceList sources, QWidget* parent = nullptr);

    std::string SourceCaption;
    int SourceKind = 0;  // 1: oldest-generation chart window, 2: a newer one

    QGroupBox* GroupBox2;
    QLineEdit* LabeledEdit1;  // "Autor"
    QLineEdit* LabeledEdit3;  // "Organização"
    QLineEdit* LabeledEdit2;  // "Titulo"
    QLabel* LabelEdit1;
    QLabel* LabelEdit3;
    QLabel* LabelEdit2;
    QLabel* Image1;
    QGroupBox* GroupBox1;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow();
    void Image1Click();
    void Button1Click();
    void Button2Click() { reject(); }
    ReportSourceWindow* FindSourceWindow();
    void GenerateReport(ReportSourceWindow& window);

    void SetOutput(Output output) { output_ = std::move(output); }
    // The logo shown in Image1 (a file path), empty when none was loaded.
    const std::string& LogoPath() const { return logoPath_; }

    // "Plotmira.ini" in the program's folder, and "PictureTemp.bmp" beside it.
    static std::string ReportIniPath();
    static std::string PicturePath();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Language();
    bool LoadLogo(const std::string& path);

    const TableWindowAccess* table_;
    SourceList sources_;
    Output output_;
    std::string logoPath_;
};
