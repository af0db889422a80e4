#include "app/core/responsive/elevated_pane_surface.h"

#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

ElevatedPaneSurface::ElevatedPaneSurface(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  markElevatedPane(this);
  child_->setParent(this);
}

bool ElevatedPaneSurface::isElevated(const QWidget* widget) { return isUnderElevatedPane(widget); }

void ElevatedPaneSurface::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(rect());
}

void ElevatedPaneSurface::paintEvent(QPaintEvent*) {
  // A nested surface is transparent: the outer one already filled and raised.
  if (isUnderElevatedPane(parentWidget())) return;
  QPainter p(this);
  p.fillRect(rect(), kitColors(parentWidget()).bgSecondary);
}

}  // namespace halvoren
