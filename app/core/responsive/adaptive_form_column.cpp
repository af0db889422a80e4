#include "app/core/responsive/adaptive_form_column.h"

#include "app/core/responsive/layout_breakpoints.h"

#include <QtCore/QEvent>

namespace halvoren {

AdaptiveFormColumn::AdaptiveFormColumn(QWidget* child, int maxWidth, QWidget* parent)
    : QWidget(parent), child_(child), maxWidth_(maxWidth) {
  child_->setParent(this);
}

void AdaptiveFormColumn::layoutChild() { layoutCentredColumn(this, child_, maxWidth_); }

void AdaptiveFormColumn::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChild();
}

bool AdaptiveFormColumn::event(QEvent* event) {
  if (isRelayoutEvent(event)) layoutChild();
  return QWidget::event(event);
}

}  // namespace halvoren
