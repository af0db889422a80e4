// How screen readers read the kit's menus (an action sheet's rows, a message's action panel, a menu at the
// pointer): the menu is one node in the menu role whose children are its items, the kit's tappable controls
// in it from top to bottom, each in the menu item role, so that a reader says "Reply, 1 of 7".
//
//   setAccessibleMenu(panel);                      // MenuKeys does it for the menu it drives
//   accessibleMenuItems(panel);                    // the rows, in display order
//
// UI thread only.
#pragma once

#include <QtCore/QList>

class QWidget;

namespace halvoren {

class TapTarget;

void setAccessibleMenu(QWidget* menu);
bool isAccessibleMenu(const QWidget* widget);
// The menu that `item` is an item of (its nearest ancestor that is a menu), or null.
QWidget* accessibleMenuOf(const QWidget* item);
// The tappable controls shown in `menu`, top to bottom, then left to right.
QList<TapTarget*> accessibleMenuItems(const QWidget* menu);

}  // namespace halvoren
