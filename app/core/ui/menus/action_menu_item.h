// ActionMenuItem: one action of the kit's action menu (a list row's menu, a message's menu): its glyph, its
// label, what it runs, whether it destroys something (drawn in the danger colour, after the others) and
// whether it takes a choice now (a disabled item is drawn dimmed and the keyboard passes it by).
// ActionMenuItems: a menu's items, the ordinary ones first, then the destructive ones.
//
//   ActionMenuItems items;
//   items.actions.append({.icon = Icons::pushPin, .label = s.pin(), .onSelected = [this] { pin(); },
//                         .key = u"group-row-menu-pin"_s});
//   items.destructiveActions.append({Icons::trash, s.remove(), [this] { remove(); }, true});
//
// An item's key is its row's object name; without one the row is keyed by the menu's key and its place
// ("<menu>-row-" + position in display order). Plain values; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

namespace halvoren {

struct ActionMenuItem {
  char32_t icon = 0;  // none: the row keeps the glyph's place empty
  QString label;
  std::function<void()> onSelected;
  bool destructive = false;
  bool enabled = true;
  QString key;
};

struct ActionMenuItems {
  QList<ActionMenuItem> actions;
  QList<ActionMenuItem> destructiveActions;
  int count() const { return int(actions.size() + destructiveActions.size()); }
  bool hasBothGroups() const { return !actions.isEmpty() && !destructiveActions.isEmpty(); }
};

}  // namespace halvoren
