#include "app/features/events/checkin/screen/check_in_hold_and_swipe.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

CheckInHoldAndSwipe::CheckInHoldAndSwipe(CheckInHoldAndSwipeActions actions, QWidget* card, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), card_(card) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  card_->setParent(this);
  column->addWidget(card_);
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    if (pressed_ && actions_.onHold) actions_.onHold();
  });
  watch(this);
}

void CheckInHoldAndSwipe::watch(QWidget* widget) {
  widget->installEventFilter(this);
  for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
}

bool CheckInHoldAndSwipe::eventFilter(QObject* watched, QEvent* event) {
  if (dismissed_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      pressed_ = true;
      pressAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      longPress_.start();
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      const int dy = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y() - pressAt_.y();
      if (dy > 8) longPress_.stop();
      if (dy > height() * kDismissFraction) {
        dismissed_ = true;
        pressed_ = false;
        longPress_.stop();
        if (actions_.onDismiss) actions_.onDismiss();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const bool wasPressed = pressed_;
      pressed_ = false;
      longPress_.stop();
      if (wasPressed && actions_.onRelease) actions_.onRelease();
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren
