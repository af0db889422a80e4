// openPointerActionMenu: the glass action panel of a message's menu (GlassActionMenu) shown as a menu at the
// pointer, for a right click on a row: its top left corner at the pointer, moved left or up to stay inside the
// window, over the window as it is (no dimming), so on a solid panel. A choice closes the menu, then runs the row's action; a
// press outside it or Escape closes it without one. The keyboard walks its rows (MenuKeys).
//
//   MessageContextRows rows;
//   rows.actions.append({ChatRowGlyphs::pushPin, s.pin(), [this] { pin(); }});
//   openPointerActionMenu(this, event->globalPosition().toPoint(), rows, u"chat-row-menu"_s);
//
// The rows keep their place in `keys` as object names where given (else "message-menu-row-" + position).
// UI thread only; the menu belongs to the window while open. Returns null without a window.
#pragma once

#include "app/features/chat/presentation/message_menus/message_context_actions.h"

#include <QtCore/QPoint>
#include <QtCore/QStringList>

class QWidget;

namespace halvoren {

class ModalRoute;

ModalRoute* openPointerActionMenu(QWidget* context, QPoint globalPos, const MessageContextRows& rows,
                                  const QString& menuKey, const QStringList& keys = {});

}  // namespace halvoren
