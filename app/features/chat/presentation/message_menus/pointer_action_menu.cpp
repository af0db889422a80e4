#include "app/features/chat/presentation/message_menus/pointer_action_menu.h"

#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/presentation/message_menus/glass_action_menu.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {

namespace {

// The menu keeps this far from the window's edges when it has to move inside.
constexpr int kWindowMargin = 8;

}  // namespace

ModalRoute* openPointerActionMenu(QWidget* context, QPoint globalPos, const MessageContextRows& rows,
                                  const QString& menuKey, const QStringList& keys) {
  AppOverlay* overlay = AppOverlay::of(context);
  if (!overlay || rows.count() == 0) return nullptr;
  auto* menu = new GlassActionMenu(rows);
  menu->setObjectName(menuKey);
  // Nothing dims or blurs the window under a pointer menu: a translucent panel would let its text through.
  menu->setSolid(true);
  const QList<GlassMenuRow*> menuRows = menu->rows();
  for (int i = 0; i < menuRows.size() && i < keys.size(); ++i) menuRows[i]->setObjectName(keys[i]);
  const QPoint at = overlay->window()->mapFromGlobal(globalPos);
  auto* route = new ModalRoute(menu, [menu, at](QWidget*, QSize area) {
    const QSize size = menu->sizeHint();
    const int x = std::clamp(at.x(), kWindowMargin,
                             std::max(kWindowMargin, area.width() - size.width() - kWindowMargin));
    const int y = std::clamp(at.y(), kWindowMargin,
                             std::max(kWindowMargin, area.height() - size.height() - kWindowMargin));
    menu->setGeometry(x, y, size.width(), size.height());
  });
  route->setDimmed(false);
  QPointer<ModalRoute> guard(route);
  menu->setOnChosen([guard](const MessageContextAction& action) {
    // Copied: closing deletes the menu and the row that holds the action.
    const std::function<void()> run = action.onSelected;
    if (guard) guard->close();
    if (run) run();
  });
  auto* keysOfMenu = new MenuKeys(menu);
  route->open(overlay);
  keysOfMenu->focusOnOpen();
  return route;
}

}  // namespace halvoren
