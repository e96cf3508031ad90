#pragma once

#include "main/shell/window_arrangement.h"

#include <functional>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The Window menu's arrangement commands and the close commands of the File and Window menus,
// over the frame's MDI area. Each works on a copy of the child list in index order (the active
// window first), so a window that closes or moves while the command runs changes nothing else.
namespace WindowMenu {

using Children = std::vector<QMdiSubWindow*>;

void Cascade(QMdiArea& area);
// Minimized windows to the bottom edge, left to right.
void ArrangeIcons(QMdiArea& area, const Children& children);
// The windows that are not minimized share the area above the icons.
void Tile(QMdiArea& area, const Children& children, WindowArrangement::TileMode mode);
// From the last index to the first.
void MinimizeAll(const Children& children);
void RestoreAll(const Children& children);
// Window menu: from the last index to the first; File menu: from index 0 upwards. A window may
// refuse to close (a live chart whose user answers No) and stays.
void CloseAll(const Children& children, bool lastFirst);
// The active child; nothing when there is none.
void CloseActive(QMdiArea& area);

// Connects the frame's items (ItemCascade, ItemArrangeIcons, ItemVerticalTile, ItemHorizontalTile,
// ItemMinimizeAll, ItemRestoreAll, ItemCloseAll, Fechar1, FecharTodos1) to these commands;
// `children` gives the child list in index order when a command runs.
void Connect(QWidget& frame, QMdiArea& area, std::function<Children()> children);

}  // namespace WindowMenu
