#include "app/core/ui/calendar/wheel_column.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace halvoren {

namespace {
// One notch of a common mouse wheel.
constexpr int kWheelStep = 120;
constexpr double kLabelPadding = 8;
constexpr double kFocusRadius = 10;
}  // namespace

WheelColumn::WheelColumn(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  watchFocusModality();
  installKitAccessibility();
}

QString WheelColumn::accessibleText() const {
  return current_ < items_.size() ? items_[current_] : QString();
}

std::optional<AccessibleRange> WheelColumn::accessibleValue() const {
  // A column of whole numbers (a day, a year, an hour) gives the number it shows; a column of names (the
  // months) its row counted from 1, the month's number. Without a value a turn is told by its text alone,
  // which a reader speaks only for a field being typed in: the month wheel turned in silence.
  if (current_ >= items_.size()) return std::nullopt;
  const AccessibleRange place{
      .value = double(current_ + 1), .minimum = 1, .maximum = double(items_.size()), .step = 1};
  const auto number = [](const QString& label) {
    bool ok = false;
    const int n = label.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
  };
  const std::optional<int> value = number(items_[current_]);
  const std::optional<int> first = number(items_.first());
  const std::optional<int> last = number(items_.last());
  if (!value || !first || !last) return place;
  return AccessibleRange{.value = double(*value),
                         .minimum = double(std::min(*first, *last)),
                         .maximum = double(std::max(*first, *last)),
                         .step = 1};
}

void WheelColumn::setItems(QStringList items) {
  items_ = std::move(items);
  current_ = std::clamp(current_, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  updateGeometry();
  update();
}

void WheelColumn::setCurrentIndex(int index) {
  current_ = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  update();
  tellTurned();
}

void WheelColumn::tellTurned() {
  const QString shown = items_.value(current_);
  if (shown == toldLabel_) return;
  toldLabel_ = shown;
  notifyAccessibleState(this);
}

void WheelColumn::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void WheelColumn::select(int index) {
  const int clamped = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
  if (clamped == current_) return;
  current_ = clamped;
  update();
  tellTurned();
  if (onChanged_) {
    auto callback = onChanged_;  // the callback may replace the items and the callback
    callback(current_);
  }
}

void WheelColumn::turnBy(int rows) { select(current_ + rows); }

QSize WheelColumn::sizeHint() const {
  const QFont font = kitFont(this, TextStyles::body);
  double widest = 0;
  for (const QString& item : items_) widest = std::max(widest, textWidth(item, font));
  return QSize(static_cast<int>(std::ceil(widest + 2 * kLabelPadding)), 216);
}

void WheelColumn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const QFont font = kitFont(this, TextStyles::body);
  const double middle = height() / 2.0;
  // While dragging the rows follow the pointer: what remains of the drag after whole rows were taken.
  const double residual = dragging_ ? dragOffset_ + (current_ - dragStartIndex_) * kRowHeight : 0;
  const int visible = static_cast<int>(std::ceil(middle / kRowHeight)) + 1;
  for (int d = -visible; d <= visible; ++d) {
    const int index = current_ + d;
    if (index < 0 || index >= items_.size()) continue;
    const double centre = middle + d * kRowHeight + residual;
    const double distance = std::abs(centre - middle) / kRowHeight;
    const QColor color = distance < 0.5 ? k.labelPrimary : k.labelTertiary;
    p.setOpacity(std::clamp(1.0 - 0.28 * distance, 0.15, 1.0));
    drawText(p, QRectF(kLabelPadding, centre - kRowHeight / 2, width() - 2 * kLabelPadding, kRowHeight),
             items_[index], font, color,
             {.maxLines = 1, .alignment = alignment_ | Qt::AlignVCenter, .wrap = false});
  }
  p.setOpacity(1);
  if (showsFocusRing(this)) paintFocusRing(p, this, rect(), kFocusRadius);
}

void WheelColumn::wheelEvent(QWheelEvent* event) {
  wheelRemainder_ += event->angleDelta().y();
  const int steps = wheelRemainder_ / kWheelStep;
  wheelRemainder_ -= steps * kWheelStep;
  // Turning the wheel away from the user moves to earlier rows, as on a list.
  if (steps != 0) turnBy(-steps);
  event->accept();
}

void WheelColumn::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  dragStartY_ = event->position().y();
  dragStartIndex_ = current_;
  dragOffset_ = 0;
}

void WheelColumn::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragOffset_ = event->position().y() - dragStartY_;
  // Dragging down brings earlier rows into the middle.
  select(dragStartIndex_ - static_cast<int>(std::lround(dragOffset_ / kRowHeight)));
  update();
}

void WheelColumn::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragging_ = false;
  const double moved = event->position().y() - dragStartY_;
  if (std::abs(moved) < 4) {
    // A click on a row above or below the middle turns to it.
    const double fromMiddle = event->position().y() - height() / 2.0;
    turnBy(static_cast<int>(std::lround(fromMiddle / kRowHeight)));
  }
  update();
}

void WheelColumn::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      turnBy(-1);
      return;
    case Qt::Key_Down:
      turnBy(1);
      return;
    case Qt::Key_PageUp:
      turnBy(-5);
      return;
    case Qt::Key_PageDown:
      turnBy(5);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace halvoren
