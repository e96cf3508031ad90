/*
 * Runs the poppler tools as child processes and returns their standard output decoded as UTF-8.
 */
#include "pdf_text.h"

#include <QProcess>

namespace {
QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Empty when the tool cannot start, runs past 30 seconds or exits with a non-zero code.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

QString PdfText(const QString& path) { return Run("pdftotext", {"-layout", path, "-"}); }
QString PdfInfo(const QString& path) { return Run("pdfinfo", {path}); }
int CountOf(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }
