/*
 * Renders a laid-out ReportDocument to three targets through one page painter. PaintReportPage
 * maps each object's millimetre box by sx and sy and draws either a picture or aligned text in a
 * monospaced font, while PaintPages starts a new device page before every page but the first.
 * WriteReportPdf draws into a memory buffer at 300 dpi and writes the file in a single call.
 * PrintReport scales the pages to the printer's paper, and PreviewReport connects a print preview
 * to PrintReport and adds a PDF export action to its toolbar.
 */
#include "main/views/forms/report_renderer.h"

#include "main/device/file_utils.h"
#include "platform/output_file.h"
#include "platform/path_text.h"
#include "platform/regular_file.h"
#include "platform/ui.h"
#include "platform/ui/user_job.h"

#include <QAction>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace {

QFont FontOf(ReportFont font) {
    // The style hint lets Qt fall back to another monospaced face if Liberation Mono is missing;
    // Bold and Heading are set bold, and the size comes from ReportPointSize.
    QFont qfont(QStringLiteral("Liberation Mono"));
    qfont.setStyleHint(QFont::Monospace);
    qfont.setPointSizeF(ReportPointSize(font));
    qfont.setBold(font == ReportFont::Bold || font == ReportFont::Heading);
    return qfont;
}

Qt::Alignment AlignmentOf(ReportAlign align) {
    // Every alignment includes AlignTop, so text starts at the top of its box; Left, and any value
    // not listed, falls through to left alignment.
    switch (align) {
    case ReportAlign::Centre: return Qt::AlignHCenter | Qt::AlignTop;
    case ReportAlign::Right: return Qt::AlignRight | Qt::AlignTop;
    case ReportAlign::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

void DrawPicture(QPainter& painter, const ReportObject& object, const QRectF& box) {
    QImage image;
    // A picture that cannot be loaded is skipped, leaving its box blank.
    if (!image.load(QString::fromLocal8Bit(object.PicturePath.c_str())))
        return;
    QRectF target = box;
    if (object.KeepAspect) {
        QSizeF size = image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        // With KeepAspect the image is scaled to fit the box, aligned to its top and pushed to its
        // right edge: a 200x100 image in a 50x50 mm box becomes 50x25 mm along the box's top.
        target = QRectF(box.topLeft() + QPointF(box.width() - size.width(), 0), size);
    }
    painter.drawImage(target, image);
}

// Draws the pages on a painter whose device has sx, sy device units per millimetre of paper. Fonts
// keep their point size through the device's own resolution, so nothing is scaled by the painter.
void PaintPages(QPainter& painter, QPagedPaintDevice* device, const ReportDocument& document, double sx, double sy) {
    for (std::size_t p = 0; p < document.Pages.size(); ++p) {
        // The painter begins on the first page, so newPage is needed only between pages.
        if (p > 0)
            device->newPage();
        PaintReportPage(painter, document.Pages[p], sx, sy);
    }
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page, double sx, double sy) {
    for (const ReportObject& object : page.Objects) {
        // Positions are in millimetres: at 300 dpi perMm is about 11.81, so X = 20 mm lands at
        // about 236 device units.
        const QRectF box(object.X * sx, object.Y * sy, object.W * sx, object.H * sy);
        if (object.IsPicture) {
            DrawPicture(painter, object, box);
            continue;
        }
        // An empty text object draws nothing and sets no font.
        if (object.Text.empty())
            continue;
        painter.setFont(FontOf(object.Font));
        painter.drawText(box, static_cast<int>(AlignmentOf(object.Align)), QString::fromStdString(object.Text));
    }
}

bool WriteReportPdf(const ReportDocument& document, const QString& path, const QString& title, std::string& error) {
    // Drawn in memory first: the PDF writer does not report a failed write, and the old file must
    // stay as it was when the new one cannot be written whole.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Plotmira"));
        writer.setResolution(300);
        // Zero margins make the device origin the paper's corner, which PaintReportPage expects.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "the report could not be drawn";
            return false;
        }
        const double perMm = writer.resolution() / 25.4;
        PaintPages(painter, &writer, document, perMm, perMm);
        if (!painter.end()) {
            error = "the report could not be drawn";
            return false;
        }
    }
    const QByteArray& bytes = pdf.data();
    // Only a fully drawn buffer reaches the file; a nonzero result from WriteWholeFile is a
    // failure code, which is turned into text for the caller.
    if (const int failure = WriteWholeFile(PathText::FromWidget(path),
                                           std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        error = FileErrorText(failure);
        return false;
    }
    return true;
}

void PrintReport(const ReportDocument& document, QPrinter& printer) {
    // setFullPage puts the origin at the paper's corner rather than at the corner of the printable
    // area.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // Each axis is scaled separately, from the paper's size in device pixels to the document's
    // page size, so a page fills any paper.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    PaintPages(painter, &printer, document, paper.width() / ReportDocument::PageWidth,
               paper.height() / ReportDocument::PageHeight);
    painter.end();
}

void PreviewReport(const ReportDocument& document, const QString& title, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    // The preview emits paintRequested whenever it needs the pages again; the lambda holds the
    // document by reference, which stays valid because exec blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) { PrintReport(document, *target); });
    // The PDF button is added only when the preview's toolbar is found.
    if (auto* bar = preview.findChild<QToolBar*>()) {
        QAction* exportPdf = bar->addAction(QStringLiteral("PDF"));
        exportPdf->setObjectName("ExportPdf");
        exportPdf->setToolTip(QStringLiteral("Exportar PDF"));
        QObject::connect(exportPdf, &QAction::triggered, &preview, [&document, title] {
            Ui::FileRequest request;
            request.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
            request.defaultExt = QStringLiteral("pdf");
            // The title proposed as the name: a "/" in it names no folder.
            const QString name = PathText::ToWidget(FileNameOfTitle(PathText::FromWidget(title)));
            request.fileName = CompletedFileName(name, request);
            if (const auto answer = Ui::Get().SaveFile(request))
                if (std::string error; !WriteReportPdf(document, answer->path, title, error))
                    Ui::Get().Error(QString(), QString::fromUtf8(CannotWriteText(answer->path.toStdString(), error)));
        });
    }
    UserJob::DialogOpens();
    preview.exec();
}

bool ReportPictureLoadable(const std::string& path) {
    // Requires both a regular file and an image that decodes.
    return IsRegularFile(path) && !QImage(QString::fromLocal8Bit(path.c_str())).isNull();
}
