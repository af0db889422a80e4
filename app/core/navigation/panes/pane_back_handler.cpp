#include "app/core/navigation/panes/pane_back_handler.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"

namespace halvoren {

PaneBackHandler::PaneBackHandler(PaneNavigatorController* controller, QWidget* child, QWidget* parent)
    : QWidget(parent), controller_(controller), child_(child) {
  child_->setParent(this);
  child_->show();
}

bool PaneBackHandler::blocksLeaving() const {
  const int depth = controller_ ? controller_->depth() : 0;
  return active_ && (hasDetail_ || depth >= 1);
}

bool PaneBackHandler::handleBackRequest() {
  if (!blocksLeaving()) return false;
  const int depth = controller_ ? controller_->depth() : 0;
  if (depth < 1) {
    if (onCloseDetail_) onCloseDetail_();
  } else {
    controller_->maybePop();
  }
  return true;
}

std::function<bool()> PaneBackHandler::popVeto() {
  return [self = QPointer<PaneBackHandler>(this)] { return self && self->handleBackRequest(); };
}

void PaneBackHandler::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

}  // namespace halvoren
