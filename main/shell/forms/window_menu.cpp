/*
 * Carries out the frame's window-arrangement and close commands over an MDI area. Tile and
 * ArrangeIcons split the given child list into minimized and open windows and place them by
 * rectangles from WindowArrangement. The minimize, restore and close commands turn the list into
 * guarded pointers, so a window freed during the walk is skipped. Connect binds the named menu
 * actions and asks for the child list only when an action fires.
 */
#include "main/shell/forms/window_menu.h"

#include "platform/ui/handler_guard.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace WindowMenu {

namespace {

using Guarded = std::vector<QPointer<QMdiSubWindow>>;

// Windows may be freed while a command walks them (a close): keep guarded pointers.
Guarded Guard(const Children& children, bool lastFirst) {
    Guarded guarded(children.begin(), children.end());
    // With lastFirst the walk starts at the last index, so CloseAll(children, true) closes the
    // highest index first.
    if (lastFirst)
        std::reverse(guarded.begin(), guarded.end());
    return guarded;
}

Children Minimized(const Children& children, bool minimized) {
    Children result;
    std::copy_if(children.begin(), children.end(), std::back_inserter(result),
                 [minimized](QMdiSubWindow* w) { return w->isMinimized() == minimized; });
    return result;
}

QSize IconSize(const Children& icons) {
    // With no icons, a 160 by 30 default still gives AreaAboveIcons and IconRects a size;
    // otherwise the first icon's size stands for all icons.
    return icons.empty() ? QSize(160, 30) : icons.front()->size();
}

}  // namespace

void Cascade(QMdiArea& area) { area.cascadeSubWindows(); }

void ArrangeIcons(QMdiArea& area, const Children& children) {
    const Children icons = Minimized(children, true);
    const auto places = WindowArrangement::IconRects(static_cast<int>(icons.size()), area.viewport()->rect(),
                                                     IconSize(icons));
    // The i-th minimized window, in list order, takes the i-th place.
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i]->move(places[i].topLeft());
}

void Tile(QMdiArea& area, const Children& children, WindowArrangement::TileMode mode) {
    const Children icons = Minimized(children, true);
    const Children open = Minimized(children, false);
    // Open windows are tiled only in the room left above the icon strip, and ArrangeIcons then
    // fills that strip.
    const QRect room = WindowArrangement::AreaAboveIcons(area.viewport()->rect(), static_cast<int>(icons.size()),
                                                         IconSize(icons));
    const auto places = WindowArrangement::TileRects(static_cast<int>(open.size()), room, mode);
    for (size_t i = 0; i < open.size(); ++i) {
        // A maximized window is brought back to normal before it gets its tile geometry.
        if (open[i]->isMaximized())
            open[i]->showNormal();
        open[i]->setGeometry(places[i]);
    }
    ArrangeIcons(area, children);
}

void MinimizeAll(const Children& children) {
    // A window already freed by an earlier step reads as null and is skipped.
    for (const auto& window : Guard(children, true))
        if (window)
            window->showMinimized();
}

// A window restored out of a maximized neighbour can come back maximized itself; several passes
// leave every window normal.
void RestoreAll(const Children& children) {
    const Guarded windows = Guard(children, true);
    // The same guarded list is walked on every pass, so a window freed between passes is skipped.
    for (int pass = 0; pass < 6; ++pass)
        for (const auto& window : windows)
            if (window)
                window->showNormal();
}

void CloseAll(const Children& children, bool lastFirst) {
    for (const auto& window : Guard(children, lastFirst))
        if (window)
            window->close();
}

void CloseActive(QMdiArea& area) {
    if (QMdiSubWindow* active = area.activeSubWindow())
        active->close();
}

void Connect(QWidget& frame, QMdiArea& area, std::function<Children()> children) {
    using WindowArrangement::TileMode;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"ItemCascade", [&area] { Cascade(area); }},
        {"ItemArrangeIcons", [&area, children] { ArrangeIcons(area, children()); }},
        {"ItemVerticalTile", [&area, children] { Tile(area, children(), TileMode::Vertical); }},
        {"ItemHorizontalTile", [&area, children] { Tile(area, children(), TileMode::Horizontal); }},
        {"ItemMinimizeAll", [children] { MinimizeAll(children()); }},
        {"ItemRestoreAll", [children] { RestoreAll(children()); }},
        {"ItemCloseAll", [children] { CloseAll(children(), true); }},
        {"Fechar1", [&area] { CloseActive(area); }},
        {"FecharTodos1", [children] { CloseAll(children(), false); }},
    };
    // An action the frame lacks is left unconnected; each command that is bound runs through
    // guarded, and the children function is called only when the action fires.
    for (const auto& [name, command] : commands)
        if (QAction* item = frame.findChild<QAction*>(name))
            QObject::connect(item, &QAction::triggered, &frame, [command] { guarded(command); });
}

}  // namespace WindowMenu
