#include "app/core/motion/edge_haptic_scroll_listener.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace halvoren {

EdgeHapticScrollListener::EdgeHapticScrollListener(QAbstractScrollArea* list) : QObject(list) {
  QScrollBar* bar = list->verticalScrollBar();
  connect(bar, &QScrollBar::sliderPressed, this, [this] { scrollStarted(true); });
  connect(bar, &QScrollBar::sliderReleased, this, [this] { scrollEnded(); });
  connect(bar, &QScrollBar::valueChanged, this,
          [this, bar](int value) { scrolled(value, bar->minimum(), bar->maximum()); });
}

void EdgeHapticScrollListener::scrollStarted(bool byUserDrag) { dragging_ = byUserDrag; }

void EdgeHapticScrollListener::scrollEnded() {
  dragging_ = false;
  armed_ = true;
}

void EdgeHapticScrollListener::overscrolled() {
  if (dragging_) fire();
}

void EdgeHapticScrollListener::scrolled(int position, int minimum, int maximum) {
  if (!dragging_) return;
  if (position < minimum || position > maximum) {
    fire();
  } else if (position > minimum && position < maximum) {
    armed_ = true;
  }
}

void EdgeHapticScrollListener::fire() {
  if (!armed_) return;
  armed_ = false;
  if (requestHaptic_) requestHaptic_(PressHaptic::selection);
}

}  // namespace halvoren
