#include "app/core/responsive/adaptive_center_column.h"

#include "app/core/responsive/layout_breakpoints.h"

#include <QtCore/QEvent>

namespace halvoren {

AdaptiveCenterColumn::AdaptiveCenterColumn(QWidget* child, int maxWidth, QWidget* parent)
    : QWidget(parent), child_(child), maxWidth_(maxWidth) {
  child_->setParent(this);
}

void AdaptiveCenterColumn::layoutChild() { layoutCentredColumn(this, child_, maxWidth_); }

void AdaptiveCenterColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChild();
}

bool AdaptiveCenterColumn::event(QEvent* event) {
  if (isRelayoutEvent(event)) layoutChild();
  return QWidget::event(event);
}

}  // namespace halvoren
