#include "app/core/ui/common/tap_target.h"

#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/shown_label_texts.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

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

void TapTarget::updateEnabled() {
  const bool enabled = !blocked_ && (onTap_ || onLongPress_);
  // New callbacks come with every update of the screen that owns the target (a list's badges at each
  // message): it paints again only when it looks different.
  const bool looksDifferent = enabled != isEnabled() || (!enabled && pressed_);
  setEnabled(enabled);
  setCursor(enabled && onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (!enabled) pressed_ = false;
  callbacksChanged();
  if (looksDifferent) update();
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
  if (event->button() == Qt::LeftButton) {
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
