/*
 * Renders a PDF's pages to PNG files in a temporary folder with pdftoppm, then loads them in name
 * order before the folder is removed on return.
 */
#include "pdf_pages.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

std::vector<QImage> PdfPages(const QString& path, int dpi) {
    const QTemporaryDir folder;
    QProcess::execute("pdftoppm", {"-r", QString::number(dpi), "-png", path, folder.path() + "/page"});
    std::vector<QImage> pages;
    for (const QString& file : QDir(folder.path()).entryList({"page*.png"}, QDir::Files, QDir::Name))
        pages.emplace_back(folder.path() + "/" + file);
    return pages;
}
