#include "app/core/responsive/adaptive_page_clamp.h"

#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>

namespace halvoren {

AdaptivePageClamp::AdaptivePageClamp(QString location, QWidget* child, QWidget* parent)
    : QWidget(parent), location_(std::move(location)), child_(child) {
  child_->setParent(this);
}

bool AdaptivePageClamp::clamps() const { return !isFullBleedLocation(location_) && isTabletLayout(this); }

void AdaptivePageClamp::layoutChild() {
  if (!clamps()) {
    child_->setGeometry(rect());
    return;
  }
  const int w = std::min(width(), contentMaxWidthFor(location_));
  child_->setGeometry((width() - w) / 2, 0, w, height());
}

void AdaptivePageClamp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChild();
}

bool AdaptivePageClamp::event(QEvent* event) {
  // The window may change size without this page changing its own (a page in a fixed pane).
  if (isRelayoutEvent(event)) layoutChild();
  return QWidget::event(event);
}

void AdaptivePageClamp::paintEvent(QPaintEvent*) {
  if (!clamps()) return;
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
