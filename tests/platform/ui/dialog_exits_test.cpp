// A job that serves its window's events keeps the window open: Esc and the close box do nothing
// while it runs, and take the window's own way out again once it has ended.

#include "close_box.h"
#include "enter_key_probe.h"
#include "platform/ui/dialog_exits.h"
#include "platform/ui/user_job.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(UserJob, EscAndTheCloseBoxLeaveTheWindowItServesOpenWhileTheJobRuns)
{
    QDialog declared;
    auto* cancel = new QPushButton("Cancelar", &declared);
    QObject::connect(cancel, &QPushButton::clicked, &declared, &QDialog::reject);
    ExitByCancel(declared, *cancel);
    QDialog undeclared;  // Qt's own: Esc and the close box reject it
    for (QDialog* dialog : {&declared, &undeclared}) {
        SCOPED_TRACE(dialog == &declared ? "declared" : "undeclared");
        auto* field = new QLineEdit(dialog);
        dialog->show();
        {
            std::optional<UserJob> job(*dialog);
            std::optional<UserJob> inner(*dialog);
            EXPECT_EQ(ButtonsClickedBy(field, Qt::Key_Escape), QStringList{});
            EXPECT_TRUE(PressCloseBox(*dialog));
            inner.reset();
            EXPECT_EQ(ButtonsClickedBy(field, Qt::Key_Escape), QStringList{});
            EXPECT_TRUE(dialog->isVisible());
        }
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        dialog->show();
        EXPECT_FALSE(PressCloseBox(*dialog));
    }
}

}  // namespace
