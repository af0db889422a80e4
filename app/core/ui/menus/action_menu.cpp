#include "app/core/ui/menus/action_menu.h"

#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>

namespace halvoren {

namespace {

// The menu keeps this far from the window's edges when it has to move inside.
constexpr int kWindowMargin = 8;

// Where the menu's top left corner goes in an area of `area` for a menu of `size`, `anchor` being in the
// area's coordinates.
QPoint placeMenu(const ActionMenuAnchor& anchor, QRect at, QSize size, QSize area) {
  QPoint corner = at.topLeft();
  if (anchor.onRow) {
    corner = QPoint(at.left() + anchor.inset, at.bottom() + 1);
    // No room under the row: over it, so the row stays in sight.
    if (corner.y() + size.height() > area.height() - kWindowMargin &&
        at.top() - size.height() >= kWindowMargin)
      corner.setY(at.top() - size.height());
  }
  const int x = std::clamp(corner.x(), kWindowMargin,
                           std::max(kWindowMargin, area.width() - size.width() - kWindowMargin));
  const int y = std::clamp(corner.y(), kWindowMargin,
                           std::max(kWindowMargin, area.height() - size.height() - kWindowMargin));
  return {x, y};
}

}  // namespace

ActionMenuAnchor ActionMenuAnchor::row(const QWidget* view, const QRectF& rect, int inset) {
  const QRect box = rect.toAlignedRect();
  return {QRect(view->mapToGlobal(box.topLeft()), box.size()), inset, true};
}

ActionMenuAnchor ActionMenuAnchor::listRow(VirtualListView* list, const QString& key, int inset) {
  return row(list->viewport(), list->rowRect(key).value_or(QRectF()), inset);
}

ModalRoute* openActionMenu(QWidget* context, const ActionMenuAnchor& anchor, const ActionMenuItems& items,
                           const QString& menuKey) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay || items.count() == 0) return nullptr;
  auto* menu = new GlassActionMenu(items, menuKey);
  // Nothing dims or blurs the window under the menu: a translucent panel would let its text through.
  menu->setSolid(true);
  const QRect at(overlay->window()->mapFromGlobal(anchor.global.topLeft()), anchor.global.size());
  auto* route = new ModalRoute(menu, [menu, anchor, at](QWidget*, QSize area) {
    const QSize size = menu->sizeHint();
    menu->setGeometry(QRect(placeMenu(anchor, at, size, area), size));
  });
  route->setDimmed(false);
  QPointer<ModalRoute> guard(route);
  menu->setOnChosen([guard](const ActionMenuItem& action) {
    // Copied: closing deletes the menu and the row that holds the action.
    const std::function<void()> run = action.onSelected;
    if (guard) guard->close();
    if (run) run();
  });
  auto* keys = new MenuKeys(menu);
  route->open(overlay);
  keys->focusOnOpen();
  return route;
}

}  // namespace halvoren
