// A job that serves its window's events keeps the window open: Esc and the close box do nothing
// while it runs, and take the window's own way out again once it has ended. A job's progress stays
// open until its job hides it: Esc and the close box press its Cancel, when it has one that can be
// pressed, and do nothing else; its frame asks for neither a close box nor minimise, maximise or the
// window menu.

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

TEST(JobProgress, EscAndTheCloseBoxPressItsCancelAndNothingElse)
{
    enum class CancelButton { Enabled, Disabled, None };
    struct Case {
        const char* name;
        CancelButton cancel;
        QStringList clicked;
    };
    const Case cases[] = {
        {"Cancel", CancelButton::Enabled, {"Cancelar"}},
        {"Cancel disabled", CancelButton::Disabled, {}},
        {"no Cancel", CancelButton::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog progress(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint);
        auto* cancel = new QPushButton("Cancelar", &progress);
        cancel->setVisible(c.cancel != CancelButton::None);
        cancel->setEnabled(c.cancel == CancelButton::Enabled);
        ExitAsJobProgress(progress, c.cancel == CancelButton::None ? nullptr : cancel);
        const Qt::WindowFlags flags = progress.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));

        progress.show();
        bool shown = false;
        EXPECT_EQ(ButtonsClickedDuring(&progress, [&] { shown = PressCloseBox(progress); }), c.clicked);
        EXPECT_TRUE(shown);
        EXPECT_EQ(ButtonsClickedBy(&progress, Qt::Key_Escape), c.clicked);
        EXPECT_TRUE(progress.isVisible());
    }
}

}  // namespace
