#include "app/features/events/presentation/checkin/check_in_hold_and_swipe.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <cmath>

namespace halvoren {

CheckInHoldAndSwipe::CheckInHoldAndSwipe(CheckInHoldAndSwipeActions actions, QWidget* card, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), card_(card) {
  // The card is placed by hand, so that it can stand below its place while it slides.
  card_->setParent(this);
  setSizePolicy(card_->sizePolicy());
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] {
    if (pressed_ && actions_.onHold) actions_.onHold();
  });
  watch(this);
}

CheckInHoldAndSwipe::~CheckInHoldAndSwipe() = default;

ClockAnimation& CheckInHoldAndSwipe::animation() {
  // Made on first use: by then the panel sits in the window whose clock it runs on.
  if (!slide_) {
    slide_ = std::make_unique<ClockAnimation>(clockOf(this), kSlideDuration);
    slide_->setOnTick([this] { placeCard(); });
    slide_->setOnStatus([this](ClockAnimation::Status status) {
      if (status == ClockAnimation::Status::completed && dismissed_ && actions_.onDismiss)
        actions_.onDismiss();
    });
  }
  return *slide_;
}

double CheckInHoldAndSwipe::slide() const { return slide_ ? slide_->value() : 0.0; }

QSize CheckInHoldAndSwipe::sizeHint() const { return card_->sizeHint(); }

QSize CheckInHoldAndSwipe::minimumSizeHint() const { return card_->minimumSizeHint(); }

bool CheckInHoldAndSwipe::hasHeightForWidth() const { return card_->hasHeightForWidth(); }

int CheckInHoldAndSwipe::heightForWidth(int width) const { return card_->heightForWidth(width); }

bool CheckInHoldAndSwipe::event(QEvent* event) {
  // The card's own changes of size reach here as a request: the screen that places the panel hears of it.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void CheckInHoldAndSwipe::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCard();
}

void CheckInHoldAndSwipe::placeCard() {
  card_->setGeometry(0, static_cast<int>(std::lround(slide() * height())), width(), height());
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
      // A card on its way back stops under the finger and is dragged from there.
      if (slide_ && slide_->isAnimating()) {
        slide_->stop();
        pressAt_.ry() -= static_cast<int>(std::lround(slide() * height()));
      }
      longPress_.start();
      break;
    }
    case QEvent::MouseMove: {
      if (!pressed_) break;
      const int dy = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y() - pressAt_.y();
      if (dy > 8) longPress_.stop();
      if (height() > 0) animation().setValue(std::clamp(double(dy) / height(), 0.0, 1.0));
      if (dy > height() * kDismissFraction) {
        dismissed_ = true;
        pressed_ = false;
        longPress_.stop();
        // It slides on out from where the drag left it; onDismiss runs once it is gone.
        if (slide() < 1.0) {
          animation().forward();
        } else if (actions_.onDismiss) {
          actions_.onDismiss();
        }
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      const bool wasPressed = pressed_;
      pressed_ = false;
      longPress_.stop();
      if (slide() > 0) animation().reverse();
      if (wasPressed && actions_.onRelease) actions_.onRelease();
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren
