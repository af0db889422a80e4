#include "app/core/ui/inputs/list_search_back_handler.h"

#include "app/core/ui/inputs/list_search_controller.h"

namespace halvoren {

ListSearchBackHandler::ListSearchBackHandler(ListSearchController* controller, QWidget* child,
                                             QWidget* parent)
    : QWidget(parent), controller_(controller), child_(child) {
  if (child_) child_->setParent(this);
}

bool ListSearchBackHandler::handleBack() {
  if (!controller_->isActive()) return false;
  controller_->cancel();
  return true;
}

ListSearchBackHandler* ListSearchBackHandler::maybeOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* handler = qobject_cast<ListSearchBackHandler*>(w)) return handler;
  }
  return nullptr;
}

QSize ListSearchBackHandler::sizeHint() const { return child_ ? child_->sizeHint() : QWidget::sizeHint(); }

void ListSearchBackHandler::resizeEvent(QResizeEvent*) {
  if (child_) child_->setGeometry(rect());
}

}  // namespace halvoren
