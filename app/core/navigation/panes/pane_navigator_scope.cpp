#include "app/core/navigation/panes/pane_navigator_scope.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"

namespace halvoren {

PaneNavigatorScope::PaneNavigatorScope(PaneNavigatorController* controller, QWidget* child, QWidget* parent)
    : QWidget(parent), controller_(controller), child_(child) {
  child_->setParent(this);
  child_->show();
}

PaneNavigatorController* PaneNavigatorScope::maybeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<const PaneNavigatorScope*>(w)) return scope->controller();
  }
  return nullptr;
}

void PaneNavigatorScope::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

}  // namespace halvoren
