#include "platform/ui/application_title.h"

#include <QCoreApplication>

#include <mutex>
#include <optional>

namespace {

std::mutex& TitleMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<QString>& Title()
{
    static std::optional<QString> title;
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
        const std::lock_guard lock(TitleMutex());
        if (Title() && !Title()->isEmpty())
            return *Title();
    }
    return QCoreApplication::applicationName();
}
