#include "main/history/user_notice.h"

#include "platform/cp1252.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void ShowMessageLater(Ui::Icon icon, const std::string& text) {
    const QString shown = Cp1252::ToQString(text);
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [icon, shown] { Ui::Get().Message(icon, QString(), shown); },
                                  Qt::QueuedConnection);
        return;
    }
    Ui::Get().Message(icon, QString(), shown);
}

void ShowHistoryFailure(const HistoryResult& result) {
    if (result.Ok())
        return;
    const bool plain = result.Status == HistoryResult::Kind::InvalidFormat;
    Ui::Get().Message(plain ? Ui::Icon::None : Ui::Icon::Error, QString(), Cp1252::ToQString(result.Message));
}
