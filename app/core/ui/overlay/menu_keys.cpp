#include "app/core/ui/overlay/menu_keys.h"

#include "app/core/ui/common/accessible_menu.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/tap_target.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {

MenuKeys::MenuKeys(QWidget* menu) : QObject(menu), menu_(menu) {
  // The menu itself holds the keyboard while no row has it; Tab never stops there.
  if (menu_->focusPolicy() == Qt::NoFocus) menu_->setFocusPolicy(Qt::ClickFocus);
  // What the keys walk is what a screen reader reads: a menu of its items.
  setAccessibleMenu(menu_);
  watch();
}

QList<TapTarget*> MenuKeys::rows() const {
  QList<TapTarget*> rows = accessibleMenuItems(menu_);
  rows.removeIf(
      [](const TapTarget* row) { return !row->isEnabled() || !(row->focusPolicy() & Qt::TabFocus); });
  return rows;
}

void MenuKeys::watch() {
  menu_->installEventFilter(this);
  for (TapTarget* row : menu_->findChildren<TapTarget*>()) row->installEventFilter(this);
}

void MenuKeys::focusOnOpen() {
  watch();
  const QList<TapTarget*> all = rows();
  if (keyboardModality() && !all.isEmpty()) {
    all.first()->setFocus(Qt::TabFocusReason);
  } else {
    menu_->setFocus(Qt::OtherFocusReason);
  }
}

void MenuKeys::moveTo(int index) {
  const QList<TapTarget*> all = rows();
  if (all.isEmpty()) return;
  all[std::clamp(index, 0, int(all.size()) - 1)]->setFocus(Qt::TabFocusReason);
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~Qt::KeypadModifier) return QObject::eventFilter(watched, event);
  const QList<TapTarget*> all = rows();
  if (all.isEmpty()) return QObject::eventFilter(watched, event);
  const int at = int(all.indexOf(qobject_cast<TapTarget*>(QApplication::focusWidget())));
  const int last = int(all.size()) - 1;
  switch (key->key()) {
    case Qt::Key_Down:
      moveTo(at < 0 || at == last ? 0 : at + 1);
      return true;
    case Qt::Key_Up:
      moveTo(at <= 0 ? last : at - 1);
      return true;
    case Qt::Key_Home:
      moveTo(0);
      return true;
    case Qt::Key_End:
      moveTo(last);
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace halvoren
