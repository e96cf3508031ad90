// The toolkit's open dialog as the programs run it: a request for a file still to be made takes a
// name no file has yet; every other open request takes only a file that exists.

#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Runs an open dialog in which the user types `typed` and presses Open once; when the dialog is still
// there afterwards (after any box it showed was closed), the user cancels it. The boxes shown are
// counted.
struct TypedOpen {
    std::optional<Ui::FileAnswer> answer;
    int boxes = 0;

    TypedOpen(const Ui::FileRequest& request, const QString& typed) {
        bool opened = false;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++boxes;
                box->close();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (opened) {
                    dialog->reject();
                    return;
                }
                opened = true;
                auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(field, nullptr);
                field->setText(typed);
                // Open, once this slot has returned: a box the dialog shows then runs while the
                // timer can still close it.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        });
        user.start(10);
        QtUi ui;
        answer = ui.OpenFile(request);
    }
};

Ui::FileRequest HistoryRequest(const QString& folder, bool newFileAllowed) {
    Ui::FileRequest request;
    request.caption = QString::fromUtf8("Arquivo Histórico");
    request.filter = QString::fromUtf8("Arquivo Plotmira|*.hst|Todos os Arquivos|*.*");
    request.initialFolder = folder;
    request.defaultExt = QStringLiteral("hst");
    request.newFileAllowed = newFileAllowed;
    return request;
}

TEST(QtOpenFile, ANameNoFileHasIsTakenOnlyWhereTheRequestAllowsIt) {
    QTemporaryDir folder;
    const QString typed = QString::fromUtf8("Medição nova");

    const TypedOpen allowed(HistoryRequest(folder.path(), true), typed);
    ASSERT_TRUE(allowed.answer);
    EXPECT_EQ(allowed.answer->path, folder.filePath(typed + ".hst"));
    EXPECT_EQ(allowed.boxes, 0);

    const TypedOpen existingOnly(HistoryRequest(folder.path(), false), typed);
    EXPECT_FALSE(existingOnly.answer);
    EXPECT_EQ(existingOnly.boxes, 1);  // the toolkit's "not found"
}

}  // namespace
