#include "app/core/ui/common/arrow_key_row.h"

#include "app/core/ui/common/tap_target.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {

ArrowKeyRow::ArrowKeyRow(QWidget* group, Qt::Orientation orientation)
    : QObject(group), group_(group), orientation_(orientation) {
  // A control ignores the arrows, which then reach the group on their way up.
  group_->installEventFilter(this);
}

QList<TapTarget*> ArrowKeyRow::controls() const {
  QList<TapTarget*> all = group_->findChildren<TapTarget*>();
  all.removeIf([this](const TapTarget* c) { return !c->isVisibleTo(group_) || !c->isEnabled(); });
  const bool across = orientation_ == Qt::Horizontal;
  std::stable_sort(all.begin(), all.end(), [this, across](const TapTarget* a, const TapTarget* b) {
    const QPoint pa = a->mapTo(group_, QPoint());
    const QPoint pb = b->mapTo(group_, QPoint());
    return across ? pa.x() < pb.x() : pa.y() < pb.y();
  });
  return all;
}

void ArrowKeyRow::setTabStop(TapTarget* control) {
  for (TapTarget* c : group_->findChildren<TapTarget*>())
    c->setFocusPolicy(c == control ? Qt::TabFocus : Qt::NoFocus);
}

bool ArrowKeyRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != group_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  const bool across = orientation_ == Qt::Horizontal;
  const Qt::Key back = across ? (group_->isRightToLeft() ? Qt::Key_Right : Qt::Key_Left) : Qt::Key_Up;
  const Qt::Key forth = across ? (group_->isRightToLeft() ? Qt::Key_Left : Qt::Key_Right) : Qt::Key_Down;
  const int pressed = key->key();
  if (pressed != back && pressed != forth && pressed != Qt::Key_Home && pressed != Qt::Key_End) return false;
  const QList<TapTarget*> all = controls();
  const int at = int(all.indexOf(qobject_cast<TapTarget*>(QApplication::focusWidget())));
  // Only a key that a control of the group let go of moves the group's focus.
  if (all.isEmpty() || at < 0) return false;
  const int last = int(all.size()) - 1;
  int to = at;
  if (pressed == forth) to = at == last ? 0 : at + 1;
  if (pressed == back) to = at == 0 ? last : at - 1;
  if (pressed == Qt::Key_Home) to = 0;
  if (pressed == Qt::Key_End) to = last;
  setTabStop(all[to]);
  all[to]->setFocus(pressed == back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

}  // namespace halvoren
