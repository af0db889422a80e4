#include "app/core/ui/feedback/toast_entry.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "foundation/async/clock.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

#include <algorithm>
#include <utility>

namespace halvoren {

namespace {

constexpr foundation::Duration kSlide{240};
constexpr int kSide = 16;
constexpr int kTop = ToastEntry::restTop;
// A trailing banner is no wider than this, and keeps this gap below a control it leaves uncovered.
constexpr int kTrailingMaxWidth = 360;
constexpr int kClearGap = 8;
// Room around the content for its shadow (6 px down, blur 16).
constexpr int kShadowPad = 24;
constexpr double kContentRadius = 16;

// The toast's shadow, drawn beside the toast rather than by it, so that the room it needs takes no clicks
// (a search field under the shadow stays usable while the toast shows).
class ToastShadow : public QWidget {
 public:
  explicit ToastShadow(QWidget* parent) : QWidget(parent), opacity_(new QGraphicsOpacityEffect(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    opacity_->setOpacity(0);
    setGraphicsEffect(opacity_);
  }
  void setOpacity(double opacity) { opacity_->setOpacity(opacity); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).adjusted(kShadowPad, kShadowPad, -kShadowPad, -kShadowPad);
    paintShadow(p, roundedRect(body, kContentRadius), QColor(0, 0, 0, 41), {0, 6}, 16);
  }

 private:
  QGraphicsOpacityEffect* opacity_;
};
// An upward drag of this share of the height dismisses the toast.
constexpr double kSwipeShare = 0.4;

}  // namespace

ToastEntry::ToastEntry(AppOverlay* overlay, foundation::Duration displayFor, ContentBuilder content,
                       Placement placement)
    : overlay_(overlay), displayFor_(displayFor), placement_(placement) {
  setObjectName(QStringLiteral("app-toast"));
  content_ = content(this, [self = QPointer<ToastEntry>(this)] {
    if (self) self->dismiss();
  });
  opacity_ = new QGraphicsOpacityEffect(this);
  opacity_->setOpacity(0);
  setGraphicsEffect(opacity_);
  setAttribute(Qt::WA_TransparentForMouseEvents);  // until it is in
}

ToastEntry::~ToastEntry() {
  delete shadow_.data();
  // A disposed entry clears the slot only if the slot still points to it.
  if (overlay_ && overlay_->toast() == this) overlay_->setToast(nullptr);
}

ToastEntry* ToastEntry::current(QWidget* context) {
  AppOverlay* overlay = AppOverlay::of(context);
  return overlay ? qobject_cast<ToastEntry*>(overlay->toast()) : nullptr;
}

void ToastEntry::present() {
  // The slot belongs to the window: a new entry there removes the one on screen at once.
  if (auto* previous = qobject_cast<ToastEntry*>(overlay_->toast()); previous && previous != this) {
    previous->held_ = nullptr;  // this one is newer than what it held
    previous->removeNow();
  }
  overlay_->setToast(this);
  animation_ = std::make_unique<ClockAnimation>(clockOf(overlay_->window()), kSlide);
  animation_->setCurves(easeOutCubic, easeInCubic);
  animation_->setOnTick([this] { place(windowSize_); });
  animation_->setOnStatus([this](ClockAnimation::Status status) { onStatus(status); });
  overlay_->insert(
      this, [this](QWidget*, QSize window) { place(window); }, AppOverlay::Layer::floating);
  shadow_ = new ToastShadow(parentWidget());
  shadow_->show();
  if (windowSize_.isValid()) place(windowSize_);
  animation_->forward();
}

int ToastEntry::clearTop(QSize window, int left, int width, int height) const {
  QWidget* host = parentWidget();
  if (!host) return kTop;
  QList<QRect> controls;
  for (QWidget* w : keptUncoveredByBannersIn(host->window())) {
    if (!w->isVisible()) continue;
    const QRect r(host->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->size());
    if (r.right() >= left && r.left() < left + width) controls.append(r);
  }
  std::sort(controls.begin(), controls.end(),
            [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
  int top = kTop;
  for (const QRect& r : controls) {
    if (r.top() < top + height && r.bottom() >= top) top = r.bottom() + 1 + kClearGap;
  }
  return std::min(top, std::max(kTop, window.height() - height - kSide));
}

void ToastEntry::place(QSize window) {
  windowSize_ = window;
  const bool trailing = placement_ == Placement::trailingClear;
  const int width = std::max(0, window.width() - 2 * kSide);
  const int shownWidth = trailing ? std::min(width, kTrailingMaxWidth) : width;
  const int height =
      content_->hasHeightForWidth() ? content_->heightForWidth(shownWidth) : content_->sizeHint().height();
  const int left = trailing ? window.width() - kSide - shownWidth : kSide;
  // Found on every placing: the screens under a banner still settle while it slides in.
  const int top = trailing ? clearTop(window, left, shownWidth, height) : kTop;
  const double v = animation_ ? animation_->curvedValue() : 0.0;
  // Sliding in from above the window's top bar: far enough to start out of sight wherever it rests.
  const int travel = height + (top - kTop);
  const int slide = static_cast<int>(-(1.0 - v) * travel + std::min(0.0, dragOffset_));
  setGeometry(left, top + slide, shownWidth, height);
  content_->setGeometry(0, 0, shownWidth, height);
  opacity_->setOpacity(v);
  if (shadow_) {
    shadow_->setGeometry(geometry().adjusted(-kShadowPad, -kShadowPad, kShadowPad, kShadowPad));
    static_cast<ToastShadow*>(shadow_.data())->setOpacity(v);
    shadow_->stackUnder(this);
  }
}

void ToastEntry::onStatus(ClockAnimation::Status status) {
  if (status == ClockAnimation::Status::completed && !removed_) {
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    startDisplayTime();
  } else if (status == ClockAnimation::Status::dismissed && removed_) {
    detach();
  }
}

void ToastEntry::dismiss() {
  if (removed_) return;
  removed_ = true;
  displayTimer_.cancel();
  if (!overlay_ || !overlay_->contains(this)) {
    detach();
    return;
  }
  animation_->reverse();
}

void ToastEntry::restartDisplay() {
  if (removed_) return;
  if (windowSize_.isValid()) place(windowSize_);
  if (!animation_ || animation_->status() != ClockAnimation::Status::completed) return;
  startDisplayTime();
}

void ToastEntry::startDisplayTime() {
  displayTimer_ = clockOf(overlay_->window()).singleShot(displayFor_, [this] {
    // What waited for the pointer takes the slot at once when this entry's time is over.
    if (held_) {
      showHeld();
    } else {
      dismiss();
    }
  });
}

bool ToastEntry::isUnderPointer() const {
  return !removed_ && underMouse() && !testAttribute(Qt::WA_TransparentForMouseEvents);
}

void ToastEntry::holdNext(std::function<void()> show) { held_ = std::move(show); }

void ToastEntry::showHeld() {
  if (auto show = std::exchange(held_, nullptr)) show();
}

void ToastEntry::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  showHeld();
}

void ToastEntry::removeNow() {
  if (!removed_) {
    removed_ = true;
    displayTimer_.cancel();
  }
  if (animation_) animation_->stop();
  detach();
}

void ToastEntry::detach() {
  delete shadow_.data();
  if (overlay_ && overlay_->toast() == this) overlay_->setToast(nullptr);
  displayTimer_.cancel();
  if (overlay_ && overlay_->contains(this)) {
    overlay_->remove(this);
  } else {
    hide();
    deleteLater();
  }
  // Gone by a click or a swipe while something waited for the pointer: it shows now.
  showHeld();
}

void ToastEntry::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragStartY_ = event->globalPosition().y();
}

void ToastEntry::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStartY_ || removed_) return;
  dragOffset_ = event->globalPosition().y() - *dragStartY_;
  place(windowSize_);
}

void ToastEntry::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragStartY_) return;
  const double moved = event->globalPosition().y() - *dragStartY_;
  dragStartY_.reset();
  dragOffset_ = 0;
  if (-moved >= content_->height() * kSwipeShare) {
    removeNow();
  } else if (!removed_) {
    place(windowSize_);
  }
}

}  // namespace halvoren
