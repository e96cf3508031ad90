#include "platform/ui/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallToolkitTranslation(QCoreApplication& application)
{
    auto* translator = new QTranslator(&application);
    // The locale's languages in order of preference ("pt-BR", then "pt"), each as a file suffix.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
