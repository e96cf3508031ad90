// The classic download from "Coletar Dados" on a real X server without a window manager (the
// program's own Xvfb): its progress takes the keyboard as it shows, so that Esc given as a user
// gives it (xdotool, to the window that has the keyboard) while the memory is read is the
// progress's Cancel, with no click into the progress first. The progress's close box, where a window
// manager draws one, is its Cancel too.

#include "tests/shell/collect/collect_window_fixture.h"

#include "window_manager_close.h"

#include <QGuiApplication>
#include <QProcess>

namespace collect_window {
namespace {

using CollectOnX = CollectWindowTest;

TEST_F(CollectOnX, EscGivenWhileTheMemoryIsReadCancelsTheDownload) {
    bool keyboardOnProgress = false;
    CollectSlowlyWithErase([&](QWindow& shown) {
        keyboardOnProgress = QGuiApplication::focusWindow() == &shown;
        ASSERT_EQ(QProcess::execute("xdotool", {"key", "Escape"}), 0) << "xdotool is needed";
    });
    EXPECT_TRUE(keyboardOnProgress);
    ExpectCancelled();
}

TEST_F(CollectOnX, TheProgressCloseBoxPressedWhileTheMemoryIsReadCancelsTheDownload) {
    CollectSlowlyWithErase([&](QWindow& shown) { ASSERT_TRUE(PressCloseBoxAsWindowManager(shown.winId())); });
    ExpectCancelled();
}

}  // namespace
}  // namespace collect_window
