#pragma once

#include "main/frame/messages.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;
class TableWindowAccess;
class TFormReport;

// How the print and printer set-up dialogs are asked: the Qt dialogs, or answers in tests.
class PrinterDialogs {
public:
    struct Options {
        bool pageNumbers = false;  // offer page numbers, the range preset to all pages
        bool selection = false;    // offer the selection, the range preset to it
    };
    virtual ~PrinterDialogs() = default;
    // True when the user confirmed; the printer then holds the choices.
    virtual bool Print(QPrinter& printer, const Options& options, QWidget* parent) = 0;
    // The printer set-up: the user chooses the printer and its properties (paper, orientation),
    // kept in `printer` for the prints that follow when confirmed; nothing is printed.
    virtual void Setup(QPrinter& printer, QWidget* parent) = 0;
};

class QtPrinterDialogs : public PrinterDialogs {
public:
    bool Print(QPrinter& printer, const Options& options, QWidget* parent) override;
    void Setup(QPrinter& printer, QWidget* parent) override;
};

// What the commands need of the main window.
struct OutputCommandsHost {
    QWidget* frame = nullptr;
    std::function<QWidget*()> activeChild;             // the window inside the active MDI child
    std::function<std::vector<QWidget*>()> children;   // every MDI child's window, in window order
    std::function<int()> fileWindowCount;
    const MessageTable* messages = nullptr;
};

// The main window's print, printer set-up, copy, report and help commands over the active child
// window: a live chart or a stored-recording chart prints and copies its image, a table window its
// memo or sheet.
class OutputCommands {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    using ReportShower = std::function<void(TFormReport&)>;

    OutputCommands(OutputCommandsHost host, std::unique_ptr<PrinterDialogs> dialogs = nullptr, UrlOpener opener = {});
    ~OutputCommands();

    void ItemPrintClick();
    void ItemConfigPrinterClick();
    void ItemCopyClick();
    void Relatrios1Click();
    void GuiaRpido1Click();
    void ItemContentsClick();

    QPrinter& Printer() { return *printer_; }
    void SetPrinterDialogs(std::unique_ptr<PrinterDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
    // How the report dialog is shown (modally unless a test says otherwise).
    void SetReportShower(ReportShower shower) { showReport_ = std::move(shower); }

private:
    void PrintTable(TableWindowAccess& table);
    void ShowMessage(int index) const;

    OutputCommandsHost host_;
    std::unique_ptr<PrinterDialogs> dialogs_;
    UrlOpener opener_;
    std::unique_ptr<QPrinter> printer_;
    ReportShower showReport_;
};
