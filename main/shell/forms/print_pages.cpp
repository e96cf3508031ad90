/*
 * Renders to a QPrinter in three ways: a window's image scaled to the page, plain text lines laid
 * out by QTextDocument, and a table sheet as a grid of bordered cells split over pages. The
 * painter-based functions throw std::runtime_error when the painter cannot start on the printer or
 * a new page fails, and OutputCommands catches that.
 */
#include "main/shell/forms/print_pages.h"

#include "main/views/table_access.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QWidget>
#include <qcustomplot.h>

#include <algorithm>
#include <stdexcept>

namespace {

void Begin(QPainter& painter, QPrinter& printer) {
    if (!painter.begin(&printer))
        throw std::runtime_error("printer");
}

// Draws the window with white behind its panels and charts, and puts every colour back afterwards.
QImage WhiteImage(QWidget& window) {
    // Each plot's axis-rect background is kept so that it can be restored after the grab.
    struct Saved {
        QCustomPlot* plot;
        QBrush axisRect;
    };
    std::vector<Saved> saved;
    for (QCustomPlot* plot : window.findChildren<QCustomPlot*>()) {
        saved.push_back({plot, plot->axisRect()->backgroundBrush()});
        plot->axisRect()->setBackground(QBrush(Qt::white));
        // Replotting makes the grab below see the white background.
        plot->replot();
    }
    // Palette and auto-fill are saved before being changed, and restored right after the grab.
    const QPalette palette = window.palette();
    const bool autoFill = window.autoFillBackground();
    QPalette white = palette;
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Button, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    const QImage image = window.grab().toImage();
    window.setPalette(palette);
    window.setAutoFillBackground(autoFill);
    for (const Saved& s : saved) {
        s.plot->axisRect()->setBackground(s.axisRect);
        s.plot->replot();
    }
    // Schedules a repaint with the restored colours.
    window.update();
    return image;
}

}  // namespace

void PrintWindowImage(QWidget& window, QPrinter& printer) {
    const QImage image = WhiteImage(window);
    QPainter painter;
    Begin(painter, printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    QSizeF size = image.size();
    // Fits the image inside the page keeping its proportions: an 800x600 image on a 4800x6600 page
    // becomes 4800x3600.
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    painter.end();
}

void PrintTextLines(const std::vector<std::string>& lines, const QString& documentName, QPrinter& printer) {
    QString text;
    // Every line, the last included, ends with a newline.
    for (const std::string& line : lines)
        text += QString::fromStdString(line) + '\n';
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Mono"), 9));
    document.setPlainText(text);
    document.setMetaInformation(QTextDocument::DocumentTitle, documentName);
    printer.setDocName(documentName);
    document.print(&printer);
}

void PrintSheet(const TableWindowAccess& table, QPrinter& printer) {
    // Columns run from max(MinCol, 1) to MaxCol and rows from 1 to MaxRow; with no columns or rows
    // the painter starts and ends without drawing a page.
    const int firstCol = std::max(table.MinCol(), 1);
    const int lastCol = table.MaxCol();
    const int lastRow = table.MaxRow();
    QPainter painter;
    Begin(painter, printer);
    QFont font(QStringLiteral("Liberation Mono"), 9);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &printer);
    // Moved to the origin so that only the page's width and height are used.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel).translated(-printer.pageRect(QPrinter::DevicePixel).topLeft());
    const double pad = metrics.averageCharWidth();
    const double rowHeight = metrics.height() * 1.3;

    std::vector<double> widths;
    for (int col = firstCol; col <= lastCol; ++col) {
        // A column is as wide as its widest text, at least four average characters, plus padding
        // on both sides, but never wider than the page.
        double width = metrics.averageCharWidth() * 4;
        for (int row = 1; row <= lastRow; ++row)
            width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(table.CellText(row, col))));
        widths.push_back(std::min(width + 2 * pad, page.width()));
    }
    // At least one row goes on each page even when a row is taller than the page.
    const int rowsPerPage = std::max(1, static_cast<int>(page.height() / rowHeight));
    bool first = true;
    std::size_t colStart = 0;
    while (colStart < widths.size()) {
        std::size_t colEnd = colStart;
        double across = 0;
        // A band takes columns while they fit across the page and always its first column: with
        // page width 1000 and widths 400, 400, 300, the bands are the first two columns and then
        // the third.
        while (colEnd < widths.size() && (colEnd == colStart || across + widths[colEnd] <= page.width()))
            across += widths[colEnd++];
        // Each band prints all rows, one page per rowsPerPage rows, so all rows of one band come
        // before the next band; every page but the first opens with newPage.
        for (int rowStart = 1; rowStart <= lastRow; rowStart += rowsPerPage) {
            if (!first && !printer.newPage())
                throw std::runtime_error("printer");
            first = false;
            double y = 0;
            for (int row = rowStart; row <= std::min(lastRow, rowStart + rowsPerPage - 1); ++row, y += rowHeight) {
                double x = 0;
                for (std::size_t c = colStart; c < colEnd; ++c) {
                    const QRectF cell(x, y, widths[c], rowHeight);
                    painter.drawRect(cell);
                    painter.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                     QString::fromStdString(table.CellText(row, firstCol + static_cast<int>(c))));
                    x += widths[c];
                }
            }
        }
        colStart = colEnd;
    }
    painter.end();
}
