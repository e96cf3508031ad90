/*
 * Checks that an exception escaping an event handler is shown as an error box captioned with the
 * application title while the event loop keeps running, and that guarded reports whether its
 * callable finished.
 */
#include "platform/ui/handler_guard.h"

#include "platform/ui/application_title.h"
#include "scripted_ui_scope.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(HandlerGuard, AnExceptionOfAHandlerIsShownAndTheLoopGoesOn) {
    ScriptedUiScope ui;
    static int argc = 1;
    static char name[] = "guard_test";
    static char* argv[] = {name, nullptr};
    GuardedApplication app(argc, argv);
    SetApplicationTitle("Plotmira");

    bool laterHandlerRan = false;
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("'abc' is not a valid integer value"); });
    QTimer::singleShot(0, &app, [] { throw 42; });
    // Queued after the two throwing timers, this one runs only if the loop survived both, and its
    // quit makes exec return 0.
    QTimer::singleShot(0, &app, [&] {
        laterHandlerRan = true;
        QCoreApplication::quit();
    });
    EXPECT_EQ(app.exec(), 0);

    EXPECT_TRUE(laterHandlerRan);
    const auto calls = ui.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].icon, Ui::Icon::Error);
    EXPECT_EQ(calls[0].caption, "Plotmira");
    EXPECT_EQ(calls[0].text, "'abc' is not a valid integer value.");
    // The thrown int has no text of its own, so a fixed one is shown.
    EXPECT_EQ(calls[1].text, "Exceção desconhecida.");
}

TEST(HandlerGuard, GuardedWrapperReportsWhetherTheHandlerFinished) {
    ScriptedUiScope ui;
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(guarded([] { throw std::runtime_error("Arquivo não existe!"); }));
    EXPECT_EQ(ui.MessageTexts(), std::vector<QString>{"Arquivo não existe!"});  // ends in '!': no full stop
}

}  // namespace
