// openActionMenu: the kit's action menu (GlassActionMenu) opened over the window as it is (no dimming, so on a
// solid panel), for a list row's actions or a message's: at the pointer for a right click (its top left
// corner there), or at a row that the keyboard opened it on (the context-menu key, Shift+F10: under the row,
// `inset` into it, else over the row when there is no room below), moved inside the window when it would
// leave it. The menu keys are built in (MenuKeys): Down and Up walk the rows that take a choice, Return,
// Enter and Space choose one, Escape or a press outside closes the menu without one; opened from the
// keyboard it starts on its first row. A choice closes the menu, then runs the item's action; the keyboard
// goes back to what had it before. Screen readers read it as a popup menu of menu items.
//
//   ActionMenuItems items;
//   items.actions.append({Icons::pushPin, s.pin(), [this] { pin(); }});
//   openActionMenu(this, ActionMenuAnchor::pointer(event->globalPosition().toPoint()), items,
//                  u"chat-row-menu"_s);
//   openActionMenu(this, ActionMenuAnchor::listRow(list, keyboardRowKey), items, u"group-row-menu"_s);
//
// UI thread only; the menu belongs to the window while open. Returns null without a window or items.
#pragma once

#include "app/core/ui/menus/action_menu_item.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRectF>

class QWidget;

namespace halvoren {

class ModalRoute;
class VirtualListView;

struct ActionMenuAnchor {
  // How far into a row a menu opened on it starts by default.
  static constexpr int kRowInset = 16;

  static ActionMenuAnchor pointer(QPoint globalPos) { return {QRect(globalPos, QSize(0, 0)), 0, false}; }
  // `rect` in `view`'s coordinates (a list's viewport and its row's box).
  static ActionMenuAnchor row(const QWidget* view, const QRectF& rect, int inset = kRowInset);
  // The row `key` of `list` as it stands in its viewport.
  static ActionMenuAnchor listRow(VirtualListView* list, const QString& key, int inset = kRowInset);

  QRect global;  // the pointer (an empty box) or the row, in global coordinates
  int inset = 0;
  bool onRow = false;
};

ModalRoute* openActionMenu(QWidget* context, const ActionMenuAnchor& anchor, const ActionMenuItems& items,
                           const QString& menuKey);

}  // namespace halvoren
