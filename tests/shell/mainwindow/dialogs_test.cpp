/*
 * Tests the shell's splash, about and progress forms. It checks when the splash appears and hides,
 * how the about box shows the version and closes on a click, and their texts translated from an
 * installed language file. It also covers the progress dialog's range, position and cancel button.
 */
#include "shell_fakes.h"

#include "main/device/cancel_flag.h"
#include "main/shell/forms/splash.h"
#include "main/shell/forms/uabout.h"
#include "main/shell/forms/uprogress.h"
#include "main/shell/version.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

namespace {

using DialogsTest = ShellTest;

TEST_F(DialogsTest, SplashShowsOnTheFirstActivationOnlyAndHidesOnItsTimer) {
    auto window = Start();
    // The first activation creates the splash and clears FirstActivate; a second activation keeps
    // the same form.
    window->FormActivate();
    QWidget* splash = window->SplashForm();
    ASSERT_NE(splash, nullptr);
    window->FormActivate();
    EXPECT_EQ(window->SplashForm(), splash);
    EXPECT_FALSE(window->FirstActivate);
    auto* form = qobject_cast<TSplashForm*>(splash);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->TimerSplash->interval(), 3000);
    EXPECT_TRUE(form->TimerSplash->isActive());
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Iniciando o Plotmira.   Aguarde........."));
    // Restarting the timer at zero lets it fire on the next event-loop turn. The loop then
    // processes events up to a thousand times until the form hides.
    form->TimerSplash->start(0);
    for (int i = 0; i < 1000 && form->isVisible(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->TimerSplash->isActive());
}

TEST_F(DialogsTest, AboutShowsTheVersionAndAClickAnywhereClosesIt) {
    TFormAbout about;
    // Constructing the about form registers it in the global FormAbout.
    EXPECT_EQ(FormAbout, &about);
    EXPECT_EQ(about.LblVersion->text().toStdString(), ProgramVersionText());
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("Sobre o Plotmira"));
    // A click on the image, on the label or on the form itself closes it; the form is shown again
    // before each click.
    for (QWidget* target : {static_cast<QWidget*>(about.Image2), static_cast<QWidget*>(about.Label4),
                            static_cast<QWidget*>(&about)}) {
        about.show();
        ASSERT_TRUE(about.isVisible());
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        EXPECT_FALSE(about.isVisible()) << target->objectName().toStdString();
    }
}

TEST_F(DialogsTest, TranslatedAboutProgressAndSplash) {
    // Installed as Language.trl before the window starts, so forms created afterwards take the
    // translated texts.
    Install("accented.trl", "Language.trl");
    auto window = Start();
    TFormAbout about;
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("Sobre o Plotmira – versão"));
    EXPECT_EQ(about.Label4->text(), QString::fromUtf8("Versão:"));
    std::atomic<bool> cancel{false};
    TFormProgress progress(cancel);
    EXPECT_EQ(progress.BtCancel->text(), QString::fromUtf8("Cancelar já"));
    window->FormActivate();
    EXPECT_EQ(window->SplashForm()->windowTitle(), QString::fromUtf8("Iniciando…"));
}

TEST_F(DialogsTest, ProgressRangePositionShowAndCancel) {
    std::atomic<bool> cancel{false};
    TFormProgress progress(cancel);
    EXPECT_EQ(progress.windowTitle(), "Plotmira");
    EXPECT_EQ(progress.BtCancel->text(), "Cancelar");
    EXPECT_EQ(progress.ProgressBar->minimum(), 0);
    EXPECT_EQ(progress.ProgressBar->maximum(), 100);

    // A position set while hidden does not survive showing: each show resets the bar to zero.
    for (int round = 0; round < 2; ++round) {
        progress.SetPosition(40);
        progress.show();
        EXPECT_EQ(progress.ProgressBar->value(), 0) << round;
        progress.hide();
    }

    progress.SetRange(10, 500);
    EXPECT_EQ(progress.ProgressBar->minimum(), 10);
    EXPECT_EQ(progress.ProgressBar->maximum(), 500);
    progress.SetPosition(300);
    EXPECT_EQ(progress.ProgressBar->value(), 300);
    int changes = 0;
    // Setting the position the bar already has emits no valueChanged.
    QObject::connect(progress.ProgressBar, &QProgressBar::valueChanged, [&] { ++changes; });
    progress.SetPosition(300);
    EXPECT_EQ(changes, 0);
    progress.SetRange(60, 50);  // a minimum above the maximum: nothing changes
    EXPECT_EQ(progress.ProgressBar->minimum(), 10);
    EXPECT_EQ(progress.ProgressBar->maximum(), 500);
    EXPECT_EQ(progress.ProgressBar->value(), 300);

    // Cancel is the job's that takes it, while the dialog shows that job; nothing else happens. A
    // click with no such job running, or on the dialog hidden, is dropped.
    struct Case {
        bool jobRunning;
        bool shown;
        bool sets;
    };
    // Only a running job with the dialog shown sets the flag, and no click changes the dialog's
    // visibility.
    for (const Case& c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "job " << c.jobRunning << ", shown " << c.shown);
        // A CancellableJob that exists stands for the job running while the click happens.
        std::optional<CancellableJob> job;
        if (c.jobRunning)
            job.emplace();
        progress.setVisible(c.shown);
        cancel = false;
        progress.BtCancel->click();
        EXPECT_EQ(cancel.load(), c.sets);
        EXPECT_EQ(progress.isVisible(), c.shown);
        progress.hide();
    }
}

}  // namespace
