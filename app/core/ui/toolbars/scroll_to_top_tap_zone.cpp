#include "app/core/ui/toolbars/scroll_to_top_tap_zone.h"

#include "app/core/ui/toolbars/scroll_to_top_binding.h"

#include <QtGui/QMouseEvent>

namespace halvoren {

ScrollToTopTapZone::ScrollToTopTapZone(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("scroll-to-top-tap-zone"));
  setAccessibleName({});
  updateActive();
}

void ScrollToTopTapZone::updateActive() {
  // Without a list to scroll the zone lets every click through to what lies behind it.
  setAttribute(Qt::WA_TransparentForMouseEvents, ScrollToTopBinding::maybeOf(this) == nullptr);
}

bool ScrollToTopTapZone::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) updateActive();
  return QWidget::event(event);
}

void ScrollToTopTapZone::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    scrollControllerToTop(ScrollToTopBinding::maybeOf(this));
  }
}

}  // namespace halvoren
