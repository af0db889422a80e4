#include "app/core/ui/common/tap_target.h"

#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/shown_label_texts.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QAbstractButton>

#include <algorithm>

namespace halvoren {
namespace {

constexpr double kFocusRingRadius = 10.0;

}  // namespace

TapTarget::TapTarget(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  watchFocusModality();
  installKitAccessibility();
  updateEnabled();
}

QString TapTarget::accessibleText() const { return shownLabelTexts(this).join(QStringLiteral(", ")); }

double TapTarget::focusRingRadius() const { return std::min(kFocusRingRadius, height() / 2.0); }

QRectF TapTarget::focusRingRect() const { return QRectF(rect()); }

bool TapTarget::event(QEvent* event) {
  // A control placed inside (polished, with its parent shown) or taken out may change the enablement. Not
  // before this target is polished itself: while a subclass is still being built its members (and what its
  // callbacksChanged touches) may not exist yet; its own polish looks at what it holds by then.
  // Only a widget changes what it holds: a member object that goes (its press) goes as the target itself is
  // being taken apart.
  const QEvent::Type type = event->type();
  const bool widgetRemoved =
      type == QEvent::ChildRemoved && static_cast<QChildEvent*>(event)->child()->isWidgetType();
  if (type == QEvent::ChildPolished || widgetRemoved || type == QEvent::Polish) {
    const bool handled = QWidget::event(event);
    if ((type == QEvent::Polish || testAttribute(Qt::WA_WState_Polished)) && !onTap_ && !onLongPress_ &&
        !blocked_)
      updateEnabled();
    return handled;
  }
  const bool handled = QWidget::event(event);
  // After the subclass painted (its painter has ended): the ring lies above the control's own drawing.
  if (event->type() == QEvent::Paint && showsFocusRing(this)) {
    QPainter painter(this);
    paintFocusRing(painter, this, focusRingRect(), focusRingRadius());
  }
  return handled;
}

void TapTarget::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  updateEnabled();
}

void TapTarget::setOnLongPress(std::function<void()> onLongPress) {
  onLongPress_ = std::move(onLongPress);
  updateEnabled();
}

void TapTarget::setBlocked(bool blocked) {
  blocked_ = blocked;
  updateEnabled();
}

namespace {

// Whether a control a member can act on lies inside `target`: a kit control with a tap, a button, a field.
bool holdsControls(const TapTarget* target) {
  for (const QWidget* inside : target->findChildren<QWidget*>()) {
    if (inside->isWindow()) continue;
    if (const auto* tappable = qobject_cast<const TapTarget*>(inside)) {
      if (tappable->hasOnTap()) return true;
    } else if (qobject_cast<const QAbstractButton*>(inside) || (inside->focusPolicy() & Qt::TabFocus)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void TapTarget::updateEnabled() {
  // A target without callbacks is disabled, and Qt disables a disabled widget's children with it: one that
  // holds controls of its own (a row's copy button) stays enabled for them, and taps nothing itself.
  const bool hasCallbacks = onTap_ || onLongPress_;
  const bool enabled = !blocked_ && (hasCallbacks || holdsControls(this));
  // New callbacks come with every update of the screen that owns the target (a list's badges at each
  // message): it paints again only when it looks different.
  const bool looksDifferent = enabled != isEnabled() || (!enabled && pressed_);
  setEnabled(enabled);
  setCursor(enabled && onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!enabled) pressed_ = false;
  callbacksChanged();
  if (looksDifferent) update();
  // A target around this one that has no callbacks of its own is enabled by the controls it holds.
  for (QWidget* around = parentWidget(); around && !around->isWindow(); around = around->parentWidget()) {
    auto* holder = qobject_cast<TapTarget*>(around);
    if (!holder) continue;
    // One not polished yet may still be being built: its own polish looks at what it holds.
    if (holder->testAttribute(Qt::WA_WState_Polished) && !holder->onTap_ && !holder->onLongPress_ &&
        !holder->blocked_)
      holder->updateEnabled();
    break;
  }
}

void TapTarget::tap() {
  if (!isEnabled() || !onTap_) return;
  // Copy: the callback may replace the callbacks or delete this target.
  auto callback = onTap_;
  callback();
}

void TapTarget::cancelPress() {
  if (!pressed_) return;
  pressed_ = false;
  update();
}

void TapTarget::paintInk(QPainter& painter, const QPainterPath& shape) const {
  if (!pressed_) return;
  painter.fillPath(shape, QColor(127, 127, 127, 40));
}

void TapTarget::mousePressEvent(QMouseEvent* event) {
  // One enabled only for the controls it holds has no press to show.
  if (event->button() == Qt::LeftButton && (onTap_ || onLongPress_)) {
    pressed_ = true;
    update();
  }
  QWidget::mousePressEvent(event);
}

void TapTarget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  if (rect().contains(event->position().toPoint())) tap();
}

void TapTarget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    tap();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TapTarget::contextMenuEvent(QContextMenuEvent* event) {
  if (!onLongPress_) return QWidget::contextMenuEvent(event);
  auto callback = onLongPress_;
  callback();
}

}  // namespace halvoren
