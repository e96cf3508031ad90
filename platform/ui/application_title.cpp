/*
 * Keeps one process-wide title behind a mutex; readers get the title set, or Qt's application name
 * while none or an empty one is set.
 */
#include "platform/ui/application_title.h"

#include <QCoreApplication>

#include <mutex>

namespace {

std::mutex& TitleMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Empty while no title is set.
QString& Title()
{
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title)
{
    const std::lock_guard lock(TitleMutex());
    Title() = title;
}

QString ApplicationTitle()
{
    {
        // The lock covers only the stored title and is released before the fallback is read.
        const std::lock_guard lock(TitleMutex());
        if (!Title().isEmpty())
            return Title();
    }
    return QCoreApplication::applicationName();
}
