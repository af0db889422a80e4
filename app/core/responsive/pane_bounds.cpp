#include "app/core/responsive/pane_bounds.h"

namespace halvoren {

PaneBounds::PaneBounds(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  child_->setParent(this);
}

std::optional<QRect> PaneBounds::maybeOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* bounds = qobject_cast<const PaneBounds*>(w)) {
      if (!bounds->isVisible() || bounds->size().isEmpty()) return std::nullopt;
      return QRect(bounds->mapToGlobal(QPoint(0, 0)), bounds->size());
    }
  }
  return std::nullopt;
}

void PaneBounds::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

}  // namespace halvoren
