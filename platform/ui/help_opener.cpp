/*
 * Splits a help topic at its first "::" into the help file and a page, opens the page installed
 * below a folder named after the help file when found, else the help file itself, else tells the
 * user neither is installed.
 */
#include "platform/ui/help_opener.h"

#include "platform/ui.h"

#include <QDesktopServices>
#include <QFileInfo>

HelpOpener::HelpOpener(AppProgram program, UrlOpener opener)
    : program_(program), opener_(opener ? std::move(opener) : UrlOpener(&QDesktopServices::openUrl)) {}

bool HelpOpener::Open(const QString& topic) const {
    const QString helpFile = topic.section(QStringLiteral("::"), 0, 0);
    QString page = topic.section(QStringLiteral("::"), 1);
    // Leading slashes are dropped so the page is looked up relative to that folder.
    while (page.startsWith('/'))
        page.remove(0, 1);

    if (!page.isEmpty() && !page.contains(QStringLiteral(".."))) {
        // "Plotmir.chm::html/a.htm" is looked up as "Plotmir/html/a.htm".
        const QString extracted = QFileInfo(helpFile).completeBaseName() + "/" + page;
        if (const auto path = AppPaths::FindReadableFile(program_, extracted.toStdString()))
            return opener_(QUrl::fromLocalFile(QString::fromStdString(*path)));
    }
    if (const auto path = AppPaths::FindReadableFile(program_, helpFile.toStdString()))
        return opener_(QUrl::fromLocalFile(QString::fromStdString(*path)));

    Ui::Get().Information(QString(), QStringLiteral("A ajuda não está instalada: o arquivo %1 não foi encontrado.")
                                         .arg(helpFile));
    return false;
}
