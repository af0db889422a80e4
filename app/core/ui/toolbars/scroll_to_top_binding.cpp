#include "app/core/ui/toolbars/scroll_to_top_binding.h"

namespace halvoren {

ScrollToTopBinding::ScrollToTopBinding(std::shared_ptr<ScrollToTopRegistry> registry,
                                       QAbstractScrollArea* controller, std::optional<HomeScrollSlot> slot,
                                       QWidget* child, QWidget* parent)
    : QWidget(parent), registry_(std::move(registry)), controller_(controller), slot_(slot), child_(child) {
  child_->setParent(this);
  if (slot_ && registry_) registry_->registerSlot(*slot_, controller_);
}

ScrollToTopBinding::~ScrollToTopBinding() {
  if (slot_ && registry_) registry_->unregisterSlot(*slot_, controller_);
}

void ScrollToTopBinding::rebind(QAbstractScrollArea* controller, std::optional<HomeScrollSlot> slot) {
  if (controller == controller_ && slot == slot_) return;
  if (slot_ && registry_) registry_->unregisterSlot(*slot_, controller_);
  controller_ = controller;
  slot_ = slot;
  if (slot_ && registry_) registry_->registerSlot(*slot_, controller_);
}

QAbstractScrollArea* ScrollToTopBinding::maybeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* binding = qobject_cast<const ScrollToTopBinding*>(w)) return binding->controller_.data();
  }
  return nullptr;
}

void ScrollToTopBinding::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

}  // namespace halvoren
