/*
 * Shows messages through the Ui service, queuing them to the application's thread when called from
 * another thread, and turns a failed HistoryResult into a box whose icon depends on its kind.
 */
#include "main/history/user_notice.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void ShowMessageLater(Ui::Icon icon, const QString& shown) {
    QCoreApplication* app = QCoreApplication::instance();
    // With no application instance the message is shown at once on the calling thread.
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
    Ui::Get().Message(plain ? Ui::Icon::None : Ui::Icon::Error, QString(), QString::fromStdString(result.Message));
}
