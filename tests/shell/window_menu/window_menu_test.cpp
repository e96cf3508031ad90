/*
 * Tests the WindowMenu operations on the sub-windows of a shown QMdiArea: restoring and minimizing
 * them all, tiling, closing them all and closing the active one. Frame builds the area and its
 * children, and a test then calls a WindowMenu function on frame.children or frame.area. Each test
 * checks window states, geometry, or whether a window was destroyed. For destruction it uses
 * QPointer, which turns null once the sub-window is deleted.
 */
#include "main/shell/forms/window_menu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A child that answers No to its close question.
class StubbornWidget : public QWidget {
protected:
    // Ignoring the event keeps the sub-window open, so CloseAll and CloseActive have a window that
    // refuses.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

struct Frame {
    QMdiArea area;
    // Kept in creation order, so the tests can pick a window by its index.
    WindowMenu::Children children;

    // With the default of -1 no index matches, so every child is a plain QWidget.
    explicit Frame(int count, int stubborn = -1) {
        area.resize(900, 600);
        // The area is shown so that minimize, maximize and tiling act on real geometry.
        area.show();
        for (int i = 0; i < count; ++i) {
            QWidget* widget = i == stubborn ? new StubbornWidget : new QWidget;
            QMdiSubWindow* window = area.addSubWindow(widget);
            // Closed windows delete themselves, which makes the QPointers in the close test null.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            children.push_back(window);
        }
    }
};

TEST(WindowMenu, RestoreAllLeavesMinimizedAndMaximizedWindowsNormal) {
    Frame frame(4);
    for (int i = 0; i < 3; ++i)
        frame.children[i]->showMinimized();
    frame.children[3]->showMaximized();
    WindowMenu::RestoreAll(frame.children);
    for (QMdiSubWindow* window : frame.children)
        EXPECT_FALSE(window->isMinimized() || window->isMaximized());

    WindowMenu::MinimizeAll(frame.children);
    for (QMdiSubWindow* window : frame.children)
        EXPECT_TRUE(window->isMinimized());
}

TEST(WindowMenu, TilingSharesTheAreaAboveTheIcons) {
    Frame frame(4);
    frame.children[3]->showMinimized();
    frame.children[0]->showMaximized();
    WindowMenu::Tile(frame.area, frame.children, WindowArrangement::TileMode::Vertical);
    // Three windows are not minimized, so they split the width in thirds. For example, a 900-pixel
    // viewport gives lefts of 0, 300 and 600.
    const int width = frame.area.viewport()->width() / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(frame.children[i]->isMaximized());
        EXPECT_EQ(frame.children[i]->geometry().left(), i * width) << i;
        EXPECT_EQ(frame.children[i]->geometry().top(), 0) << i;
    }
    // The tiled windows must end above the minimized window's icon.
    EXPECT_LE(frame.children[0]->geometry().bottom(), frame.children[3]->geometry().top());
}

TEST(WindowMenu, CloseAllSkipsAWindowThatRefusesAndCloseActiveNeedsOne) {
    Frame frame(3, 1);
    QPointer<QMdiSubWindow> first = frame.children[0], second = frame.children[1], third = frame.children[2];
    WindowMenu::CloseAll(frame.children, true);
    // Deletion on close is deferred, so without this the closed windows would still exist and the
    // pointers would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_FALSE(third);

    QMdiArea empty;
    // With no sub-window at all, CloseActive must simply return.
    WindowMenu::CloseActive(empty);
    frame.area.setActiveSubWindow(second);
    WindowMenu::CloseActive(frame.area);
    // The window that refuses survives CloseActive just as it survived CloseAll.
    EXPECT_TRUE(second);
}

}  // namespace
