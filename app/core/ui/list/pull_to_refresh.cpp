#include "app/core/ui/list/pull_to_refresh.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/list/pull_to_refresh_indicator.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPointingDevice>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {

using namespace std::chrono_literals;

// A pull moves the indicator half as far as the content was scrolled or dragged.
constexpr double kResistance = 0.5;
// What one notch of a wheel without pixel deltas counts for.
constexpr double kNotchPixels = 48;
// A touch must move this far down before it pulls, so that a tap stays a tap.
constexpr double kTouchSlop = 8;
// A wheel without phases says nothing when it stops: this long a pause counts as letting go. A touchpad
// with phases ends its gesture itself; the longer pause only guards against an end that never comes.
constexpr foundation::Duration kWheelPause = 250ms;
constexpr foundation::Duration kPhasedPause = 1500ms;
constexpr foundation::Duration kRetractDuration = 200ms;

const QString kArea = QStringLiteral("[PullToRefresh]");

bool isViewport(const QWidget* widget) {
  const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
  return area != nullptr && area->viewport() == widget;
}

bool fromTouchScreen(const QMouseEvent* event) {
  const QPointingDevice* device = event->pointingDevice();
  return device != nullptr && device->type() == QInputDevice::DeviceType::TouchScreen;
}

// The nearest scrolling area that holds `widget` (or is it) below `top`.
QAbstractScrollArea* scrollAreaOf(QWidget* widget, const QWidget* top) {
  for (QWidget* w = widget; w != nullptr && w != top; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area;
  }
  return nullptr;
}

QCoro::Task<> runAtOnce(std::function<void()> action) {
  action();
  co_return;
}

}  // namespace

// The indicator's strip: from the top inset down, clipping the indicator while it is only partly out.
class PullToRefreshStrip : public QWidget {
 public:
  explicit PullToRefreshStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
};

PullToRefresh::PullToRefresh(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  strip_ = new PullToRefreshStrip(this);
  indicator_ = new PullToRefreshIndicator(strip_);
  setShortcutScope(this);
}

PullToRefresh::~PullToRefresh() {
  lifetime_.end();
  if (shortcutScope_) shortcutScope_->removeEventFilter(this);
}

void PullToRefresh::setBody(QWidget* body) {
  if (body_ == body) return;
  delete body_.data();
  body_ = body;
  if (body_ == nullptr) return;
  layout()->addWidget(body_);
  watch(body_);
  strip_->raise();
}

void PullToRefresh::setOnRefresh(Refresh onRefresh) { onRefresh_ = std::move(onRefresh); }

PullToRefresh::Refresh PullToRefresh::atOnce(std::function<void()> action) {
  return [action = std::move(action)] { return runAtOnce(action); };
}

void PullToRefresh::setTopInset(int inset) {
  topInset_ = inset;
  placeIndicator();
}

void PullToRefresh::setShortcutScope(QWidget* scope) {
  if (shortcutScope_) shortcutScope_->removeEventFilter(this);
  shortcutScope_ = scope;
  // F5 is taken as it comes up from the focused widget rather than as a shortcut: where controls are nested
  // (a tab inside a screen), the innermost one shown answers, and two of them never make F5 ambiguous.
  if (shortcutScope_) shortcutScope_->installEventFilter(this);
}

void PullToRefresh::watch(QObject* object) {
  // A pull-to-refresh inside the body answers for its own area.
  if (qobject_cast<PullToRefresh*>(object)) return;
  object->installEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) watch(child);
  }
}

void PullToRefresh::unwatch(QObject* object) {
  object->removeEventFilter(this);
  for (QObject* child : object->children()) {
    if (child->isWidgetType()) unwatch(child);
  }
}

bool PullToRefresh::insideNested(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
    if (qobject_cast<const PullToRefresh*>(w)) return true;
  }
  return false;
}

bool PullToRefresh::atTop(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr && w != this; w = w->parentWidget()) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w)) {
      const QScrollBar* bar = area->verticalScrollBar();
      if (bar->value() > bar->minimum()) return false;
    }
  }
  return true;
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
  if (watched == shortcutScope_.data()) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F5 || key->modifiers() != Qt::NoModifier || !isVisible()) return false;
    if (!key->isAutoRepeat()) refresh();
    return true;
  }
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) watch(child);
      break;
    case QEvent::ChildPolished:
      // A scrolling area puts its own filter on its viewport after the viewport joined it; filtering again
      // puts this one first, so that a pull is seen before the area scrolls.
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) {
        // Only now is the child what it is: one that turns out to be a nested control is let go again.
        if (qobject_cast<PullToRefresh*>(child)) {
          unwatch(child);
        } else {
          child->installEventFilter(this);
        }
      }
      break;
    case QEvent::Wheel: {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == body_ || isViewport(widget)) return onWheel(widget, static_cast<QWheelEvent*>(event));
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (auto* mouse = static_cast<QMouseEvent*>(event); pullsRefresh_ && fromTouchScreen(mouse)) {
        return onTouchMouse(static_cast<QWidget*>(watched), mouse);
      }
      break;
    default:
      break;
  }
  return false;
}

bool PullToRefresh::onWheel(QWidget* receiver, QWheelEvent* event) {
  if (!onRefresh_ || !pullsRefresh_ || (event->modifiers() & Qt::ControlModifier)) return false;
  const Qt::ScrollPhase phase = event->phase();
  if (phase == Qt::ScrollBegin) return false;
  if (phase == Qt::ScrollMomentum || phase == Qt::ScrollEnd) {
    // Momentum follows the fingers' release: it lets go of a pull and never starts one.
    if (!wheelPulling_) return false;
    release();
    return true;
  }
  const QPoint angle = event->angleDelta();
  const QPoint pixels = event->pixelDelta();
  const bool vertical = pixels.isNull() ? std::abs(angle.y()) > std::abs(angle.x())
                                        : std::abs(pixels.y()) > std::abs(pixels.x());
  if (!vertical) return false;
  const double delta = pixels.isNull() ? angle.y() / 120.0 * kNotchPixels : double(pixels.y());
  // On the body the event either came up from below (nothing there scrolled) or was sent straight to it
  // because a touchpad gesture began on it: what counts is the area under the pointer.
  QWidget* under = receiver;
  if (receiver == body_) {
    if (QWidget* child = body_->childAt(event->position().toPoint())) under = child;
  }
  if (!wheelPulling_) {
    // What a nested control let through (it is refreshing, say) is not this one's to pull.
    if (insideNested(under)) return false;
    if (refreshing_ || delta <= 0 || !atTop(under)) {
      if (receiver == body_ && phase != Qt::NoScrollPhase && under != body_) forwardWheel(under, event);
      return false;
    }
    beginPull();
    wheelPulling_ = true;
  }
  raw_ = std::max(0.0, raw_ + delta);
  setPull(std::min(raw_ * kResistance, kMaxPull));
  if (raw_ == 0) {
    // Scrolled back down to where it began: the rest of the gesture scrolls the content again.
    wheelPulling_ = false;
    wheelPause_.cancel();
    return true;
  }
  wheelPause_ = clockOf(this).singleShot(phase == Qt::NoScrollPhase ? kWheelPause : kPhasedPause,
                                         [this] { release(); });
  return true;
}

void PullToRefresh::forwardWheel(QWidget* under, QWheelEvent* event) {
  QAbstractScrollArea* area = scrollAreaOf(under, this);
  if (area == nullptr) return;
  QWidget* viewport = area->viewport();
  QWheelEvent copy(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                   event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                   event->phase(), event->inverted(), event->source(), event->pointingDevice());
  QApplication::sendEvent(viewport, &copy);
}

bool PullToRefresh::onTouchMouse(QWidget* receiver, QMouseEvent* event) {
  const double y = event->globalPosition().y();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Seen again on each widget the press passes on its way up: the same values each time.
      if (event->button() == Qt::LeftButton) {
        touchTracking_ = true;
        touchPulling_ = false;
        touchStartY_ = y;
      }
      return false;
    case QEvent::MouseMove:
      if (!touchTracking_ || !onRefresh_) return false;
      if (!touchPulling_) {
        if (refreshing_ || y - touchStartY_ <= kTouchSlop || !atTop(receiver)) return false;
        beginPull();
        touchPulling_ = true;
        touchStartY_ = y - raw_;
      }
      raw_ = std::max(0.0, y - touchStartY_);
      setPull(std::min(raw_ * kResistance, kMaxPull));
      return true;
    case QEvent::MouseButtonRelease:
      if (!touchTracking_) return false;
      touchTracking_ = false;
      if (!touchPulling_) return false;
      release();
      return true;
    default:
      return false;
  }
}

void PullToRefresh::beginPull() {
  retract_.reset();
  // A pull that catches the indicator on its way back goes on from where it stands.
  raw_ = pull_ / kResistance;
}

void PullToRefresh::setPull(double distance) {
  pull_ = distance;
  indicator_->setProgress(pull_ / kThreshold);
  placeIndicator();
}

void PullToRefresh::release() {
  wheelPause_.cancel();
  wheelPulling_ = false;
  touchPulling_ = false;
  if (refreshing_) return;
  if (pull_ >= kThreshold) {
    startRefresh();
  } else {
    retract();
  }
}

void PullToRefresh::refresh() {
  if (refreshing_ || !onRefresh_) return;
  wheelPause_.cancel();
  wheelPulling_ = false;
  touchPulling_ = false;
  touchTracking_ = false;
  startRefresh();
}

void PullToRefresh::startRefresh() {
  retract_.reset();
  refreshing_ = true;
  indicator_->setRefreshing(true);
  setPull(kThreshold);
  emit refreshingChanged(true);
  foundation::spawn(runRefresh(onRefresh_), kArea);
}

QCoro::Task<> PullToRefresh::runRefresh(Refresh refresh) {
  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    co_await refresh();
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    refreshing_ = false;
    indicator_->setRefreshing(false);
    retract();
    emit refreshingChanged(false);
  }
  // The screen shows a failed refresh itself; the failure is printed, not raised.
  if (failure) std::rethrow_exception(failure);
}

void PullToRefresh::retract() {
  if (pull_ <= 0) {
    setPull(0);
    return;
  }
  retractFrom_ = pull_;
  retract_ = std::make_unique<ClockAnimation>(clockOf(this), kRetractDuration);
  retract_->setCurves(easeOutCubic, easeOutCubic);
  retract_->setOnTick([this] { setPull(retractFrom_ * (1 - retract_->curvedValue())); });
  retract_->setOnStatus([this](ClockAnimation::Status status) {
    if (status == ClockAnimation::Status::completed) setPull(0);
  });
  retract_->forward();
}

void PullToRefresh::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeIndicator();
}

void PullToRefresh::placeIndicator() {
  const bool shown = pull_ > 0 || refreshing_;
  strip_->setGeometry(0, topInset_, width(), std::max(0, height() - topInset_));
  indicator_->move((width() - PullToRefreshIndicator::kSize) / 2,
                   static_cast<int>(pull_) - PullToRefreshIndicator::kSize);
  if (shown != strip_->isVisible()) strip_->setVisible(shown);
}

}  // namespace halvoren
